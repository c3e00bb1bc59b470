// The fonts a page asks for, with the metrics the layout is made with. Text
// widths are cached per font: tables measure every word several times.
#pragma once

#include "controls/html/HtmlLitehtml.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lectern {

struct HtmlFont {
    explicit HtmlFont(const QFont& qfont);
    // A run of text shaped with this font, without its lines (drawn across the
    // run), as the painter would shape it (its device's resolution, its
    // direction); shaped once: a page is painted again and again with the
    // same runs (exposed, scrolled, grabbed). nullptr for a run that a kept
    // shape would not draw as QPainter::drawText does (combining marks, line
    // separators): such a run is drawn from its text.
    const QTextLayout* Shaped(std::string_view utf8, const QPainter& painter) const;

    QFont font;
    QFontMetrics metrics;
    std::unordered_map<std::string, int> widths;

private:
    QFont plain_;
    mutable std::unordered_map<std::string, std::unique_ptr<QTextLayout>> shaped_;
    struct ShapedFor {
        int dpiX = 0;
        int dpiY = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const ShapedFor&) const = default;
    };
    mutable ShapedFor shapedFor_;
};

class HtmlFonts {
public:
    explicit HtmlFonts(std::string defaultFamily) : defaultFamily_(std::move(defaultFamily)) {}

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
    std::unordered_map<litehtml::uint_ptr, std::unique_ptr<HtmlFont>> fonts_;
};

}  // namespace lectern
