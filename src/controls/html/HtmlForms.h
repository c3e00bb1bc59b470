// The form controls of a page as data: kind, attributes and state. The layout
// engine sizes them, the view shows each one as a real widget, and the test
// logic reads and sets them through HtmlFormControl. Texts are cp1251.
#pragma once

#include "controls/html/HtmlFormControl.h"

#include <QFont>
#include <QRect>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class QPainter;

namespace lectern {

class HtmlForm;

// The widget a field becomes.
enum class HtmlFieldLook { Radio, CheckBox, Line, Password, Area, List, Button, Hidden };

class HtmlFormField final : public HtmlFormControl {
public:
    // attributes: names in lower case, values cp1251.
    HtmlFormField(HtmlForm& form, HtmlFieldLook look,
                  std::map<std::string, std::string> attributes);

    FormControlKind Kind() const override;
    std::string Attribute(std::string_view name) const override;
    bool HasAttribute(std::string_view name) const;
    bool Checked() const override;
    void SetChecked(bool checked) override;
    std::string Text() const override;
    void SetText(std::string_view text) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool readOnly) override;

    HtmlFieldLook Look() const { return look_; }
    // Drop-down lists: the entries' texts and the one chosen (-1: none).
    void AddOption(std::string text, bool selected);
    const std::vector<std::string>& Options() const { return options_; }
    int SelectedIndex() const { return selected_; }
    void SetSelectedIndex(int index);
    // Text fields: the longest text they take (0: any), their width in characters.
    int MaxLength() const;
    int Columns() const;
    int Rows() const;

    // The font the page gives the field and its box in document coordinates
    // after the last layout; an empty box when the field was not laid out.
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }
    QRect Box() const { return box_; }
    void SetBox(const QRect& box) { box_ = box; }
    // The size the field needs in its font, as the platform style draws it.
    QSize PreferredSize() const;
    // Draws the field where no widget stands for it (printing).
    void Paint(QPainter& painter, const QRect& rect) const;

    // Whoever shows the field hears of every change of its state.
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    friend class HtmlForm;
    void SetCheckedOnly(bool checked);
    void Changed();

    HtmlForm& form_;
    HtmlFieldLook look_;
    std::map<std::string, std::string> attributes_;
    bool checked_ = false;
    std::string text_;
    std::vector<std::string> options_;
    int selected_ = -1;
    bool enabled_ = true;
    bool readOnly_ = false;
    QFont font_;
    QRect box_;
    std::function<void()> listener_;
};

class HtmlForm {
public:
    HtmlFormField& Add(HtmlFieldLook look, std::map<std::string, std::string> attributes);
    void Remove(const std::unordered_set<const HtmlFormField*>& fields);
    // In page order.
    const std::vector<std::unique_ptr<HtmlFormField>>& Fields() const { return fields_; }
    std::vector<HtmlFormControl*> Controls() const;

private:
    friend class HtmlFormField;
    // A radio button was checked: the others of its name are not.
    void UncheckOthers(const HtmlFormField& radio);

    std::vector<std::unique_ptr<HtmlFormField>> fields_;
};

// The look of an input element's type attribute (any case).
HtmlFieldLook InputLook(std::string_view type);

}  // namespace lectern
