/*
 * Checks how a filled-in test is graded, from comparing a single answer up to the finished result
 * page. The small functions for answers, marks, dates and times are tried with tables of cases
 * first. The grading tests then generate a test, build fake form controls from its test page, set
 * them as a pupil would and pass them to the grader together with the generated test. Grading
 * changes both the controls and the table of text fields, so each grading needs a freshly
 * generated test. The last tests cover showing the right answers.
 */
#include "course/CourseTestSupport.h"
#include "course/PageText.h"
#include "course/TestGrader.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lectern::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A right answer may begin with a dollar sign and a digit that choose how it is compared. Modes 0
// and 2 behave here like an answer without a mode; mode 1 compares lists.
TEST(CompareAnswer, FollowsTheAnswerModes)
{
    struct Case {
        const char* right;
        const char* answer;
        const char* separator;
        bool result;
    };
    // In mode 1 the number sign parts whole alternatives: for x,y#a,b the answer b fits the second
    // one, but x,a mixes both and fails. Some of an alternative's items are enough, though a
    // foreign item or no item at all fails. Without mode 1, a#b#c needs at least three items from
    // the pupil, each among the right ones, so a#a#b passes and a#b does not.
    const Case cases[] = {
        // Plain text: trimmed, lowered (Cyrillic too), blanks removed.
        {"Москва", "  москва ", "", true},
        {"Москва", "мос ква", "", true},
        {"Москва", "Moskva", "", false},
        {"Москва", "", "", false},
        {"Москва", "   ", "", false},
        // $1: alternatives of lists, items in any order, quotes ignored.
        {"$1«a»,b,c", "c, a", "", true},
        {"$1«a»,b,c", "a,d", "", false},
        {"$1x,y#a,b", "b", "", true},
        {"$1x,y#a,b", "x,a", "", false},
        {"$1a;b", "b;a", " ; ", true},
        {"$1a;b", "b,a", ";", false},
        {"$1\"Ёж\",уж", "ёж", "", true},
        {"$1a,b", ",,", "", false},
        // "#" lists: each of the pupil's first items is one of the right ones.
        {"a#b#c", "c#a#b", "", true},
        {"a#b#c", "a#a#b", "", true},
        {"a#b#c", "a#d#b", "", false},
        {"a#b#c", "a#b", "", false},
        {"$2a#b", "b#a", "", true},
        {"$0a#b", "b#a", "", true},
        // Other modes are always wrong.
        {"$3abc", "abc", "", false},
        {"$9abc", "abc", "", false},
        // A "$" that names no mode is part of the answer.
        {"$ab", "$ab", "", true},
        {"$x1", "$x1", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareAnswer(Cp(c.right), Cp(c.answer), Cp(c.separator)), c.result)
            << c.right << " / " << c.answer << " / " << c.separator;
    }
}

