/*
 * Checks the engine's free helper functions one by one: action strings with fields split by
 * asterisks, alignment and cursor words, course paths, HTML wrapping, messages and the printer
 * fallback. Most tests are plain calls with a fixed result. Those that need surroundings build
 * them locally: a chooser that logs its filters, a scoped course folder, or a recorder that
 * catches the message in place of a window.
 */
#include "engine/EngineUtilities.h"

#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

TEST(InsertArgument, PutsTheValueIntoTheAction)
{
    struct Case {
        const char* action;
        const char* value;
        bool append;
        const char* expected;
    };
    // Every field that is exactly "insert" is replaced, so "a*insert*b*insert" with x gives
    // "a*x*b*x". The match is case-sensitive: "Insert*INSERT" has no placeholder and only gets the
    // value appended. Appending adds an asterisk unless the action already ends in one, even for
    // an empty value, but leaves an empty action empty.
    const Case cases[] = {
        {"tree_go*tree*insert", "12", false, "tree_go*tree*12"},
        {"a*insert*b*insert", "x", false, "a*x*b*x"},
        {"html_load*html", "a.htm", true, "html_load*html*a.htm"},
        {"html_load*html*", "a.htm", true, "html_load*html*a.htm"},
        {"html_load*html", "a.htm", false, "html_load*html"},
        {"open", "", true, "open*"},
        {"", "a.htm", true, ""},
        {"Insert*INSERT", "v", true, "Insert*INSERT*v"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsertArgument(c.action, c.value, c.append), c.expected) << c.action;
}

TEST(ArgumentAt, TurnsTheFileFormIntoTheChosenFile)
{
    std::vector<std::string> asked;
    // Returns a file for one filter and an empty string for the rest, as a chooser without a
    // choice would.
    const FileChooser chooser = [&asked](const std::string& filter) {
        asked.push_back(filter);
        return filter == "*.txt" ? std::string("/chosen.txt") : std::string();
    };
    const std::vector<std::string> arguments = {"Plain", "OPEN_FILE(.TXT)", "open_file(.htm)"};
    EXPECT_EQ(ArgumentAt(arguments, 0, chooser), "Plain");
    // The form is recognised in either letter case, and its extension reaches the chooser as a
    // lower-case mask: ".TXT" becomes "*.txt".
    EXPECT_EQ(ArgumentAt(arguments, 1, chooser), "/chosen.txt");
    EXPECT_EQ(ArgumentAt(arguments, 2, chooser), "");
    EXPECT_EQ(ArgumentAt(arguments, 3, chooser), "");
    // Only two requests: neither the plain argument nor the index past the end asks for a file.
    EXPECT_EQ(asked, (std::vector<std::string>{"*.txt", "*.htm"}));
}

TEST(NthField, CountsFieldsFromOne)
{
    EXPECT_EQ(NthField("theme*skin.skn", 1), "theme");
    EXPECT_EQ(NthField("theme*skin.skn", 2), "skin.skn");
    EXPECT_EQ(NthField("theme*skin.skn", 3), "");
    // Fields start at 1, so 0 is out of range and gives an empty string, as does a number past the
    // last field.
    EXPECT_EQ(NthField("theme", 0), "");
}

TEST(TextToAlign, ReadsAlignmentWords)
{
    EXPECT_EQ(TextToAlign("Client"), Docking::Client);
    EXPECT_EQ(TextToAlign("BOTTOM"), Docking::Bottom);
    // "middle" is a word for text alignment only; as a docking word it falls back to None.
    EXPECT_EQ(TextToAlign("middle"), Docking::None);
    EXPECT_EQ(TextToAlignment("middle"), HorizontalAlignment::Center);
    EXPECT_EQ(TextToAlignment("Left"), HorizontalAlignment::Left);
    EXPECT_EQ(TextToAlignment("right"), HorizontalAlignment::Right);
}

TEST(StripProgramFolder, MakesFullPathsRelativeToTheCourse)
{
    test::ScopedCourse course("/srv/course/");
    EXPECT_EQ(StripProgramFolder("/srv/course/lessons/l1.htm"), "lessons/l1.htm");
    // A path that does not start with the course folder comes back unchanged, backslash included.
    EXPECT_EQ(StripProgramFolder("lessons\\l1.htm"), "lessons\\l1.htm");
}

TEST(HtmlWrapping, PutsATableIntoAPage)
{
    std::vector<std::string> lines = {"<table></table>"};
    AddHtmlHead(lines, "bgcolor=\"#FFFFFF\"");
    AddHtmlTail(lines);
    // The head goes in front of the existing lines and the tail after them, with the attribute
    // text placed inside the body tag.
    EXPECT_EQ(lines, (std::vector<std::string>{"<html>", "<head></head>", "<body bgcolor=\"#FFFFFF\">",
                                                "<table></table>", "</body>", "</html>"}));
}

TEST(Cursors, NamesAndNumbersGiveCursors)
{
    EXPECT_EQ(TextToCursor("crHandPoint"), -21);
    EXPECT_EQ(TextToCursor("CRHOURGLASS"), -11);
    // Digits are taken as the cursor number itself; names are matched without regard to case.
    EXPECT_EQ(TextToCursor("143"), 143);
    EXPECT_EQ(CursorFromNumber(-21).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(CursorFromNumber(143).shape(), Qt::BitmapCursor);
    EXPECT_FALSE(CursorFromNumber(144).pixmap().isNull());
}

TEST(ShowMessageWindow, SpellsOutLineBreakCodes)
{
    test::MessageRecorder messages;
    // The codes #13 and #10 in the text become a real carriage return and line feed. The text goes
    // in as code page 1251 and is compared as UTF-8.
    ShowMessageWindow("Первая#13#10Вторая"_cp);
    EXPECT_EQ(messages.Utf8(), std::vector<std::string>{"Первая\r\nВторая"});
}

TEST(NoDefaultPrinter, ThePdfPrinterStandsInForAMissingOne)
{
    EXPECT_FALSE(DefaultPrinterText().empty());
    // False means a printer is available, so the caller may go on to print.
    EXPECT_FALSE(NoDefaultPrinter("Принтер не найден"_cp));
}

}  // namespace
}  // namespace lectern
