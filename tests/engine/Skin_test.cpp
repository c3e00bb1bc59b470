/*
 * Checks how style sheet files are found, judged, cleaned and applied. Skin keeps a register by
 * bare file name, IsStyleSheet decides whether a text is well formed, and LoadSkinFile returns a
 * sheet or nothing. The window tests go the whole way from the skin key of a form to the window's
 * sheet and theme property. Throughout, an unusable skin is no error: the result is simply empty,
 * and the message recorder has to stay empty too.
 */
#include "engine/Skin.h"

#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "EngineTestControls.h"
#include "resources/ArchiveFile.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

const std::string kSheet = "QWidget { background: #102030; }\n";

// The temporary folder becomes the course folder, so bare file names resolve inside it. The folder
// must be declared before the course, which takes its path.
class SkinTest : public ::testing::Test {
protected:
    TempFolder folder;
    MessageRecorder messages;
    ScopedCourse course{folder.Path()};
};

TEST_F(SkinTest, EachFileNameIsRegisteredOnceWhateverItsFolderAndLetterCase)
{
    folder.Write("skins/dark.qss", kSheet);
    Skin skins;
    EXPECT_FALSE(skins.RegisterSkin(""));
    // True means newly registered. The folder and the letter case are stripped before comparing,
    // so the next two names are the same skin.
    EXPECT_TRUE(skins.RegisterSkin(folder.Path() + "skins/dark.qss"));
    EXPECT_FALSE(skins.RegisterSkin("DARK.QSS"));
    EXPECT_FALSE(skins.RegisterSkin("other\\Dark.qss"));
    EXPECT_TRUE(skins.RegisterSkin("light.qss"));
    EXPECT_EQ(skins.Count(), 2u);

    // Lookup strips the folder just as registering does, even a folder that was never used.
    const SkinEntry* dark = skins.FindSkin("c:\\anywhere\\Dark.QSS");
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->name, "dark.qss");
    ASSERT_TRUE(dark->styleSheet.has_value());
    EXPECT_EQ(*dark->styleSheet, ToQString(kSheet));
    // A file that does not exist is registered all the same, with no sheet
    // and no message.
    ASSERT_NE(skins.FindSkin("light.qss"), nullptr);
    EXPECT_FALSE(skins.FindSkin("light.qss")->styleSheet.has_value());
    EXPECT_EQ(skins.FindSkin("blue.qss"), nullptr);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(SkinSheet, OnlyWellFormedRulesAreAStyleSheet)
{
    // Braces must pair up, and each block needs a selector in front of it. Braces within quotes or
    // comments do not count, so "a } b" is harmless, while an unclosed quote or comment spoils the
    // sheet. Blocks nest only inside an @media rule, and only one level deep. Text without any
    // rule, blank text included, is no sheet.
    const std::pair<const char*, bool> cases[] = {
        {"QPushButton { color: red; }", true},
        {"QLabel[theme=\"dark\"], QPushButton:hover { color: #fff } /* } */ QWidget {}", true},
        {"QLabel { font-family: \"a } b\"; }", true},
        {"@import \"x.qss\"; QLabel { color: red }", true},
        {"@media screen { QLabel { color: red } QPushButton { color: blue } }", true},
        {"QPushButton { color: red; ", false},
        {"QPushButton { color: red; }}", false},
        {"} QPushButton { color: red; }", false},
        {"{ color: red; }", false},
        {"QPushButton { { color: red; } }", false},
        {"QPushButton { color: red; } trailing", false},
        {"color: red;", false},
        {"QLabel { color: red } /* open", false},
        {"QLabel { font-family: \"open; }", false},
        {"@media screen { @media print { QLabel {} } }", false},
        {"@media screen { QLabel }", false},
        {"hello world", false},
        {"", false},
        {"  \n\t ", false},
    };
    for (const auto& [text, sheet] : cases)
        EXPECT_EQ(IsStyleSheet(QString::fromUtf8(text)), sheet) << text;
}

