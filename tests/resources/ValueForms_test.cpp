/*
 * Checks the conversions between text and values: cutting fields off a string, reading numbers,
 * booleans, colours and fonts, shortening and searching texts, and encoding a picture as JPEG.
 * Several tests run a table of cases through one function and print the input of a failing case.
 * The cutting functions shorten the string they are given, so their tests compare both what is
 * returned and what is left. Malformed numbers and colours must throw ConversionError, while
 * unknown booleans fall back to a default.
 */
#include "resources/ValueForms.h"

#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

namespace lectern {
namespace {

// Takes the text by value because CutToken removes the head and its separator from the string it
// is given. What is left goes in last, so the result has times + 1 entries.
std::vector<std::string> CutAll(std::string text, std::string_view separator, int times)
{
    std::vector<std::string> heads;
    for (int i = 0; i < times; ++i)
        heads.push_back(CutToken(text, separator));
    heads.push_back(text);
    return heads;
}

TEST(CutToken, ReadsFieldsUntilTheTextIsEmpty)
{
    struct Case {
        const char* text;
        const char* separator;
        int times;
        std::vector<std::string> expected;  // the heads, then what is left
    };
    // Once the text is used up, further cuts give empty heads instead of failing: "a*b" cut four
    // times gives "a", "b" and two empty heads. "plain" and "a*" both leave nothing, so the rest
    // doesn't tell whether a separator was there.
    const Case cases[] = {
        {"a**b", "*", 3, {"a", "", "b", ""}},
        {"plain", "*", 1, {"plain", ""}},
        {"a*", "*", 1, {"a", ""}},
        {"*a", "*", 1, {"", "a"}},
        {"a*b", "*", 4, {"a", "b", "", "", ""}},
        {"go//back//x", "//", 2, {"go", "back", "x"}},
        {"a/b//c", "//", 1, {"a/b", "c"}},
        {"", "*", 1, {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutAll(c.text, c.separator, c.times), c.expected) << c.text;
}

TEST(CutLastToken, CutsFromTheEnd)
{
    std::string text = "one two three";
    EXPECT_EQ(CutLastToken(text, " "), "three");
    EXPECT_EQ(text, "one two");
    text = "word";
    EXPECT_EQ(CutLastToken(text, " "), "word");
    EXPECT_EQ(text, "");
    text = "a--b--c";
    EXPECT_EQ(CutLastToken(text, "--"), "c");
    EXPECT_EQ(text, "a--b");
    // A separator at the very end gives an empty token, and the separator is still removed.
    text = "ends ";
    EXPECT_EQ(CutLastToken(text, " "), "");
    EXPECT_EQ(text, "ends");
}

TEST(LastPos, GivesThePositionOfTheLastCharacter)
{
    // Positions count from 1 and name the end of the last match, which leaves 0 free for "not
    // found". In "abab" the last "ab" starts at 3 and ends at 4.
    EXPECT_EQ(LastPos("b", "abcb"), 4u);
    EXPECT_EQ(LastPos("ab", "abab"), 4u);
    EXPECT_EQ(LastPos("ab", "abxx"), 2u);
    EXPECT_EQ(LastPos("x", "abc"), 0u);
    EXPECT_EQ(LastPos("abcd", "abc"), 0u);
}

TEST(TextBeforeAndCutChars, TakeThePiecesAsked)
{
    EXPECT_EQ(TextBefore("name=value=x", "="), "name");
    EXPECT_EQ(TextBefore("bare", "="), "bare");
    std::string text = "a";
    // Asking for more characters than there are takes the whole text.
    EXPECT_EQ(CutChars(2, text), "a");
    EXPECT_EQ(text, "");
    text = "abcde";
    EXPECT_EQ(CutChars(2, text), "ab");
    EXPECT_EQ(text, "cde");
}

TEST(TextToInt, AcceptsDecimalIntegersOnly)
{
    EXPECT_EQ(TextToInt("42"), 42);
    EXPECT_EQ(TextToInt("-7"), -7);
    EXPECT_EQ(TextToInt("+7"), 7);
    EXPECT_EQ(TextToInt("  5"), 5);
    EXPECT_EQ(TextToInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(TextToInt("2147483647"), INT32_MAX);
    // Blanks are accepted in front of a number but not behind it, and 2147483648 is one more than
    // 32 bits with a sign can hold.
    for (const char* bad : {"", " ", "abc", "5 ", "1.5", "0x10", "$10", "2147483648", "-", "12a"})
        EXPECT_THROW(TextToInt(bad), ConversionError) << "'" << bad << "'";
    try {
        TextToInt("abc");
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
    EXPECT_EQ(TextToIntDef("x", 9), 9);
    EXPECT_EQ(TextToIntDef("20", 9), 20);
}

TEST(TextToPixels, StaysWithinWhatAScreenShows)
{
    EXPECT_EQ(TextToPixels("640"), 640);
    EXPECT_EQ(TextToPixels("-20"), -20);
    EXPECT_EQ(TextToPixels("8192"), 8192);
    // Numbers out of range are clamped to -8192..8192, not refused; the whole 32-bit range is read
    // first, and text that is no number still throws.
    EXPECT_EQ(TextToPixels("8193"), 8192);
    EXPECT_EQ(TextToPixels("2147483647"), 8192);
    EXPECT_EQ(TextToPixels("-2147483648"), -8192);
    EXPECT_THROW(TextToPixels("wide"), ConversionError);
}

TEST(TextToBool, KnowsFourWordsAndFallsBackToTheDefault)
{
    struct Case {
        const char* text;
        bool defaultValue;
        bool expected;
    };
    // Case and surrounding blanks don't matter. "yes" and the empty text are tried with both
    // defaults, which shows that the result is the default and not a fixed value.
    const Case cases[] = {
        {" TRUE\t", false, true}, {"True", false, true}, {"1", false, true},
        {"FALSE", true, false},   {" 0 ", true, false},  {"yes", true, true},
        {"yes", false, false},    {"", true, true},      {"", false, false},
        {"2", false, false},      {"t", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToBool(c.text, c.defaultValue), c.expected) << "'" << c.text << "'";
    EXPECT_EQ(BoolToText(true), "1");
    EXPECT_EQ(BoolToText(false), "0");
}

TEST(TextToColor, ReadsThreeNotations)
{
    struct Case {
        const char* text;
        ColorCode expected;
    };
    // A colour code holds red in its low byte. The "#" form is written red first and has its outer
    // pairs swapped, so "#00FF80" becomes 0x80FF00; "$" and bare digits are taken as they stand.
    // "#FFF" is too short to swap, and of "#11223344" only the first six digits count.
    const Case cases[] = {
        {"#FF0000", 0x0000FF}, {"$0000FF", 0x0000FF}, {"0000FF", 0x0000FF},
        {"#00FF80", 0x80FF00}, {"$80ff00", 0x80FF00}, {"#FFF", 0xFFF},
        {"#000080", 0x800000}, {"#11223344", 0x332211}, {"$FFFFFFFF", 0xFFFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToColor(c.text), c.expected) << c.text;
    EXPECT_EQ(TextToColor("#00FF80"), TextToColor("$80FF00"));
    for (const char* bad : {"", "#", "$", "red", "clRed", "#GG0000", " FF", "$1FFFFFFFF", "-1"})
        EXPECT_THROW(TextToColor(bad), ConversionError) << "'" << bad << "'";
}

TEST(SwapRedBlue, ExchangesTheOuterPairs)
{
    EXPECT_EQ(SwapRedBlue("FF8000"), "0080FF");
    // Characters behind the first six are dropped; a text shorter than six comes back unchanged.
    EXPECT_EQ(SwapRedBlue("112233xx"), "332211");
    EXPECT_EQ(SwapRedBlue("FFF"), "FFF");
}

TEST(ToQColor, ReadsRedFromTheLowByte)
{
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0x800000), QColor(0, 0, 128));
    EXPECT_EQ(ToQColor(0x112233), QColor(0x33, 0x22, 0x11));
}

// Starts bold and with a colour that no case sets, so a field left alone can be told from one that
// was reset.
FontSpec BaseFont()
{
    FontSpec target;
    target.font = QFont(QStringLiteral("Arial"), 9);
    target.font.setBold(true);
    target.color = 0x123456;
    return target;
}

TEST(ApplyFontText, ChangesOnlyTheFieldsGiven)
{
    struct Case {
        const char* text;
        const char* family;
        int size;
        ColorCode color;
        bool bold, italic, underline;
    };
    // The fields are face, size, colour and styles, parted by "*", and an empty or absent field
    // changes nothing, nor does the size 0. A style field replaces all three styles at once, so
    // "***x" clears the bold. Its letters count wherever they stand and in either case:
    // "underline" holds a u and an i but no b, which gives underlined italics.
    const Case cases[] = {
        {"Tahoma*10*#000080*b", "Tahoma", 10, 0x800000, true, false, false},
        {"Verdana*12", "Verdana", 12, 0x123456, true, false, false},
        {"*14", "Arial", 14, 0x123456, true, false, false},
        {"**#FF0000", "Arial", 9, 0x0000FF, true, false, false},
        {"Tahoma*8*$FF", "Tahoma", 8, 0xFF, true, false, false},
        {"***biu", "Arial", 9, 0x123456, true, true, true},
        {"***ub", "Arial", 9, 0x123456, true, false, true},
        {"***x", "Arial", 9, 0x123456, false, false, false},
        {"***underline", "Arial", 9, 0x123456, false, true, true},
        {"***I", "Arial", 9, 0x123456, false, true, false},
        {"", "Arial", 9, 0x123456, true, false, false},
        {"*0", "Arial", 9, 0x123456, true, false, false},
    };
    for (const Case& c : cases) {
        FontSpec target = BaseFont();
        FontSpec& same = ApplyFontText(target, c.text);
        // The reference returned must be the target itself, not a copy.
        EXPECT_EQ(&same, &target);
        EXPECT_EQ(target.font.family(), QString::fromLatin1(c.family)) << c.text;
        EXPECT_EQ(target.font.pointSize(), c.size) << c.text;
        EXPECT_EQ(target.color, c.color) << c.text;
        EXPECT_EQ(target.font.bold(), c.bold) << c.text;
        EXPECT_EQ(target.font.italic(), c.italic) << c.text;
        EXPECT_EQ(target.font.underline(), c.underline) << c.text;
    }
}

TEST(ApplyFontText, CyrillicFaceNamesReachQt)
{
    FontSpec target = BaseFont();
    ApplyFontText(target, "Шрифт*10"_cp);
    EXPECT_EQ(target.font.family(), QStringLiteral("Шрифт"));
}

TEST(ApplyFontText, MalformedNumbersAreConversionErrors)
{
    FontSpec target = BaseFont();
    EXPECT_THROW(ApplyFontText(target, "Arial*big"), ConversionError);
    EXPECT_THROW(ApplyFontText(target, "Arial*10*navy"), ConversionError);
}

TEST(ShortenText, CutsAtTheLastBlankBeforeTheLimit)
{
    const std::string text = "abcdef ghij klmnopq";  // 19 characters, blanks at 7 and 12
    ASSERT_EQ(text.size(), 19u);
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    // Only a text shorter than the limit is kept whole, so 19 characters are cut at 19 and kept at
    // 20; the limit 0 means no limit. The cut falls at the last blank before the limit: 12 passes
    // over the blank at 12 and uses the one at 7. The dots come on top, so the limit 13 gives 14
    // characters. Without a blank, the first limit - 1 characters are taken and no dots are added.
    const Case cases[] = {
        {text, 12, "abcdef..."},
        {text, 13, "abcdef ghij..."},
        {text, 30, text},
        {text, 0, text},
        {text, 19, "abcdef ghij..."},
        {text, 20, text},
        {"abcdefgh", 5, "abcd"},
        {"abc", 3, "ab"},
        {"abc", 1, ""},
        {" abc", 3, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenText(c.text, c.limit), c.expected) << c.text << " / " << c.limit;
}

TEST(FindInList, MatchesWithoutCaseFromTheStartIndex)
{
    const std::vector<std::string> lines = {"x=1", "ax=2", "Окно=3"_cp, "bx"};
    struct Case {
        std::string text;
        int start;
        bool prefix;
        int expected;
    };
    // With prefix set, a line must begin with the text, so "X" from 1 finds nothing although
    // "ax=2" contains it. An empty text matches no line, a negative start counts as 0, and a start
    // past the end gives -1.
    const Case cases[] = {
        {"X", 0, true, 0},     {"X", 1, false, 1},   {"X", 1, true, -1},
        {"ОКНО"_cp, 0, true, 2}, {"B", 0, true, 3},  {"", 0, false, -1},
        {"x", 4, false, -1},   {"x", 9, false, -1},  {"=2", 0, false, 1},
        {"x", -3, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindInList(lines, c.text, c.start, nullptr, c.prefix), c.expected)
            << c.text << " from " << c.start;
    EXPECT_EQ(FindInList({}, "x", 0, nullptr, false), -1);
}

TEST(FindInList, ReportsProgressAfterEveryLineExamined)
{
    const std::vector<std::string> lines = {"a", "b", "c", "d"};
    std::vector<int> positions;
    const auto bar = [&](int position) { positions.push_back(position); };
    EXPECT_EQ(FindInList(lines, "c", 1, bar, false), 2);
    EXPECT_EQ(positions, (std::vector<int>{2, 3}));
    positions.clear();
    EXPECT_EQ(FindInList(lines, "z", 0, bar, false), -1);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ListNames, AppendsTheNamesInOrder)
{
    std::vector<std::string> target = {"kept"};
    // A name ends at the first "=", and a line without one is a name as a whole. "=v" still adds
    // its empty name, so the names stay in step with the lines.
    ListNames({"a=1", "bare", "b=x=y", "=v"}, target);
    EXPECT_EQ(target, (std::vector<std::string>{"kept", "a", "bare", "b", ""}));
}

TEST(IsEven, HandlesZeroAndNegatives)
{
    EXPECT_TRUE(IsEven(-4));
    EXPECT_TRUE(IsEven(0));
    EXPECT_FALSE(IsEven(7));
    // In C++ -3 % 2 is -1, so comparing the remainder with 1 would miss this number.
    EXPECT_FALSE(IsEven(-3));
}

TEST(WindowPlacementText, JoinsStateAndGeometry)
{
    // The order is state, left, top, width, height.
    EXPECT_EQ(WindowPlacementText(false, QRect(120, 80, 800, 600)), "0#120#80#800#600");
    EXPECT_EQ(WindowPlacementText(true, QRect(-8, -4, 1936, 1056)), "1#-8#-4#1936#1056");
}

TEST(BitmapToJpeg, EncodesAtTheQualityAsked)
{
    EXPECT_TRUE(BitmapToJpeg(QImage(), 90).isEmpty());
    QImage image(64, 48, QImage::Format_RGB32);
    // The varied pixels give the encoder detail to lose, so that quality 5 comes out smaller than
    // 90. The factors keep red and green within a byte: 63 * 4 is 252 and 47 * 5 is 235.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const QByteArray good = BitmapToJpeg(image, 90);
    const QByteArray poor = BitmapToJpeg(image, 5);
    ASSERT_FALSE(good.isEmpty());
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_TRUE(good.startsWith("\xFF\xD8"));
    EXPECT_LT(poor.size(), good.size());
    QBuffer buffer;
    buffer.setData(good);
    QImageReader reader(&buffer, "jpeg");
    EXPECT_EQ(reader.read().size(), image.size());
}

}  // namespace
}  // namespace lectern
