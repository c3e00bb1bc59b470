// The real widgets that stand on the form controls of the page shown: one per
// field, made when the field first comes into view, placed on its box after
// every layout and scroll, kept in step with the field both ways. The arrow
// keys choose among the radio buttons of one name, as on every desktop.
#pragma once

#include "controls/html/HtmlForms.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <unordered_map>

namespace lectern {

class HtmlFormWidgets {
public:
    explicit HtmlFormWidgets(QWidget& host) : host_(host) {}
    ~HtmlFormWidgets();
    HtmlFormWidgets(const HtmlFormWidgets&) = delete;
    HtmlFormWidgets& operator=(const HtmlFormWidgets&) = delete;

    // The fields of a new page (nullptr: none); the old widgets go.
    void Attach(HtmlForm* form);
    // Puts every field's widget on its box; scroll is the document point shown
    // at the host's top left corner.
    void Place(QPoint scroll);
    // The widget of a field, nullptr while it has none.
    QWidget* WidgetOf(const HtmlFormField& field) const;
    // Scrolls the host so that a box of the page (document coordinates)
    // comes into view.
    void SetReveal(std::function<void(const QRect&)> reveal) { reveal_ = std::move(reveal); }

private:
    QWidget* Create(HtmlFormField& field);
    // Chooses the next (+1) or previous (-1) radio button of the field's
    // name, round the group, and gives it the focus.
    void StepRadio(const HtmlFormField& from, int direction);
    static void Show(const HtmlFormField& field, QWidget& widget);

    QWidget& host_;
    HtmlForm* form_ = nullptr;
    std::unordered_map<const HtmlFormField*, QPointer<QWidget>> widgets_;
    std::function<void(const QRect&)> reveal_;
};

}  // namespace lectern