TEST_F(SkinTest, BinaryLargeMalformedAndMissingFilesGiveNoSheet)
{
    // The explicit length of 8 keeps the zero byte, at which the string would otherwise end. A
    // valid rule follows, so it is the binary start that has to rule the file out.
    folder.Write("windows.skn", std::string("SKIN\x01\x00\x78\x9c", 8) + "QWidget { color: red; }");
    folder.Write("broken.qss", "QWidget { color: red;");
    std::string large;
    // Stops at the first size above the limit. Each line is a proper rule, so nothing but the size
    // can be the reason for refusal.
    while (large.size() <= kMaxSkinBytes)
        large += "QLabel#l" + std::to_string(large.size()) + " { color: #123456; }\n";
    folder.Write("large.qss", large);
    folder.Write("empty.qss", "");
    for (const char* file : {"windows.skn", "broken.qss", "large.qss", "empty.qss", "missing.qss"})
        EXPECT_FALSE(LoadSkinFile(file).has_value()) << file;
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(SkinTest, TextsOfEitherEncodingAreReadAndPicturesAreDropped)
{
    // Starts with a UTF-8 byte order mark, which must not end up in the sheet.
    folder.Write("utf8.qss", "\xEF\xBB\xBFQLabel { font-family: \"Шрифт\"; background: url(c:/big.png) }");
    // Has no mark and is in code page 1251, so the encoding must be told from the bytes. The url
    // is in capitals with spaces and must still be replaced by "none".
    folder.Write("cp1251.qss", "QLabel { font-family: \"Шрифт\"; image: URL ( \"pic.png\" ); }"_cp);
    EXPECT_EQ(LoadSkinFile("utf8.qss"), QStringLiteral("QLabel { font-family: \"Шрифт\"; background: none }"));
    EXPECT_EQ(LoadSkinFile("cp1251.qss"), QStringLiteral("QLabel { font-family: \"Шрифт\"; image: none; }"));
}

class WindowSkinTest : public SkinTest {
protected:
    TestContext context{RegisterRecordingControls};

    // Writes the description into the course folder and loads it by name. Callers declare the
    // window before the engine, so that the engine, which works on that window, is destroyed
    // first.
    std::unique_ptr<DescriptionEngine> Load(DialogWindow& window, const std::string& description)
    {
        folder.Write("struct_test.txt", description);
        auto engine = std::make_unique<DescriptionEngine>(window, "struct_test.txt", context.Get());
        engine->LoadDescription();
        return engine;
    }
};

TEST_F(WindowSkinTest, AFormSkinOnlyInTheArchiveBecomesTheWindowsSheetAndFrameTheme)
{
    SavePack(ToFsPath(folder.Path() + "interface.dat"), {{"skins\\dark.qss", kSheet, true}}, ScrambleKey());
    // The archive has to be open before the description is loaded; dark.qss exists nowhere on
    // disk.
    ASSERT_TRUE(OpenPack(folder.Path() + "interface.dat"));
    DialogWindow window(nullptr);
    // The skin value is the file, an asterisk and the frame theme, here "night".
    const auto engine = Load(window, "[f]\ntype=form\nskin=skins\\dark.qss*night\n[p]\ntype=item\n");
    EXPECT_EQ(window.styleSheet(), ToQString(kSheet));
    EXPECT_EQ(window.property("theme").toString(), QStringLiteral("night"));
    EXPECT_NE(engine->Skins().FindSkin("dark.qss"), nullptr);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(WindowSkinTest, AMissingOrUnreadableFormSkinLeavesTheDefaultLookSilently)
{
    folder.Write("broken.qss", "QWidget { color: red;");
    // A file that does not exist, a broken one with an empty theme, and a theme without a file.
    for (const char* value : {"missing.qss", "broken.qss*", "*night"}) {
        DialogWindow window(nullptr);
        const auto engine = Load(window, std::string("[f]\ntype=form\nskin=") + value + "\n");
        EXPECT_TRUE(window.styleSheet().isEmpty()) << value;
    }
    EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
}  // namespace lectern::test
