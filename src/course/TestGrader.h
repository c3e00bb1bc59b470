// Grading a handed-in test: the form controls of the test page are read back
// and compared with their right answers, the answer page is marked up into
// the result page, and the marks and the journal row are worked out.
#pragma once

#include "controls/html/HtmlFormControl.h"
#include "course/CourseOptions.h"
#include "course/TestGenerator.h"

#include <QDate>
#include <QLocale>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lectern {

// The form controls of the page the view shows, in page order.
using FormControls = std::span<HtmlFormControl* const>;

// Compares a typed answer with its right answer (see the answer modes:
// "$1" lists of alternatives, "#" lists, plain text). The separator splits
// list items; an empty one means ",".
bool CompareAnswer(std::string_view right, std::string_view answer, std::string_view separator);

// "2" to "5" for points out of questions (questions above 0).
std::string MarkFromScore(std::int32_t points, std::int32_t questions);

// The mark of the whole test from the marks of kinds A and B. A kind without
// questions takes no part; without questions of either kind the test has no
// mark, written "-".
std::string FinalMark(std::int32_t pointsA, std::int32_t questionsA, std::int32_t pointsB, std::int32_t questionsB);

// The journal row of one grading; it ends with the journal's insertion marker.
std::string ResultRow(std::int32_t rightAnswers, std::int64_t questions, std::string_view mark,
                      std::string_view date, std::string_view timeUsed);

// A date in the short form of the system's language; a system without one
// (the C or POSIX locale) writes it as Russian does (24.12.2026), like the
// rest of the journal.
std::string DateText(const QDate& date, const QLocale& system);
// Today, as DateText writes it for this system.
std::string TodayText();

// The time a test took: the time limit less the seconds left on the
// count-down.
std::int64_t SecondsUsed(std::int32_t timeLimitMinutes, std::int32_t secondsLeft);

struct GradeInput {
    const OptionsRecord& options;
    // The sum of the question counts of the question file list.
    std::int64_t configuredQuestions = 0;
    std::int64_t secondsUsed = 0;
    std::string date;  // as TodayText gives it
};

struct GradeResult {
    std::string resultPage;  // the answer page, marked
    std::int32_t rightAnswers = 0;
    std::int32_t pointsA = 0;
    std::int32_t pointsB = 0;
    std::string markA;  // empty for a kind without questions
    std::string markB;
    std::string finalMark;
    std::string timeUsed;  // "hh:nn:ss"
    std::string row;       // for the journal
};

// Grades every radio button, text field and drop-down list: radio buttons are
// disabled and text fields made read-only; an empty text field is given the
// empty-answer text; wrongly answered fields leave the registry.
GradeResult GradeTest(FormControls controls, GeneratedTest& test, const GradeInput& input);

// A right answer as the pupil would give it: without the mark of its
// comparison mode, and of alternatives only the first.
std::string RevealedAnswer(std::string_view right);

// Sets every control to a right answer, so that handing the test in gives
// the full mark.
void ShowRightAnswers(FormControls controls, const GeneratedTest& test);

// So that no option of a fresh test starts selected.
void UncheckRadioButtons(FormControls controls);

// Whether the pupil has chosen an option or typed or picked an answer.
bool AnyAnswerGiven(FormControls controls);

}  // namespace lectern
