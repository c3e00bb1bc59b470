/*
 * Checks the conversion between UTF-8 and one-byte cp1251 text, the folding of case, and the
 * decoding of text files. Expected values are written as raw cp1251 bytes or with the _cp suffix,
 * which turns a UTF-8 literal into cp1251.
 */
#include "resources/TextCodec.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

TEST(Codec, EveryByteSurvivesARoundTripThroughUtf8)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // The bytes include zero and 0x98, which cp1251 leaves unassigned; neither may be lost on the
    // way.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
    EXPECT_EQ(FromQString(ToQString(all)), all);
}

TEST(Codec, CyrillicLettersMapToTheirCodePoints)
{
    EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
    EXPECT_EQ("Ёж"_cp, "\xA8\xE6");
    EXPECT_EQ(Utf8ToCp1251("€№"), "\x88\xB9");
}

TEST(Codec, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp1251("a漢b"), "a?b");
    // The literal is split because "\xFFb" would read the b as another hex digit.
    EXPECT_EQ(Utf8ToCp1251("a\xFF" "b"), "a?b");
}

TEST(Codec, CaseFoldingCoversLatinAndCyrillic)
{
    EXPECT_EQ(LowerCase("ABC Struct_Main.TXT"), "abc struct_main.txt");
    EXPECT_EQ(LowerCase("ПРИВЕТ ЁЖ ЇІЄҐЎ"_cp), "привет ёж їієґў"_cp);
    EXPECT_EQ(UpperCase("привет ёж"_cp), "ПРИВЕТ ЁЖ"_cp);
    EXPECT_TRUE(SameText("Журнал"_cp, "ЖУРНАЛ"_cp));
    EXPECT_FALSE(SameText("abc", "abd"));
}

TEST(Codec, TextFilesInUtf8AreAccepted)
{
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFplain", "plain"},
        {"\xEF\xBB\xBF" "Текст", "Текст"_cp},
        {"Текст", "Текст"_cp},
        {"\xD2\xE5\xEA\xF1\xF2", "\xD2\xE5\xEA\xF1\xF2"},
        {"ascii only", "ascii only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTextFile(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace lectern
