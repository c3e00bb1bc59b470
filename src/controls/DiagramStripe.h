// One stripe of a diagram: a bar as long as its value is of the maximum, the
// caption at its left and the number at its right, over a separator line. The
// stripe lays itself out for a size and paints onto any painter (screen or
// print), so it stays sharp at every size.
#pragma once

#include "resources/ValueForms.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

class QPainter;

namespace lectern {

// What a stripe takes from its diagram when it is made.
struct StripeLook {
    QColor background{128, 128, 128};
    QColor bar{255, 0, 0};
    QColor separator{192, 192, 192};
    int separatorHeight = 2;
    int margin = 2;
};

class DiagramStripe {
public:
    // The fonts are the diagram's and are shared by all its stripes.
    DiagramStripe(std::string caption, double value, double maximum, const StripeLook& look,
                  const FontSpec& captionFont, const FontSpec& numberFont);

    const std::string& Caption() const { return caption_; }
    double Value() const { return value_; }
    // Taken at the next layout.
    void SetMaximum(double maximum) { maximum_ = maximum; }

    // Pixels per unit of value, and the areas of the bar, the caption and
    // number, and the separator at the bottom.
    void Layout(int width, int height);
    double Scale() const { return scale_; }
    const QRect& BarArea() const { return bar_; }
    const QRect& TextArea() const { return text_; }
    const QRect& SeparatorArea() const { return separator_; }

    // Paints the stripe with its top-left corner at the painter's origin.
    void Paint(QPainter& painter, QChar decimalPoint) const;

private:
    std::string caption_;
    double value_;
    double maximum_;
    StripeLook look_;
    const FontSpec* captionFont_;
    const FontSpec* numberFont_;
    int width_ = 0;
    int height_ = 0;
    double scale_ = 0;
    QRect bar_;
    QRect text_;
    QRect separator_;
};

// A stripe's number as written in a data file: a decimal number with "." or
// "," before its fraction; anything else (and a number too large for a real)
// counts as 0.
double ParseStripeValue(std::string_view text);
// The shortest general form with up to 15 significant digits: fixed notation
// from 1E-5 up to 15 integer digits, otherwise as mantissa "E" exponent.
QString FormatStripeValue(double value, QChar decimalPoint);

}  // namespace lectern
