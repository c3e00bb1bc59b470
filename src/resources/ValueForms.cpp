/*
 * Turns written values into numbers, booleans, colours and fonts, cuts and searches strings, and
 * hands wallpaper, file starting and JPEG writing to the platform and Qt. Decimal numbers are
 * parsed by TextToInt: TextToPixels clamps its result, TextToIntDef replaces its ConversionError
 * by a default, and ApplyFontText lets the error through. The Cut functions shorten the caller's
 * string, so repeated calls walk through its fields.
 */
#include "resources/ValueForms.h"

#include "platform/Shell.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <charconv>
#include <limits>

namespace lectern {
namespace {

[[noreturn]] void ThrowNotInteger(std::string_view text)
{
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

// A Qt path for a name written in a course file: the file on disk when there
// is one (letter case ignored), otherwise the name itself.
QString DiskName(std::string_view name)
{
    if (const auto found = FindOnDisk(name))
        return QString::fromStdString(found->string());
    return ToQString(name);
}

}  // namespace

std::string_view TrimView(std::string_view text)
{
    // Control characters count as blank too. Without the cast, cp1251 letters would be negative
    // where char is signed, and would be trimmed away.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Trim(std::string_view text)
{
    return std::string(TrimView(text));
}

// Blanks are skipped in front only: " -12" gives -12, while "12 " throws, as do an empty text and
// a lone sign.
std::int32_t TextToInt(std::string_view text)
{
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        ThrowNotInteger(text);
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            ThrowNotInteger(text);
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        // The bound is one above the 32-bit maximum to let 2147483648 through for "-2147483648";
        // the check after the sign is applied rejects it as a positive number.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            ThrowNotInteger(text);
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        ThrowNotInteger(text);
    return static_cast<std::int32_t>(value);
}

std::int32_t ClampToScreen(std::int64_t pixels)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(pixels, -kMaxScreenPixels, kMaxScreenPixels));
}

// Clamping comes after parsing, so a number beyond 32 bits still throws.
std::int32_t TextToPixels(std::string_view text)
{
    return ClampToScreen(TextToInt(text));
}

std::int32_t TextToIntDef(std::string_view text, std::int32_t defaultValue)
{
    try {
        return TextToInt(text);
    } catch (const ConversionError&) {
        return defaultValue;
    }
}

// With "*", "a*b*c" yields "a" and leaves "b*c". When the separator is absent or empty, the whole
// text is the token and nothing is left.
std::string CutToken(std::string& text, std::string_view separator)
{
    const std::size_t at = separator.empty() ? std::string::npos : text.find(separator);
    if (at == std::string::npos) {
        std::string head = std::move(text);
        // A moved-from string has unspecified content, so it is emptied explicitly.
        text.clear();
        return head;
    }
    std::string head = text.substr(0, at);
    text.erase(0, at + separator.size());
    return head;
}

// With "/", "a/b/c" yields "c" and leaves "a/b": LastPos gives 4, the tail starts at index 4 and
// the erasing at 4 - 1 = 3. Without a separator the whole text is taken.
std::string CutLastToken(std::string& text, std::string_view separator)
{
    const std::size_t last = LastPos(separator, text);
    if (last == 0) {
        std::string tail = std::move(text);
        text.clear();
        return tail;
    }
    // last is the 1-based position of the separator's last character.
    std::string tail = text.substr(last);
    text.erase(last - separator.size());
    return tail;
}

std::string TextBefore(std::string_view text, std::string_view separator)
{
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    // A separator not found gives npos, which substr takes as "up to the end".
    return std::string(text.substr(0, at));
}

std::string CutChars(std::size_t count, std::string& text)
{
    if (text.size() < count) {
        std::string all = std::move(text);
        text.clear();
        return all;
    }
    std::string head = text.substr(0, count);
    text.erase(0, count);
    return head;
}

// The result doubles as the 0-based index just after the separator: "ab" in "xabyab" is found at 4
// and gives 6. A match gives at least 1, so 0 can stand for none.
std::size_t LastPos(std::string_view separator, std::string_view text)
{
    if (separator.empty() || separator.size() > text.size())
        return 0;
    const std::size_t at = text.rfind(separator);
    return at == std::string_view::npos ? 0 : at + separator.size();
}

// Any other word, the empty text included, gives the default.
bool TextToBool(std::string_view text, bool defaultValue)
{
    const std::string word = LowerCase(TrimView(text));
    if (word == "true" || word == "1")
        return true;
    if (word == "false" || word == "0")
        return false;
    return defaultValue;
}

std::string BoolToText(bool value)
{
    return value ? "1" : "0";
}

// Red sits in the lowest byte: 0x123456 has red 0x56, green 0x34 and blue 0x12.
QColor ToQColor(ColorCode color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Only the "#" form has red first and needs the swap: "#FF8000" becomes "0080FF", so red lands in
// the low byte. "$" and bare digits are taken in the order written, and bare digits are
// hexadecimal as well: "10" is 16.
ColorCode TextToColor(std::string_view text)
{
    std::string hex;
    if (!text.empty() && text.front() == '#')
        hex = SwapRedBlue(text.substr(1));
    else if (!text.empty() && text.front() == '$')
        hex = std::string(text.substr(1));
    else
        hex = std::string(text);
    std::uint32_t value = 0;
    const char* end = hex.data() + hex.size();
    const auto [stop, error] = std::from_chars(hex.data(), end, value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so the end must be
    // compared too; otherwise "12xy" would pass as 0x12.
    if (hex.empty() || error != std::errc() || stop != end)
        ThrowNotInteger("$" + hex);
    return value;
}

std::string SwapRedBlue(std::string_view digits)
{
    // Fewer than six digits have no full third pair to exchange and come back unchanged.
    if (digits.size() < 6)
        return std::string(digits);
    std::string rest(digits);
    const std::string first = CutChars(2, rest);
    const std::string second = CutChars(2, rest);
    const std::string third = CutChars(2, rest);
    return third + second + first;
}

// The text is name*size*colour*styles, and an empty field keeps what target has: "*14" changes
// only the size. Fields are applied from left to right, so when a bad colour throws, the family
// and size are already set.
FontSpec& ApplyFontText(FontSpec& target, std::string_view text)
{
    std::string rest(text);
    const std::string name = CutToken(rest, "*");
    const std::string size = CutToken(rest, "*");
    const std::string color = CutToken(rest, "*");
    if (!name.empty())
        target.font.setFamily(ToQString(name));
    if (!size.empty()) {
        // A size of 0 or less has no meaning for a Qt font; the size stays.
        if (const std::int32_t points = TextToInt(size); points > 0)
            target.font.setPointSize(points);
    }
    if (!color.empty())
        target.color = TextToColor(color);
    // Styles are replaced as a set: "b" turns bold on and also italic, underline and strike-out
    // off.
    if (!rest.empty()) {
        const std::string styles = LowerCase(rest);
        target.font.setItalic(styles.find('i') != std::string::npos);
        target.font.setBold(styles.find('b') != std::string::npos);
        target.font.setUnderline(styles.find('u') != std::string::npos);
        target.font.setStrikeOut(false);
    }
    return target;
}

// Texts of limit characters or more are cut at the last blank within the first limit - 1: "one two
// three" with limit 9 keeps "one two " and gives "one two...". With no blank there, the cut falls
// inside the word and no dots are added.
std::string ShortenText(std::string_view text, std::size_t limit)
{
    if (limit == 0 || text.size() < limit)
        return std::string(text);
    const std::string_view kept = text.substr(0, limit - 1);
    const std::size_t blank = kept.rfind(' ');
    if (blank == std::string_view::npos)
        return std::string(kept);
    return std::string(kept.substr(0, blank)) + "...";
}

// Letter case is ignored, and a negative start means 0. An empty search text matches nothing, yet
// the lines are still walked and reported.
int FindInList(const std::vector<std::string>& lines, std::string_view text, int start,
               const std::function<void(int)>& progress, bool prefix)
{
    const int count = static_cast<int>(lines.size());
    const std::string wanted = LowerCase(text);
    for (int i = std::max(start, 0); i < count; ++i) {
        bool match = false;
        if (!wanted.empty()) {
            const std::size_t at = LowerCase(lines[static_cast<std::size_t>(i)]).find(wanted);
            match = prefix ? at == 0 : at != std::string::npos;
        }
        // Called before the return, so the matching line is reported too, counted from 1.
        if (progress)
            progress(i + 1);
        if (match)
            return i;
    }
    return -1;
}

// Adds to target without clearing it; a line without "=" goes in whole.
void ListNames(const std::vector<std::string>& lines, std::vector<std::string>& target)
{
    for (const std::string& line : lines)
        target.push_back(TextBefore(line, "="));
}

bool IsEven(std::int64_t value)
{
    // Comparing with 0 also suits negative values, as -3 % 2 is -1.
    return value % 2 == 0;
}

// A maximized window at 10, 20 of 800 by 600 gives "1#10#20#800#600".
std::string WindowPlacementText(bool maximized, const QRect& geometry)
{
    return BoolToText(maximized) + "#" + std::to_string(geometry.left()) + "#" +
           std::to_string(geometry.top()) + "#" + std::to_string(geometry.width()) + "#" +
           std::to_string(geometry.height());
}

void SetWallpaper(std::string_view picturePath, bool tile)
{
    SetDesktopWallpaper(DiskName(picturePath), tile);
}

void ShellStart(std::string_view file, std::string_view parameters, std::string_view verb)
{
    // The arguments are QStrings by now, so this picks the platform's overload and does not
    // recurse.
    lectern::ShellStart(DiskName(file), ToQString(parameters), ToQString(verb));
}

QByteArray BitmapToJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        return {};
    // The buffer writes into this array, so it is declared first and outlives the buffer. A null
    // image and a failed write both give an empty array.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(std::clamp(quality, 0, 100));
    if (!writer.write(image))
        return {};
    return bytes;
}

}  // namespace lectern
