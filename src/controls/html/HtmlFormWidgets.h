// The real widgets that stand on the form controls of the page shown: one per
// field, made when the field first comes into view, placed on its box after
// every layout and scroll, kept in step with the field both ways.
#pragma once

#include "controls/html/HtmlForms.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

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

private:
    QWidget* Create(HtmlFormField& field);
    static void Show(const HtmlFormField& field, QWidget& widget);

    QWidget& host_;
    HtmlForm* form_ = nullptr;
    std::unordered_map<const HtmlFormField*, QPointer<QWidget>> widgets_;
};

}  // namespace lectern
