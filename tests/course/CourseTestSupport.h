// Shared pieces of the test generation and grading tests: the fixture course,
// and form controls made from the tags of a generated test page.
#pragma once

#include "course/CourseOptions.h"
#include "course/TestGenerator.h"
#include "support/FakeForm.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lectern::test {

// The fixture course: its folder is the program folder, without an archive,
// and the options point at its test folder "test\".
class CourseTest : public ::testing::Test {
protected:
    CourseTest();

    void AddFile(const std::string& name, int count, int kind = 0, bool needsTitle = true, int first = 1,
                 int last = 0);
    GeneratedTest Generate(unsigned seed = 7, int variant = 0);
    // The part of a page list that holds the text; empty when none does.
    static std::string PartWith(const TextList& parts, std::string_view text);

    ScopedCourse course_;
    MessageRecorder messages_;
    OptionsRecord options_;
    IntList files_;
};

// cp1251 from a UTF-8 literal.
std::string Cp(std::string_view utf8);

}  // namespace lectern::test
