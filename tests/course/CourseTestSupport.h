// Shared pieces of the test generation and grading tests: the fixture course,
// and form controls made from the tags of a generated test page.
#pragma once

#include "controls/html/HtmlFormControl.h"
#include "course/uGenQuest.h"
#include "course/uKeepData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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

// The fixture course: its folder is the program folder, without an archive,
// and the options point at its test folder "test\".
class CourseTest : public ::testing::Test {
protected:
    CourseTest();

    void AddFile(const std::string& name, int count, int kind = 0, bool needsTitle = true, int first = 1,
                 int last = 0);
    TGeneratedTest Generate(unsigned seed = 7, int variant = 0);
    // The part of a page list that holds the text; empty when none does.
    static std::string PartWith(const TArrayStr& parts, std::string_view text);

    ScopedCourse course_;
    MessageRecorder messages_;
    TDate options_;
    TArrayInt files_;
};

// cp1251 from a UTF-8 literal.
std::string Cp(std::string_view utf8);

}  // namespace lectern::test
