// Small stateless operations on the values written in description and option
// files (tokens, booleans, colours, fonts, lists) and a few desktop services.
// Texts are cp1251 byte strings; positions count from 1.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// A value of a key that is not a number of the required form. The message
// reads like "'abc' is not a valid integer value".
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A decimal 32-bit integer: leading blanks and one sign allowed, nothing else.
// Throws ConversionError otherwise (an empty text included).
std::int32_t TextToInt(std::string_view text);
// As TextToInt, but a malformed text yields the default.
std::int32_t TextToIntDef(std::string_view text, std::int32_t defaultValue);

// The farthest a size or position in pixels may reach, either way: what a
// screen can show. Bounded where they enter, sizes and positions never
// overflow when added up, and no window asks for a giant picture buffer.
inline constexpr std::int32_t kMaxScreenPixels = 8192;
std::int32_t ClampToScreen(std::int64_t pixels);
// A size or position in pixels: TextToInt, within ±kMaxScreenPixels.
std::int32_t TextToPixels(std::string_view text);

// Leading and trailing characters of code 32 or less removed. TrimView gives
// a view into the argument, which must outlive it.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);

// The head before the first separator; the text keeps what follows it. No
// separator: the whole text, and the text becomes empty.
std::string CutToken(std::string& text, std::string_view separator);
// The tail after the last separator; the text keeps what precedes it. No
// separator: the whole text, and the text becomes empty.
std::string CutLastToken(std::string& text, std::string_view separator);
// The text before the first separator, or the whole text.
std::string TextBefore(std::string_view text, std::string_view separator);
// The first count characters, removed from the text (all of it when shorter).
std::string CutChars(std::size_t count, std::string& text);
// Position of the last character of the last occurrence of the separator, or 0.
std::size_t LastPos(std::string_view separator, std::string_view text);

// "true"/"1" and "false"/"0" in any case, blanks around ignored; else the default.
bool TextToBool(std::string_view text, bool defaultValue);
// "1" or "0".
std::string BoolToText(bool value);

// A colour: low byte red, then green, then blue (the layout course files use).
using ColorCode = std::uint32_t;
QColor ToQColor(ColorCode color);

// "#RRGGBB", "$BBGGRR" or bare "BBGGRR" hexadecimal digits. Throws
// ConversionError when the text is no hexadecimal number.
ColorCode TextToColor(std::string_view text);
// The first and third pair of six hex digits exchanged; shorter texts unchanged,
// characters after the sixth dropped.
std::string SwapRedBlue(std::string_view digits);

// A font with its colour: a Qt font carries none.
struct FontSpec {
    QFont font;
    ColorCode color = 0;
};
// Applies a font text "face*size*colour*styles" (any field empty, trailing
// fields optional) and yields the same target. Throws ConversionError for a
// malformed size or colour.
FontSpec& ApplyFontText(FontSpec& target, std::string_view text);

// Texts of limit characters or more are cut at the last blank before the limit
// and get "..."; limit 0 keeps the text.
std::string ShortenText(std::string_view text, std::size_t limit);

// Index of the first line from start on that holds the text (lower-cased on
// both sides; with prefix, only at its start), or -1. progress, when given,
// receives index + 1 after each line examined.
int FindInList(const std::vector<std::string>& lines, std::string_view text, int start,
               const std::function<void(int)>& progress, bool prefix);

// Appends the part before the first "=" of every line to target.
void ListNames(const std::vector<std::string>& lines, std::vector<std::string>& target);

bool IsEven(std::int64_t value);

// "state#left#top#width#height", state "1" when maximized.
std::string WindowPlacementText(bool maximized, const QRect& geometry);

// Makes the picture the desktop wallpaper; nothing is reported.
void SetWallpaper(std::string_view picturePath, bool tile);
// Hands a file to the desktop with a verb ("open", "edit"); nothing is reported.
void ShellStart(std::string_view file, std::string_view parameters, std::string_view verb);

// The picture as JPEG bytes at the quality (0 to 100); empty for a null image.
QByteArray BitmapToJpeg(const QImage& image, int quality);

}  // namespace lectern
