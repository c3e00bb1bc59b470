// Painting of what the layout engine asks for: text runs, backgrounds,
// borders, list markers. Free functions over a QPainter, shared by the screen
// and printing.
#pragma once

#include "controls/html/HtmlLitehtml.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QTextLayout>

namespace lectern {

QColor ToQColor(const litehtml::web_color& color);
// The layout engine's own integers overflow on absurd pages (lengths that
// grow through nested em sizes): a box is taken as reaching at most this far,
// so that rectangle arithmetic on it stays within int.
inline constexpr int kFarthestPixel = 1 << 28;
int BoundedPixel(qint64 value);
QRect BoundedRect(qint64 x, qint64 y, qint64 width, qint64 height);
QRect ToQRect(const litehtml::position& position);
QPainterPath RoundedRect(const QRectF& rect, const litehtml::border_radiuses& radius);

// picture: the frame of the background picture, or a null image.
void DrawBackground(QPainter& painter, const litehtml::background_paint& background,
                    const QImage& picture);
void DrawBorders(QPainter& painter, const litehtml::borders& borders,
                 const litehtml::position& box);
void DrawListMarker(QPainter& painter, const litehtml::list_marker& marker, const QImage& picture);
// The keyboard's focus mark around a box: a solid ring in the colour, a
// little outside the box so that it shows beside what the box holds.
void DrawFocusRing(QPainter& painter, const QRect& box, const QColor& colour);
// The font without its lines: text runs are drawn so, and their lines across
// the run's whole width.
QFont WithoutLines(QFont font);
// A run of text at its baseline. Its underline, overline and line-through
// are drawn across the run's whole width, on whole pixels, so that the runs
// of a line (the words and the spaces between them) join without a seam.
void DrawTextRun(QPainter& painter, const QFont& font, const QString& text, QPoint baseline, int width,
                 const QColor& colour);
// The same for a run shaped beforehand (one line, with the font without its
// lines: HtmlFont::Shaped); font gives the lines.
void DrawTextRun(QPainter& painter, const QFont& font, const QTextLayout& shaped, QPoint baseline,
                 int width, const QColor& colour);

}  // namespace lectern