// The mark follows the share of points: 75 percent gives "5", 74 gives "4", 49 and 25 give "3" and
// 24 gives "2". Points above the number of questions or below zero also give "2".
TEST(MarkFromScore, FollowsTheSchoolScale)
{
    struct Case {
        int points;
        int questions;
        const char* mark;
    };
    const Case cases[] = {
        {3, 4, "5"}, {1, 4, "3"}, {0, 4, "2"}, {2, 3, "4"}, {4, 4, "5"}, {24, 100, "2"},
        {49, 100, "3"}, {74, 100, "4"}, {5, 4, "2"}, {-1, 4, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkFromScore(c.points, c.questions), c.mark) << c.points << "/" << c.questions;
}

// A half is rounded down: "5" and "4" average 4.5 and give "4", "5" and "2" average 3.5 and give
// "3". A kind without questions is left out and does not pull the average down.
TEST(FinalMark, AveragesTheKindsThatHaveQuestions)
{
    struct Case {
        int pointsA, questionsA, pointsB, questionsB;
        const char* mark;
    };
    const Case cases[] = {
        {3, 4, 2, 3, "4"},  // "5" and "4"
        {4, 4, 0, 4, "3"},  // "5" and "2"
        {4, 4, 0, 0, "5"},  // kind A alone
        {0, 0, 1, 4, "3"},  // kind B alone
        {0, 0, 0, 0, "-"},  // no questions: no mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinalMark(c.pointsA, c.questionsA, c.pointsB, c.questionsB), c.mark);
}

// The row ends with the marker, so putting the row in place of a marker leaves one behind it for a
// further row.
TEST(ResultRow, IsATableRowFollowedByTheMarker)
{
    EXPECT_EQ(ResultRow(7, 10, "4", "01.02.2024", "00:07:26"),
              "<tr align=\"center\"> <td>7/10</td> <td>4</td> <td>01.02.2024</td> <td>00:07:26</td> </tr>\r\n"
              "<insert>");
    EXPECT_FALSE(TodayText().empty());
}

TEST(DateText, IsRussianUnlessTheSystemSpeaksALanguageOfItsOwn)
{
    // With a day above 12, day and month cannot be confused unnoticed, and a year of four digits
    // tells the Russian form from the short German one.
    const QDate date(2026, 12, 24);
    const std::pair<QLocale, std::string> cases[] = {
        {QLocale::c(), "24.12.2026"},
        {QLocale(QStringLiteral("POSIX")), "24.12.2026"},
        {QLocale(QLocale::Russian, QLocale::Russia), "24.12.2026"},
        {QLocale(QLocale::German, QLocale::Germany), "24.12.26"},
    };
    for (const auto& [locale, text] : cases)
        EXPECT_EQ(DateText(date, locale), text) << locale.name().toStdString();
}

TEST(AnyAnswerGiven, CountsAChosenOptionAndATypedOrPickedText)
{
    struct Case {
        FormControlKind kind;
        bool checked;
        std::string text;
        bool answered;
    };
    const Case cases[] = {
        {FormControlKind::Radio, false, "", false},
        {FormControlKind::Radio, true, "", true},
        {FormControlKind::CheckBox, true, "", true},
        {FormControlKind::Text, false, "  ", false},
        {FormControlKind::Text, false, "Париж"_cp, true},
        {FormControlKind::Select, false, "", false},
        {FormControlKind::Select, false, "реки"_cp, true},
    };
    for (const Case& c : cases) {
        // The empty control comes first, so the function must look past an unanswered control to
        // find the answered one.
        test::FakeControl blank(FormControlKind::Text, {});
        test::FakeControl control(c.kind, {});
        control.SetChecked(c.checked);
        control.SetText(c.text);
        HtmlFormControl* const controls[] = {&blank, &control};
        EXPECT_EQ(AnyAnswerGiven(controls), c.answered) << static_cast<int>(c.kind) << " " << c.text;
    }
}

// 20 minutes less 754 seconds are 446 seconds, which is 7 minutes and 26 seconds. Negative time is
// shown as zero.
TEST(FormatClock, WritesHoursMinutesAndSeconds)
{
    EXPECT_EQ(FormatClock(20 * 60 - 754), "00:07:26");
    EXPECT_EQ(FormatClock(3600 * 2 + 61), "02:01:01");
    EXPECT_EQ(FormatClock(-5), "00:00:00");
}

class GradingTest : public CourseTest {
protected:
    // The time limit is in minutes and the rest in seconds. The test is passed as a changeable
    // reference because grading removes wrongly answered fields from its table.
    GradeResult Grade(GeneratedTest& test, const FakeForm& form, int timeLimit = 20, int secondsLeft = 754)
    {
        const std::vector<HtmlFormControl*> controls = form.Controls();
        return GradeTest(controls, test, {options_, files_.Sum(), SecondsUsed(timeLimit, secondsLeft), "01.02.2024"});
    }

    // The mark picture that stands in place of the option's input.
    static std::string MarkBefore(const std::string& page, const std::string& id)
    {
        // Works backwards from the option's cell: the nearest picture before it counts only if its
        // closing bracket touches the cell. Otherwise a picture belonging to an earlier option
        // would be taken for this one.
        const std::size_t cell = page.find("<td tdparam" + id + "id>");
        if (cell == std::string::npos)
            return "no cell";
        const std::size_t open = page.rfind("<img src=\"", cell);
        if (open == std::string::npos || page.find('>', open) + 1 != cell)
            return "no mark";
        // The searched text is 10 characters long, so the picture's path begins right behind it
        // and runs to the next quotation mark.
        const std::size_t start = open + 10;
        return page.substr(start, page.find('"', start) - start);
    }

    std::string Picture(const char* name) const { return ProgramFolder() + "img/" + name + ".gif"; }
};

TEST_F(GradingTest, RadioButtonsAreMarkedAndCounted)
{
    AddFile("testA1.xml", 3);
    GeneratedTest test = Generate();
    const FakeForm form(test.testPage.Join());
    // Three questions with three options each.
    ASSERT_EQ(form.Count(), 9);
    // Question 1 answered right, question 2 wrong, question 3 not at all.
    for (FakeControl* control : form.With("name", "q1")) {
        if (control->Attribute("need") == "1")
            control->SetChecked(true);
    }
    for (FakeControl* control : form.With("name", "q2")) {
        if (control->Attribute("need") == "0") {
            control->SetChecked(true);
            // One wrong option is enough; going on would also choose the second wrong one of the
            // same question.
            break;
        }
    }
    const GradeResult result = Grade(test, form);

    // One right answer out of three is 33 percent and gives "3". Kind B has no questions, so its
    // mark stays empty and the final mark is that of kind A.
    EXPECT_EQ(result.rightAnswers, 1);
    EXPECT_EQ(result.pointsA, 1);
    EXPECT_EQ(result.pointsB, 0);
    EXPECT_EQ(result.markA, "3");
    EXPECT_EQ(result.markB, "");
    EXPECT_EQ(result.finalMark, "3");
    for (const std::string name : {"q1", "q2", "q3"}) {
        for (const FakeControl* control : form.With("name", name)) {
            EXPECT_FALSE(control->Enabled());
            const std::string id = control->Attribute("id");
            const bool right = control->Attribute("need") == "1";
            // The right option gets the true picture whether it was chosen or not. A wrong one
            // gets the false picture if chosen and the neutral one if not.
            const char* expected = right ? "true" : control->Checked() ? "false" : "none";
            EXPECT_EQ(MarkBefore(result.resultPage, id), Picture(expected)) << name << " id " << id;
        }
    }
    EXPECT_THAT(result.resultPage, Not(HasSubstr("<input")));
}

TEST_F(GradingTest, TypedAnswersAreMarkedWithTheRightAnswerBehindWrongOnes)
{
    AddFile("testB1.xml", 3);
    GeneratedTest test = Generate();
    const FakeForm form(test.testPage.Join());
    ASSERT_EQ(form.Count(), 3);
    // The questions are drawn in any order, so a field is found through its question: the id is
    // cut from that question's part of the page and looked up in the form.
    auto field = [&](const char* question) -> FakeControl& {
        const std::string part = PartWith(test.testPage, Cp(question));
        const std::size_t at = part.find("id=\"") + 4;
        return form.ById(part.substr(at, part.find('"', at) - at));
    };
    FakeControl& paris = field("Столица Франции?");
    FakeControl& numbers = field("Назовите два числа");
    FakeControl& letter = field("Первая буква?");
    paris.SetText(Cp("  париж "));
    // An opening comment sign put into the page as it stands would hide what follows, so the typed
    // text has to be escaped.
    letter.SetText("<!--");
    // Kept as a copy to look the field up in the table after grading.
    const std::string lettersId = letter.Attribute("id");

    const GradeResult result = Grade(test, form);
    const std::string& page = result.resultPage;
    EXPECT_EQ(result.rightAnswers, 1);
    EXPECT_EQ(result.pointsB, 1);
    EXPECT_EQ(result.markB, "3");
    EXPECT_EQ(result.finalMark, "3");

    // Right: the answer with the right mark; the place of the right answer goes.
    EXPECT_THAT(page, HasSubstr("<img src=\"" + Picture("true") + Cp("\">  париж \r\n<rans></rans>")));
    // Wrong: the answer as text with the wrong mark, then the right answer.
    EXPECT_THAT(page, HasSubstr("<img src=\"" + Picture("false") + "\">&lt;!--\r\n<rans><img src=\""
                                + Picture("true") + Cp("\">а</rans>")));
    EXPECT_THAT(page, Not(HasSubstr("<!--")));
    // Empty: shown with the empty-answer text.
    EXPECT_THAT(page, HasSubstr("<img src=\"" + Picture("false") + Cp("\">(нет ответа)\r\n<rans><img src=\"")
                                + Picture("true") + Cp("\">$1один;два</rans>")));
    // The field that was left alone receives the text for an empty answer in the control too, not
    // just on the result page.
    EXPECT_EQ(numbers.Text(), Cp("(нет ответа)"));
    EXPECT_THAT(page, Not(HasSubstr("<input")));

    for (const FakeControl* control : {&paris, &numbers, &letter})
        EXPECT_TRUE(control->ReadOnly());
    // Grading leaves only the rightly answered fields in the table: that of the first question
    // stays, the other two are gone.
    EXPECT_EQ(test.textFields.Count(), 1);
    EXPECT_NE(test.textFields.Find(paris.Attribute("id")), nullptr);
    EXPECT_EQ(test.textFields.Find(lettersId), nullptr);
}

// This answer page has no reserved place for the right answer, so it is set behind the wrong one
// after a line break.
TEST_F(GradingTest, AWrongAnswerWithoutAPlaceForTheRightOneGetsItBehind)
{
    AddFile("textB2.xml", 1);
    GeneratedTest test = Generate();
    const FakeForm form(test.testPage.Join());
    ASSERT_EQ(form.Count(), 1);
    form.Controls()[0]->SetText(Cp("Лион"));
    const GradeResult result = Grade(test, form);
    EXPECT_THAT(result.resultPage, HasSubstr("<img src=\"" + Picture("false") + Cp("\">Лион<br><img src=\"")
                                             + Picture("true") + Cp("\">Париж</p>")));
    EXPECT_EQ(result.rightAnswers, 0);
}

TEST_F(GradingTest, DropDownListsAreMarkedAndCountLikeTheOtherControls)
{
    AddFile("listA.xml", 1, 5);
    struct Case {
        const char* chosen;
        const char* shown;
        int right;
    };
    // The comparison ignores letter case but the page shows the choice as it was made, and escapes
    // it. TRUE and FALSE stand for picture paths that depend on the program folder and are known
    // only at run time.
    const Case cases[] = {
        {"тверь", "<img src=\"TRUE\">тверь</p>", 1},
        {"Тула", "<img src=\"FALSE\">Тула<br><img src=\"TRUE\">Тверь</p>", 0},
        {"<b>", "<img src=\"FALSE\">&lt;b&gt;<br><img src=\"TRUE\">Тверь</p>", 0},
    };
    for (const Case& c : cases) {
        // Generated anew for every case because grading changes the test.
        GeneratedTest test = Generate();
        const FakeForm form(test.testPage.Join());
        ASSERT_EQ(form.Count(), 1);
        form.Controls()[0]->SetText(Cp(c.chosen));
        const GradeResult result = Grade(test, form);
        std::string shown = Cp(c.shown);
        ReplaceAll(shown, "TRUE", Picture("true"));
        ReplaceAll(shown, "FALSE", Picture("false"));
        EXPECT_THAT(result.resultPage, HasSubstr(Cp("<p>L1. Выберите город\r\n") + shown)) << c.chosen;
        EXPECT_EQ(result.rightAnswers, c.right);
        EXPECT_EQ(result.pointsA, c.right);
        // With a single question the share is either 100 or 0 percent.
        EXPECT_EQ(result.markA, c.right ? "5" : "2");
    }
}

// None of these ids is on the answer page, so the page stays as it was while the points still
// count. The radio button accepts "true" as need and goes to kind B through its testtype; the
// field without a testtype goes to kind A. The check box is not graded: it adds no point and stays
// enabled.
TEST_F(GradingTest, AControlMissingFromTheAnswerPageIsStillGraded)
{
    AddFile("testA1.xml", 1);
    GeneratedTest test = Generate();
    FakeControl radio(FormControlKind::Radio, {{"id", "999"}, {"need", "true"}, {"testtype", "B"}});
    FakeControl field(FormControlKind::Text, {{"id", "998"}, {"need", "x"}});
    FakeControl box(FormControlKind::CheckBox, {{"id", "997"}, {"need", "1"}});
    radio.SetChecked(true);
    field.SetText("X");
    box.SetChecked(true);
    const std::vector<HtmlFormControl*> controls{&radio, &field, &box};
    const GradeResult result = GradeTest(controls, test, {options_, 1, 0, "d"});
    EXPECT_EQ(result.resultPage, test.answerPage.Join());
    EXPECT_EQ(result.rightAnswers, 2);
    EXPECT_EQ(result.pointsA, 1);
    EXPECT_EQ(result.pointsB, 1);
    EXPECT_TRUE(box.Enabled());
}

TEST_F(GradingTest, TheRowCarriesRightAnswersConfiguredCountMarkDateAndTime)
{
    AddFile("testA1.xml", 2);
    AddFile("testB1.xml", 3);
    GeneratedTest test = Generate();
    const FakeForm form(test.testPage.Join());
    // Only radio buttons carry a need of 1, so the typed fields stay empty and all of kind B is
    // wrong.
    for (FakeControl* control : form.With("need", "1"))
        control->SetChecked(true);
    const GradeResult result = Grade(test, form);
    // Kind A: 2 of 2 gives "5"; kind B: 0 of 3 gives "2".
    EXPECT_EQ(result.finalMark, "3");
    EXPECT_EQ(result.timeUsed, "00:07:26");
    // The 5 is the sum of the counts given to AddFile, 2 and 3, and the 2 is the number of right
    // answers over both kinds.
    EXPECT_EQ(result.row, "<tr align=\"center\"> <td>2/5</td> <td>3</td> <td>01.02.2024</td> <td>00:07:26</td> "
                          "</tr>\r\n<insert>");
}

TEST_F(GradingTest, RightAnswersAreShownInTheControls)
{
    AddFile("testA1.xml", 1);
    AddFile("testB1.xml", 1);
    AddFile("listA.xml", 1, 5);
    const GeneratedTest test = Generate();
    const FakeForm form(test.testPage.Join());
    const std::vector<HtmlFormControl*> controls = form.Controls();
    // Chooses just the wrong options first, so that showing the right answers has to clear some
    // buttons as well as set one.
    for (HtmlFormControl* control : controls) {
        if (control->Kind() == FormControlKind::Radio)
            control->SetChecked(control->Attribute("need") == "0");
    }
    ShowRightAnswers(controls, test);
    int fields = 0;
    for (const HtmlFormControl* control : controls) {
        switch (control->Kind()) {
        case FormControlKind::Radio:
            EXPECT_EQ(control->Checked(), control->Attribute("need") == "1");
            break;
        case FormControlKind::Text:
            ++fields;
            // The text comes from the table of fields, so every text field on the page needs an
            // entry there.
            EXPECT_EQ(control->Text(), *test.textFields.Find(control->Attribute("id")));
            break;
        case FormControlKind::Select: EXPECT_EQ(control->Text(), Cp("Тверь")); break;
        default: ADD_FAILURE();
        }
    }
    // Proves that the branch for text fields was reached at all; with no such control the loop
    // would pass without checking one.
    EXPECT_EQ(fields, 1);

    UncheckRadioButtons(controls);
    for (const HtmlFormControl* control : controls)
        EXPECT_FALSE(control->Checked());
}

}  // namespace
TEST(RevealedAnswer, GivesAnAnswerThatComparesRight)
{
    struct Case {
        const char* right;
        const char* revealed;
    };
    // The text is trimmed and its mode sign removed. In mode 1 only the first alternative is
    // shown, so один;два#три gives один;два, while in mode 2 the number signs stay because every
    // item is needed. A lone dollar sign names no mode and is kept.
    const Case cases[] = {
        {"Париж", "Париж"},
        {" $1один;два#три ", "один;два"},
        {"$2a#b#c", "a#b#c"},
        {"a#b", "a#b"},
        {"$0слово", "слово"},
        {"$", "$"},
    };
    for (const Case& c : cases) {
        const std::string right = Utf8ToCp1251(c.right);
        const std::string revealed = RevealedAnswer(right);
        EXPECT_EQ(revealed, Utf8ToCp1251(c.revealed)) << c.right;
        // Leaves out the lone dollar sign, for which no comparison is made. The semicolon is
        // passed as separator because the list in the second case is parted by it.
        if (right.size() > 2) {
            EXPECT_TRUE(CompareAnswer(right, revealed, ";")) << c.right;
        }
    }
}

}  // namespace lectern::test
