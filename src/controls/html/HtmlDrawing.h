// Painting of what the layout engine asks for: backgrounds, borders, list
// markers. Free functions over a QPainter, shared by the screen and printing.
#pragma once

#include "controls/html/HtmlLitehtml.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

namespace lectern {

QColor ToQColor(const litehtml::web_color& color);
QRect ToQRect(const litehtml::position& position);
QPainterPath RoundedRect(const QRectF& rect, const litehtml::border_radiuses& radius);

// picture: the frame of the background picture, or a null image.
void DrawBackground(QPainter& painter, const litehtml::background_paint& background,
                    const QImage& picture);
void DrawBorders(QPainter& painter, const litehtml::borders& borders,
                 const litehtml::position& box);
void DrawListMarker(QPainter& painter, const litehtml::list_marker& marker, const QImage& picture);

}  // namespace lectern
