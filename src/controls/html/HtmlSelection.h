// The text of a laid-out page as runs (the engine keeps each word and each
// space as an element of its own) in page order: hit testing for the mouse,
// the selected text as plain text and as HTML, and its highlight.
#pragma once

#include "controls/html/HtmlFonts.h"
#include "controls/html/HtmlLitehtml.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <compare>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lectern {

struct HtmlTextRun {
    const litehtml::element* element = nullptr;
    const litehtml::element* block = nullptr;  // the nearest block around it
    QRect box;                                 // document coordinates
    std::string text;                          // UTF-8
    litehtml::uint_ptr font = 0;
    bool breakBefore = false;  // a <br> comes before it
};

// A place between two characters: run index and byte offset in its text.
struct HtmlTextPosition {
    int run = 0;
    int offset = 0;
    friend auto operator<=>(const HtmlTextPosition&, const HtmlTextPosition&) = default;
};

class HtmlTextLayout {
public:
    explicit HtmlTextLayout(const litehtml::element::ptr& root);

    bool Empty() const { return runs_.empty(); }
    const std::vector<HtmlTextRun>& Runs() const { return runs_; }
    HtmlTextPosition Start() const { return {}; }
    HtmlTextPosition End() const;

    // The place nearest to a point (document coordinates).
    HtmlTextPosition HitTest(QPoint point, HtmlFonts& fonts) const;
    // The word (run) under a point, as a range.
    std::pair<HtmlTextPosition, HtmlTextPosition> WordAt(QPoint point, HtmlFonts& fonts) const;

    // UTF-8 texts of the range [from, to).
    std::string PlainText(HtmlTextPosition from, HtmlTextPosition to) const;
    std::string Html(HtmlTextPosition from, HtmlTextPosition to,
                     const litehtml::element::ptr& root) const;

    // Marks the range on a painter whose document origin lies at origin.
    void Highlight(QPainter& painter, HtmlTextPosition from, HtmlTextPosition to, QPoint origin,
                   const QRect& clip, HtmlFonts& fonts, const QColor& color) const;

private:
    int OffsetAt(const HtmlTextRun& run, int x, HtmlFonts& fonts) const;
    int XOf(const HtmlTextRun& run, int offset, HtmlFonts& fonts) const;
    std::string Part(int index, HtmlTextPosition from, HtmlTextPosition to) const;
    void Serialize(const litehtml::element::ptr& element, HtmlTextPosition from,
                   HtmlTextPosition to, int& lastRun, std::string& out) const;

    std::vector<HtmlTextRun> runs_;
    std::unordered_map<const litehtml::element*, int> index_;
};

}  // namespace lectern
