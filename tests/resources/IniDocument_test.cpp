/*
 * Pins down how ini text is split into sections, keys and values and how lookups answer. Most
 * tests parse a string with FromText; the last two use the constructor, which loads a course
 * resource by name and so needs a ScopedCourse and the OpenPack call first. Lookups ignore letter
 * case, while the lists of names keep the spelling of the text.
 */
#include "resources/IniDocument.h"

#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

using Names = std::vector<std::string>;

TEST(IniDocument, ReadsSectionsKeysAndValues)
{
    const IniDocument ini = IniDocument::FromText(
        "orphan=1\r\n"
        "  [ Main ]  \r\n"
        "caption=A\n"
        "   key  =  a = b   \r"
        "; comment=1\r\n"
        "key;x=1\r\n"
        "\r\n"
        "  bare line  \r\n"
        "caption=B\r\n"
        "empty=\r\n"
        "[Other]\r\n"
        "type=button\r\n");
    EXPECT_EQ(ini.ReadSections(), (Names{"Main", "Other"}));
    // Names are listed in file order with repeats. The line without "=" gives an empty name; the
    // comment and the blank line give nothing.
    EXPECT_EQ(ini.ReadSection("main"), (Names{"caption", "key", "key;x", "", "caption", "empty"}));
    // The line is split at its first "=" and both sides are trimmed, so the second "=" stays in
    // the value.
    EXPECT_EQ(ini.ReadString("MAIN", "key", "d"), "a = b");
    // Of a repeated key the last value counts.
    EXPECT_EQ(ini.ReadString("main", "CAPTION"), "B");
    EXPECT_EQ(ini.ReadString("main", "key;x"), "1");
    // A key with an empty value is found, so the default is not used.
    EXPECT_EQ(ini.ReadString("main", "empty", "d"), "");
    EXPECT_EQ(ini.ReadString("main", "; comment", "d"), "d");
    EXPECT_EQ(ini.ReadString("main", "orphan", "d"), "d");
    EXPECT_EQ(ini.ReadString("main", "bare line", "d"), "d");
    // The empty name listed for the bare line can't be looked up.
    EXPECT_EQ(ini.ReadString("main", "", "d"), "d");
    EXPECT_EQ(ini.ReadString("other", "type"), "button");
    EXPECT_EQ(ini.ReadString("missing", "type", "d"), "d");
    EXPECT_TRUE(ini.ReadSection("missing").empty());
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    EXPECT_FALSE(ini.SectionExists("orphan"));
}

TEST(IniDocument, TellsTheLineOfASectionAndOfTheKeyItReads)
{
    // CR LF, LF and a lone CR each end one line.
    std::string text = "orphan=1\r\n[Main]\ncaption=A\rkey=1\r\n\r\n; note\r\ncaption=B\r\n[Big]\r\n";
    for (int i = 0; i < 20; ++i)
        text += "k" + std::to_string(i) + "=v\n";
    const IniDocument ini = IniDocument::FromText(text);
    EXPECT_EQ(ini.SectionLine("main"), 2);
    EXPECT_EQ(ini.KeyLine("MAIN", "caption"), 7);
    EXPECT_EQ(ini.KeyLine("main", "key"), 4);
    // A missing key falls back to the line of its section; a missing section gives 0.
    EXPECT_EQ(ini.KeyLine("main", "missing"), 2);
    EXPECT_EQ(ini.KeyLine("big", "k19"), 28);
    EXPECT_EQ(ini.SectionLine("none"), 0);
    EXPECT_EQ(ini.KeyLine("none", "caption"), 0);
}

TEST(IniDocument, TheLastSectionOfANameWins)
{
    const IniDocument ini = IniDocument::FromText(
        "[Main]\ncaption=first\nonly_first=1\n"
        "[x]\n"
        "[main]\ncaption=second\n");
    EXPECT_EQ(ini.ReadSections(), (Names{"Main", "x", "main"}));
    EXPECT_EQ(ini.ReadString("MAIN", "caption"), "second");
    // Sections of the same name are not merged: a key found only in the earlier one is lost to
    // lookups, though ReadSections lists both.
    EXPECT_EQ(ini.ReadString("main", "only_first", "d"), "d");
    EXPECT_EQ(ini.ReadSection("Main"), (Names{"caption"}));
    EXPECT_TRUE(ini.ReadSection("x").empty());
}

TEST(IniDocument, CyrillicNamesCompareWithoutCase)
{
    const IniDocument ini = IniDocument::FromText("[Окно]\r\nЗаголовок=Привет\r\n"_cp);
    EXPECT_EQ(ini.ReadString("ОКНО"_cp, "заголовок"_cp), "Привет"_cp);
    EXPECT_EQ(ini.ReadSections(), (Names{"Окно"_cp}));
}

TEST(IniDocument, TheTextEndsAtItsFirstNul)
{
    using namespace std::string_literals;
    // The s suffix keeps the whole literal. Without it the string would already end at the NUL and
    // the test would prove nothing.
    const std::string text = "[a]\nk=1\n\0[b]\nk=2\n"s;
    const IniDocument ini = IniDocument::FromText(text);
    EXPECT_EQ(ini.ReadSections(), (Names{"a"}));
}

TEST(IniDocument, BracketLinesNeedBothBrackets)
{
    const IniDocument ini = IniDocument::FromText("[a]\n[b\nc]=x\n[]\nk=v\n");
    // "[b" lacks its closing bracket and counts as a bare line of section a, and "c]=x" is a plain
    // key. "[]" opens a section whose name is empty.
    EXPECT_EQ(ini.ReadSections(), (Names{"a", ""}));
    EXPECT_EQ(ini.ReadSection("a"), (Names{"", "c]"}));
    EXPECT_EQ(ini.ReadString("a", "c]"), "x");
    EXPECT_EQ(ini.ReadString("", "k"), "v");
}

TEST(IniDocument, LoadsALooseFileAndAcceptsUtf8)
{
    test::TempFolder folder;
    test::ScopedCourse course(folder.Path());
    // The file starts with a UTF-8 byte order mark and holds UTF-8 text; ReadString gives the
    // caption back in CP1251.
    folder.Write("struct_main.txt", "\xEF\xBB\xBF[Main]\r\ncaption=Курс\r\n");
    // As at start-up: the course has no archive, so loose files answer.
    ASSERT_FALSE(OpenPack(folder.Path() + "interface.dat"));
    test::MessageRecorder messages;
    const IniDocument ini("struct_main.txt");
    EXPECT_EQ(ini.FileName(), "struct_main.txt");
    EXPECT_EQ(ini.ReadString("main", "caption"), "Курс"_cp);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(IniDocument, AMissingMemberGivesAnEmptyDocumentAfterTheMessage)
{
    test::TempFolder folder;
    test::ScopedCourse course(folder.Path());
    ASSERT_FALSE(OpenPack(folder.Path() + "interface.dat"));
    test::MessageRecorder messages;
    const IniDocument ini("struct_none.txt");
    EXPECT_TRUE(ini.Empty());
    EXPECT_TRUE(ini.ReadSections().empty());
    // The message gives the name as it was asked for, without the course folder.
    EXPECT_EQ(messages.Utf8(), (Names{"Не найден файл \r\nstruct_none.txt"}));
}

}  // namespace
}  // namespace lectern
