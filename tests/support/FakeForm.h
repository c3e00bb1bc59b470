// Form controls made from the tags of a page, standing in for the HTML view's
// controls where only their attributes and states matter (grading tests,
// benchmarks).
#pragma once

#include "controls/html/HtmlFormControl.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lectern::test {

// A form control that keeps what is set on it.
class FakeControl final : public HtmlFormControl {
public:
    FakeControl(FormControlKind kind, std::map<std::string, std::string> attributes)
        : kind_(kind), attributes_(std::move(attributes))
    {
    }

    FormControlKind Kind() const override { return kind_; }
    std::string Attribute(std::string_view name) const override;
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override { checked_ = checked; }
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override { text_ = std::string(text); }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }

private:
    FormControlKind kind_;
    std::map<std::string, std::string> attributes_;  // names lowered
    bool checked_ = false;
    std::string text_;
    bool enabled_ = true;
    bool readOnly_ = false;
};

// The controls of a page, in page order, from its <input> and <select> tags.
class FakeForm {
public:
    explicit FakeForm(const std::string& page);
    std::vector<HtmlFormControl*> Controls() const;
    // The controls whose attribute has the value.
    std::vector<FakeControl*> With(std::string_view attribute, std::string_view value) const;
    FakeControl& ById(std::string_view id) const;
    int Count() const { return static_cast<int>(controls_.size()); }

private:
    std::vector<std::unique_ptr<FakeControl>> controls_;
};

}  // namespace lectern::test
