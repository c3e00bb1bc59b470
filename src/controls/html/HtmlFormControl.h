// A form control of the page an HTML view shows: a radio button, check box,
// text field or drop-down list, as the page's markup made it. Test pages are
// read back, set and locked through this interface.
#pragma once

#include <string>
#include <string_view>

namespace lectern {

enum class FormControlKind { Radio, CheckBox, Text, Select, Other };

class HtmlFormControl {
public:
    virtual ~HtmlFormControl() = default;

    virtual FormControlKind Kind() const = 0;
    // An attribute as written in the page (cp1251), empty when missing; the
    // name compares without regard to case ("id", "name", "value", "need",
    // "separ", "testtype", ...).
    virtual std::string Attribute(std::string_view name) const = 0;

    // Radio buttons and check boxes. Checking a radio button unchecks the
    // other radio buttons of its name.
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;

    // Text fields: the text; drop-down lists: the text of the selected entry.
    // Setting a drop-down list's text selects the entry with that text.
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
};

}  // namespace lectern
