/*
 * Turns a value and its maximum into pixel rectangles, paints these with a caption and a number,
 * and converts such numbers from and to text. Paint draws only what the last Layout stored, so
 * Layout has to run first, and again after SetMaximum. The two conversion functions share no state
 * with the stripe; Paint uses the formatting one for the number.
 */
#include "controls/DiagramStripe.h"

#include "resources/TextCodec.h"

#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace lectern {
namespace {

// Bars end within the stripe or before its start; nothing beyond needs pixels.
constexpr double kMaxBarEnd = 1e9;

QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

DiagramStripe::DiagramStripe(std::string caption, double value, double maximum, const StripeLook& look,
                             const FontSpec& captionFont, const FontSpec& numberFont)
    : caption_(std::move(caption)), value_(value), maximum_(maximum), look_(look),
      captionFont_(&captionFont), numberFont_(&numberFont)
{
}

void DiagramStripe::Layout(int width, int height)
{
    width_ = width;
    height_ = height;
    const int m = look_.margin;
    const int s = look_.separatorHeight;
    // A maximum of 0 has no scale, so 0 stands in for the division. With width 104, margin 2 and
    // maximum 50 the scale is 2, and a value of 50 ends its bar at x = 100.
    scale_ = maximum_ == 0 ? 0 : (width - 2.0 * m) / maximum_;
    double end = scale_ * value_;
    // Casting NaN or a number beyond the range of int is undefined, so NaN becomes 0 and the limit
    // of 1e9 still fits.
    end = std::isnan(end) ? 0 : std::clamp(end, -kMaxBarEnd, kMaxBarEnd);
    // Halves go to the even neighbour, as the rounding of the reals does.
    bar_ = Edges(m, m, static_cast<int>(std::nearbyint(end)), height - m - s);
    text_ = Edges(m + 5, m, width - 2 * m, height - m - s);
    separator_ = Edges(0, height - s, width, height);
}

void DiagramStripe::Paint(QPainter& painter, QChar decimalPoint) const
{
    painter.fillRect(QRect(0, 0, width_, height_), look_.background);
    // The bar starts at the margin, so an end at or left of it, as a negative value gives, makes
    // the rectangle empty.
    if (value_ != 0 && !bar_.isEmpty())
        painter.fillRect(bar_, look_.bar);
    if (!separator_.isEmpty())
        painter.fillRect(separator_, look_.separator);
    if (text_.isEmpty())
        return;
    painter.setFont(captionFont_->font);
    painter.setPen(ToQColor(captionFont_->color));
    painter.drawText(text_, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(caption_));
    painter.setFont(numberFont_->font);
    painter.setPen(ToQColor(numberFont_->color));
    painter.drawText(text_, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     FormatStripeValue(value_, decimalPoint));
}

double ParseStripeValue(std::string_view text)
{
    std::string number = Trim(text);
    std::replace(number.begin(), number.end(), ',', '.');
    // from_chars accepts a minus sign but no plus.
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // The whole text has to be used up: "1,5" gives 1.5 but "1.5 m" gives 0. The check for finite
    // values is needed because from_chars also reads "inf" and "nan".
    if (number.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return 0;
    return value;
}

QString FormatStripeValue(double value, QChar decimalPoint)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Fifteen significant digits as d.dddddddddddddde±x, then trailing zeros go.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string text = buffer;
    const std::size_t e = text.find('e');
    // Skips the character at index 1, the decimal separator, whatever the locale made it.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));
    // The value is not 0, so the first digit is not either and digits never becomes empty.
    digits.erase(digits.find_last_not_of('0') + 1);
    const QString point(decimalPoint);
    QString result = value < 0 ? QStringLiteral("-") : QString();
    if (exponent < -5 || exponent >= 15) {
        result += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            result += point + QString::fromLatin1(digits.substr(1));
        return result + QStringLiteral("E") + QString::number(exponent);
    }
    if (exponent < 0) {
        // 0.00123 has digits "123" and exponent -3, which puts two zeros after the point.
        return result + QStringLiteral("0") + point
               + QString(-exponent - 1, QLatin1Char('0')) + QString::fromLatin1(digits);
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // 1200 has digits "12" and four integer digits, so two zeros are appended; 12.5 goes on to the
    // split below.
    if (digits.size() <= integerDigits)
        return result + QString::fromLatin1(digits) + QString(integerDigits - digits.size(), QLatin1Char('0'));
    return result + QString::fromLatin1(digits.substr(0, integerDigits)) + point
           + QString::fromLatin1(digits.substr(integerDigits));
}

}  // namespace lectern
