/*
 * Turns options text into CourseOptions and compares the result field by field: first the key and
 * value list underneath, then the record, the time limit and the list of question files. Cases
 * mostly pass literal text through FromText, while the two file-based tests call ReadCourseOptions
 * without arguments. Those two first need a ScopedCourse to set the course folder and an OpenPack
 * call that finds no archive. What the reader reports is caught by a MessageRecorder, so bad input
 * is checked both by the value it leaves and by the message shown.
 */
#include "course/CourseOptions.h"

#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

// Goes past the file lookup, so a test needs no options.txt and gets no message about a missing
// one.
CourseOptions FromText(const std::string& text)
{
    return ReadCourseOptions(KeyValueList::FromText(text));
}

TEST(KeyValueList, FirstLineWinsAndValuesStayAsWritten)
{
    // The sample mixes CRLF, a lone LF and a lone CR, and each ends a line. A line is split at its
    // first equals sign, so "pattern=a=b" gives "a=b".
    const KeyValueList keys = KeyValueList::FromText(
        "dir_test=a\\\r\n"
        "DIR_TEST=b\\\r\n"
        "no equals sign\r\n"
        "spaced = x \r\n"
        "pattern=a=b\n"
        "Timer=20\r"
        "bad=12x\r\n");
    EXPECT_EQ(keys.Value("dir_test"), "a\\");
    EXPECT_EQ(keys.Value("spaced "), " x ");
    // The key was written with a space before the equals sign, and that space belongs to it.
    // "spaced" is therefore a different, missing key, and a missing key reads as empty text.
    EXPECT_EQ(keys.Value("spaced"), "");
    EXPECT_FALSE(keys.Contains("spaced"));
    EXPECT_EQ(keys.Value("pattern"), "a=b");
    EXPECT_EQ(keys.Value("no equals sign"), "");
    // Written as "Timer" and found as "timer": keys are compared without regard to case, which is
    // also why DIR_TEST above counts as a repeat of dir_test.
    EXPECT_EQ(keys.IntegerValue("timer", 0), 20);
    // Digits followed by a letter are not read in part: "12x" gives the fallback 7, not 12.
    EXPECT_EQ(keys.IntegerValue("bad", 7), 7);
    EXPECT_EQ(keys.IntegerValue("missing", 3), 3);
}

TEST(ReadCourseOptions, FillsTheRecord)
{
    test::ScopedCourse course("/Course/");
    // Adjacent literals join before the suffix applies, so _cp covers the whole text up to the
    // plus sign, not just the Russian line.
    const CourseOptions options = FromText(
        "dir_info=info\\\r\n"
        "dir_test=test\\\r\n"
        "dir_journal=Journal\r\n"
        "color_true=green\r\n"
        "color_false=red\r\n"
        "color_text=#FF0000\r\n"
        "before_test=start.htm\r\n"
        "cReadLink=<a href=\"%s\">read</a>\r\n"
        "cSoundLink=<a href=\"%s\">play</a>\r\n"
        "cAnsverTemplate=<img src=\"%s\" alt=\"%s\">\r\n"
        "defTextAnsver=(нет ответа)\r\n"_cp +
        "true_ansv=img\\ok.gif\r\n"
        "false_ansv=img\\no.gif\r\n"
        "timer=15\r\n");
    const OptionsRecord& record = options.record;
    EXPECT_EQ(record.dirInfo, "info\\");
    EXPECT_EQ(record.dirTest, "test\\");
    EXPECT_EQ(record.dirJournal, "Journal");
    EXPECT_EQ(record.colorTrue, "green");
    EXPECT_EQ(record.colorFalse, "red");
    // The text is red, green, blue, but the number holds red in its lowest byte: #FF0000 becomes
    // 0x0000FF.
    EXPECT_EQ(record.colorText, 0x0000FFu);
    EXPECT_EQ(record.beforeTest, "start.htm");
    EXPECT_EQ(record.readLink, "<a href=\"%s\">read</a>");
    EXPECT_EQ(record.soundLink, "<a href=\"%s\">play</a>");
    // The opening bracket of the template is dropped on reading, while the link patterns above
    // keep theirs.
    EXPECT_EQ(record.answerTemplate, "img src=\"%s\" alt=\"%s\">");
    EXPECT_EQ(record.emptyAnswerText, "(нет ответа)"_cp);
    EXPECT_EQ(record.trueAnswerPicture, "/Course/img\\ok.gif");
    EXPECT_EQ(record.falseAnswerPicture, "/Course/img\\no.gif");
    // The text has no key for this picture. The course folder is put in front of the empty value
    // all the same, so the field is a bare folder and not empty.
    EXPECT_EQ(record.neutralAnswerPicture, "/Course/");
    EXPECT_EQ(options.timeLimit, 15);
    EXPECT_EQ(options.questionFiles.Count(), 0);
}

