// The fonts a page asks for, with the metrics the layout is made with. Text
// widths are cached per font: tables measure every word several times.
#pragma once

#include "controls/html/HtmlLitehtml.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lectern {

// Where a run is shaped for: the device's resolution and the direction.
struct HtmlShapedFor {
    int dpiX = 0;
    int dpiY = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const HtmlShapedFor&) const = default;
};

// Runs are looked up by the text litehtml hands over, without a copy.
struct HtmlRunHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view run) const { return std::hash<std::string_view>{}(run); }
};
template <class Value>
using HtmlRunMap = std::unordered_map<std::string, Value, HtmlRunHash, std::equal_to<>>;

struct HtmlFont {
    // screen: what a run measured is shaped for, as painted on the screen
    // (dpi 0: runs are not shaped when measured).
    HtmlFont(const QFont& qfont, HtmlShapedFor screen);
    // A run of text shaped with this font, without its lines (drawn across the
    // run), as the painter would shape it (its device's resolution, its
    // direction); shaped once: a page is painted again and again with the
    // same runs (exposed, scrolled, grabbed). nullptr for a run that a kept
    // shape would not draw as QPainter::drawText does (combining marks, line
    // separators): such a run is drawn from its text.
    const QTextLayout* Shaped(std::string_view utf8, const QPainter& painter) const;
    // The width of a run, as QFontMetrics::horizontalAdvance gives it. The
    // first runs measured are shaped for the screen and kept: a page is
    // measured before its first screen is painted with the same runs.
    int Width(std::string_view utf8);

    QFont font;
    QFontMetrics metrics;

private:
    const QTextLayout* ShapedOn(std::string_view utf8, QPaintDevice* device,
                                HtmlShapedFor shapedFor) const;

    QFont plain_;
    HtmlShapedFor screen_;
    HtmlRunMap<int> widths_;
    std::size_t shapedWhenMeasured_ = 0;
    mutable HtmlRunMap<std::unique_ptr<QTextLayout>> shaped_;
    mutable HtmlShapedFor shapedFor_;
};

class HtmlFonts {
public:
    explicit HtmlFonts(std::string defaultFamily);

    litehtml::uint_ptr Create(const char* families, int pixelSize, int weight, bool italic,
                              unsigned decoration, litehtml::font_metrics* metrics);
    void Delete(litehtml::uint_ptr font);
    int TextWidth(std::string_view utf8, litehtml::uint_ptr font);
    // The font behind a handle that Create gave, or nullptr.
    const HtmlFont* Find(litehtml::uint_ptr font) const;

    // A CSS font-family list as Qt families; generic names stay generic.
    static QStringList Families(std::string_view list);

private:
    std::string defaultFamily_;
    HtmlShapedFor screen_;
    std::unordered_map<litehtml::uint_ptr, std::unique_ptr<HtmlFont>> fonts_;
};

}  // namespace lectern