TEST(ReadCourseOptions, AnswerPatternLosesOnlyOneLeadingBracket)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // Only a bracket in the very first place goes: "<<b>" keeps its second one, and " <x" keeps
    // its bracket because a space comes first. A lone "<" leaves empty text.
    const Case cases[] = {
        {"cAnsverTemplate=<<b>%s</b>%s", "<b>%s</b>%s"},
        {"cAnsverTemplate=b>%s%s", "b>%s%s"},
        {"cAnsverTemplate=<", ""},
        {"cAnsverTemplate= <x", " <x"},
        {"other=1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromText(c.line).record.answerTemplate, c.expected) << c.line;
}

TEST(ReadCourseOptions, TheTimeLimitNeedsAWholeNumber)
{
    struct Case {
        const char* text;
        int expected;
    };
    // Spaces matter by position. "timer = 20" defines the key "timer " and so leaves timer
    // missing, "timer= 20" is accepted, and "timer=20 " is refused and gives 0. The upper bound is
    // 7 * 24 * 60 = 10080 minutes.
    const Case cases[] = {
        {"Timer=20", 20},   {"timer = 20", 0}, {"timer=", 0},  {"timer=ten", 0},
        {"timer=20 ", 0},   {"timer= 20", 20}, {"", 0},        {"timer=5\r\ntimer=9", 5},
        // A week at most, and no count-down below nothing.
        {"timer=10080", 10080}, {"timer=10081", 10080}, {"timer=2147483647", 10080}, {"timer=-5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromText(c.text).timeLimit, c.expected) << c.text;
}

TEST(ReadCourseOptions, AMalformedTextColourLeavesZero)
{
    for (const char* text : {"", "color_text=", "color_text=clRed", "color_text=#"}) {
        // A recorder for each text, so that a message is charged to the colour that caused it. A
        // bad colour is silent, unlike a bad number in a list.
        test::MessageRecorder messages;
        EXPECT_EQ(FromText(text).record.colorText, 0u) << text;
        EXPECT_TRUE(messages.Texts().empty());
    }
    // After a dollar sign the hexadecimal number is taken as it stands, without the change of byte
    // order that the # form gets.
    EXPECT_EQ(FromText("color_text=$FF").record.colorText, 0xFFu);
}

// One row of an IntList as a plain value, so that whole lists can be compared at once. The
// expected rows below are brace-initialised, so the order of these fields is part of every case.
struct Entry {
    int count;
    std::string name;
    int kind;
    bool needsTitle;
    int first;
    int last;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// GoogleTest finds this operator through the namespace of Entry and uses it when a comparison
// fails; without it the rows would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << "{" << e.count << ", " << e.name << ", " << e.kind << ", " << e.needsTitle << ", "
               << e.first << ", " << e.last << "}";
}

// Reads each row back through the list's getters, in the field order of Entry.
std::vector<Entry> Entries(const IntList& list)
{
    std::vector<Entry> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back({list.Value(i), list.Name(i), list.Kind(i), list.NeedsTitle(i),
                           list.First(i), list.Last(i)});
    return entries;
}

TEST(ReadCourseOptions, BuildsTheQuestionFileList)
{
    struct Case {
        std::string text;
        std::vector<Entry> expected;
    };
    // count_test alone decides how many rows there are, and the other lists are matched to it by
    // position. Surplus items are dropped, as with b.xml and c.xml, and missing ones leave an
    // empty name, kind 0, a title, first 1 and last 0. A blank item after the last semicolon adds
    // no row. For need_title, 1 gives true and both 0 and 2 give false. A name of 300 characters
    // is cut to 255.
    const Case cases[] = {
        {"count_test=3;5\r\nfile_test=testA1.xml;testB1.xml",
         {{3, "testA1.xml", 0, true, 1, 0}, {5, "testB1.xml", 0, true, 1, 0}}},
        {"count_test=2\r\nfile_test=a.xml;b.xml;c.xml", {{2, "a.xml", 0, true, 1, 0}}},
        {"count_test=2;2\r\nneed_title=0", {{2, "", 0, false, 1, 0}, {2, "", 0, true, 1, 0}}},
        {"count_test= 4;6; \r\ntype_test=5;1\r\nneed_title=1;2\r\nfrom_test=2;3\r\nto_test=9",
         {{4, "", 5, true, 2, 9}, {6, "", 1, false, 3, 0}}},
        {"count_test=\r\nfile_test=a.xml", {}},
        {"file_test=a.xml\r\ncount_test=1", {{1, "a.xml", 0, true, 1, 0}}},
        {"count_test=1\r\nfile_test=\r\ntype_test=  ", {{1, "", 0, true, 1, 0}}},
        {"count_test=1\r\nfile_test=" + std::string(300, 'q'), {{1, std::string(255, 'q'), 0, true, 1, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Entries(FromText(c.text).questionFiles), c.expected) << c.text;
}

TEST(ReadCourseOptions, AMalformedListNumberIsReportedAndStartUpGoesOn)
{
    test::MessageRecorder messages;
    // A bad number ends the reading of its own list only. count_test keeps the 3 before "x" and
    // loses the 5 after it, from_test fails at once so first stays 1, and timer is still read
    // afterwards.
    const CourseOptions options = FromText(
        "count_test=3;x;5\r\nfile_test=a.xml;b.xml\r\nfrom_test=y;2\r\nto_test=4;z\r\ntimer=7\r\n");
    // The one entry takes to_test's first item; "z" is never reached.
    EXPECT_EQ(Entries(options.questionFiles), (std::vector<Entry>{{3, "a.xml", 0, true, 1, 4}}));
    EXPECT_EQ(options.timeLimit, 7);
    EXPECT_EQ(messages.Utf8(), (std::vector<std::string>{
                                   "options.txt\r\ncount_test: 'x' is not a valid integer value",
                                   "options.txt\r\nfrom_test: 'y' is not a valid integer value"}));
}

TEST(ReadCourseOptions, ReadsTheLooseOptionsFile)
{
    test::TempFolder folder;
    test::ScopedCourse course(folder.Path());
    // Converted as a whole, since the reader hands file names on in cp1251; the expected name
    // below is converted in the same way.
    folder.Write("options.txt",
                 "dir_test=tests\\\r\ncount_test=2\r\nfile_test=Тест.xml\r\ntrue_ansv=ok.gif\r\n"_cp);
    // As at start-up: the course has no archive, so the loose file answers.
    ASSERT_FALSE(OpenPack(folder.Path() + "interface.dat"));
    test::MessageRecorder messages;
    const CourseOptions options = ReadCourseOptions();
    EXPECT_EQ(options.record.dirTest, "tests\\");
    EXPECT_EQ(options.record.trueAnswerPicture, folder.Path() + "ok.gif");
    EXPECT_EQ(Entries(options.questionFiles), (std::vector<Entry>{{2, "Тест.xml"_cp, 0, true, 1, 0}}));
    EXPECT_TRUE(messages.Texts().empty());
}

// After the one message the reader carries on as if the text were empty, so the caller gets a
// usable record of defaults instead of a failure.
TEST(ReadCourseOptions, AMissingOptionsFileIsReportedAndEveryKeyIsMissing)
{
    test::TempFolder folder;
    test::ScopedCourse course(folder.Path());
    ASSERT_FALSE(OpenPack(folder.Path() + "interface.dat"));
    test::MessageRecorder messages;
    const CourseOptions options = ReadCourseOptions();
    EXPECT_EQ(messages.Utf8(), (std::vector<std::string>{"Не найден файл \r\noptions.txt"}));
    EXPECT_EQ(options.timeLimit, 0);
    EXPECT_EQ(options.record.colorText, 0u);
    EXPECT_EQ(options.record.trueAnswerPicture, folder.Path());
    EXPECT_EQ(options.questionFiles.Count(), 0);
}

}  // namespace
}  // namespace lectern
