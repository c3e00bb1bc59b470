/*
 * Turns the boxes, borders, markers and text runs of the layout engine into QPainter calls. Boxes
 * pass through ToQRect, which bounds them, and colours through ToQColor. DrawBorders strokes a
 * uniform rounded border as one path and otherwise has DrawSide paint the four sides from the
 * trapezoids that SideBand cuts. The functions that paint boxes save and restore the painter,
 * while DrawTextRun leaves its font and pen set, because DrawTextLines measures with the font it
 * finds on the painter. Nothing is kept between calls.
 */
#include "controls/html/HtmlDrawing.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

namespace lectern {
namespace {

// One non-zero component is enough, so a corner with only a horizontal radius counts here although
// RoundedRect draws it as a plain corner.
bool HasRadius(const litehtml::border_radiuses& r)
{
    return r.top_left_x || r.top_left_y || r.top_right_x || r.top_right_y || r.bottom_right_x
        || r.bottom_right_y || r.bottom_left_x || r.bottom_left_y;
}

bool Visible(const litehtml::border& side)
{
    return side.width > 0 && side.style != litehtml::border_style_none
        && side.style != litehtml::border_style_hidden && side.color.alpha > 0;
}

// Compares all that decides how a side looks, alpha included; DrawBorders learns from it whether a
// single pen can draw the whole frame.
bool SameSide(const litehtml::border& a, const litehtml::border& b)
{
    return a.width == b.width && a.style == b.style && a.color.red == b.color.red
        && a.color.green == b.color.green && a.color.blue == b.color.blue
        && a.color.alpha == b.color.alpha;
}

enum class Side { Top, Right, Bottom, Left };

// The colour of a side for the three-dimensional styles; the first half of a
// groove or ridge is "outer".
QColor ShadedColor(const litehtml::border& side, Side where, bool outer)
{
    const QColor color = ToQColor(side.color);
    const bool topLeft = where == Side::Top || where == Side::Left;
    bool dark = false;
    switch (side.style) {
    // Inset and outset ignore outer, since DrawSide paints them as one band.
    case litehtml::border_style_inset:
        dark = topLeft;
        break;
    case litehtml::border_style_outset:
        dark = !topLeft;
        break;
    case litehtml::border_style_groove:
        // The outer half of a groove's top side is dark and its inner half light; on the bottom
        // side it is the other way round. A ridge swaps the two.
        dark = outer == topLeft;
        break;
    case litehtml::border_style_ridge:
        dark = outer != topLeft;
        break;
    default:
        return color;
    }
    // Qt divides the brightness by 1.6 or multiplies it by 1.4: a value of 160 becomes 100 when
    // dark, and one of 100 becomes 140 when light.
    return dark ? color.darker(160) : color.lighter(140);
}

// The trapezoid of a side between the outer edge and the edge inset by the
// given fraction of the side widths (0 outer, 1 inner).
QPolygonF SideBand(const QRectF& r, const litehtml::borders& b, Side side, double from, double to)
{
    // Each edge moves in by its own border width, which gives the slanted joints at the corners.
    // With a left border of 10 and a top border of 4, f = 0.5 moves the left edge by 5 and the top
    // edge by 2.
    const auto inset = [&](double f) {
        return QRectF(r.left() + b.left.width * f, r.top() + b.top.width * f,
                      r.width() - (b.left.width + b.right.width) * f,
                      r.height() - (b.top.width + b.bottom.width) * f);
    };
    const QRectF a = inset(from);
    const QRectF c = inset(to);
    // The first two points lie on the edge for from and run along the side; DrawSide takes band[0]
    // and band[1] as the ends of its line, so their order matters.
    switch (side) {
    case Side::Top:
        return QPolygonF({a.topLeft(), a.topRight(), c.topRight(), c.topLeft()});
    case Side::Right:
        return QPolygonF({a.topRight(), a.bottomRight(), c.bottomRight(), c.topRight()});
    case Side::Bottom:
        return QPolygonF({a.bottomLeft(), a.bottomRight(), c.bottomRight(), c.bottomLeft()});
    case Side::Left:
        return QPolygonF({a.topLeft(), a.bottomLeft(), c.bottomLeft(), c.topLeft()});
    }
    return {};
}

// Changes pen and brush without putting them back; DrawBorders saves and restores the painter
// around the four calls.
void DrawSide(QPainter& painter, const QRectF& r, const litehtml::borders& b, Side where,
              const litehtml::border& side)
{
    if (!Visible(side))
        return;
    painter.setPen(Qt::NoPen);
    switch (side.style) {
    case litehtml::border_style_dotted:
    case litehtml::border_style_dashed: {
        // Equal fractions collapse the band to the middle line of the border, which a pen as wide
        // as the side then covers from edge to edge.
        const QPolygonF band = SideBand(r, b, where, 0.5, 0.5);
        QPen pen(ToQColor(side.color), side.width,
                 side.style == litehtml::border_style_dotted ? Qt::DotLine : Qt::DashLine,
                 Qt::FlatCap);
        painter.setPen(pen);
        const bool horizontal = where == Side::Top || where == Side::Bottom;
        // One coordinate of band[0] serves both ends, so the line stays exactly level or upright.
        painter.drawLine(band[0],
                         horizontal ? QPointF(band[1].x(), band[0].y())
                                    : QPointF(band[0].x(), band[1].y()));
        return;
    }
    case litehtml::border_style_double:
        // Below three pixels there is no room for two lines and a gap, so the side leaves the
        // switch and is painted as one band. At a width of 9 each line takes 3 pixels, with 3
        // between them.
        if (side.width >= 3) {
            painter.setBrush(ToQColor(side.color));
            painter.drawPolygon(SideBand(r, b, where, 0.0, 1.0 / 3));
            painter.drawPolygon(SideBand(r, b, where, 2.0 / 3, 1.0));
            return;
        }
        break;
    case litehtml::border_style_groove:
    case litehtml::border_style_ridge:
        painter.setBrush(ShadedColor(side, where, true));
        painter.drawPolygon(SideBand(r, b, where, 0.0, 0.5));
        painter.setBrush(ShadedColor(side, where, false));
        painter.drawPolygon(SideBand(r, b, where, 0.5, 1.0));
        return;
    default:
        break;
    }
    // Whatever has not returned above is one full band; ShadedColor gives the plain colour unless
    // the style is a three-dimensional one.
    painter.setBrush(ShadedColor(side, where, true));
    painter.drawPolygon(SideBand(r, b, where, 0.0, 1.0));
}

}  // namespace

QColor ToQColor(const litehtml::web_color& color)
{
    return QColor(color.red, color.green, color.blue, color.alpha);
}

// The value arrives in 64 bits so that it is clamped before it is narrowed. Two bounded values add
// up to at most 536870912, which an int still holds.
int BoundedPixel(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, -kFarthestPixel, kFarthestPixel));
}

QRect BoundedRect(qint64 x, qint64 y, qint64 width, qint64 height)
{
    return QRect(BoundedPixel(x), BoundedPixel(y), BoundedPixel(width), BoundedPixel(height));
}

QRect ToQRect(const litehtml::position& position)
{
    return BoundedRect(position.x, position.y, position.width, position.height);
}

// Each radius is held between 0 and half the side, so two corners on one side cannot overlap: on a
// box 100 wide a radius of 80 becomes 50.
QPainterPath RoundedRect(const QRectF& r, const litehtml::border_radiuses& radius)
{
    const auto rx = [&](int v) {
        return std::clamp<double>(v, 0, r.width() / 2);
    };
    const auto ry = [&](int v) {
        return std::clamp<double>(v, 0, r.height() / 2);
    };
    QPainterPath path;
    // Clockwise from the top edge; a corner without radius is a plain corner.
    const auto corner = [&](QPointF point, double w, double h, QPointF ellipseOrigin,
                            double start) {
        // An ellipse needs both radii; if either is zero, the path runs straight to the corner
        // point.
        if (w <= 0 || h <= 0)
            path.lineTo(point);
        else
            path.arcTo(QRectF(ellipseOrigin, QSizeF(2 * w, 2 * h)), start, -90);
    };
    const double tlx = rx(radius.top_left_x), tly = ry(radius.top_left_y);
    const double trx = rx(radius.top_right_x), try_ = ry(radius.top_right_y);
    const double brx = rx(radius.bottom_right_x), bry = ry(radius.bottom_right_y);
    const double blx = rx(radius.bottom_left_x), bly = ry(radius.bottom_left_y);
    path.moveTo(r.left() + tlx, r.top());
    // The last argument is the angle where the arc begins, counted anticlockwise from three
    // o'clock as Qt does. The sweep of -90 then goes clockwise, here from the top to the right.
    // arcTo also draws the straight edge that leads up to the arc.
    corner(r.topRight(), trx, try_, QPointF(r.right() - 2 * trx, r.top()), 90);
    corner(r.bottomRight(), brx, bry, QPointF(r.right() - 2 * brx, r.bottom() - 2 * bry), 0);
    corner(r.bottomLeft(), blx, bly, QPointF(r.left(), r.bottom() - 2 * bly), 270);
    corner(r.topLeft(), tlx, tly, QPointF(r.left(), r.top()), 180);
    path.closeSubpath();
    return path;
}

// The colour is filled first and the picture painted over it, all inside a saved painter state
// because the clip and render hints change on the way.
void DrawBackground(QPainter& painter, const litehtml::background_paint& bg, const QImage& picture)
{
    painter.save();
    QRect area = ToQRect(bg.clip_box);
    if (bg.is_root) {
        // The root's background covers the whole canvas.
        area = painter.hasClipping()
            ? painter.clipBoundingRect().toAlignedRect()
            : QRect(QPoint(0, 0),
                    painter.device() ? QSize(painter.device()->width(), painter.device()->height())
                                     : QSize());
    } else if (HasRadius(bg.border_radius)) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The curve follows the border box even where the clip box is smaller. Both clips are
        // intersected with the one already set, so nothing is painted outside the caller's clip.
        painter.setClipPath(RoundedRect(ToQRect(bg.border_box), bg.border_radius),
                            Qt::IntersectClip);
    }
    painter.setClipRect(area, Qt::IntersectClip);
    if (bg.color.alpha > 0)
        painter.fillRect(area, ToQColor(bg.color));

    if (!picture.isNull()) {
        const QSize natural = picture.size();
        // Width and height fall back to the picture's own size separately when the engine gives no
        // positive value.
        const QSize size(bg.image_size.width > 0 ? bg.image_size.width : natural.width(),
                         bg.image_size.height > 0 ? bg.image_size.height : natural.height());
        const QRect tile(bg.position_x, bg.position_y, size.width(), size.height());
        QRect fill = area;
        switch (bg.repeat) {
        case litehtml::background_repeat_no_repeat:
            fill = tile;
            break;
        case litehtml::background_repeat_repeat_x:
            fill = QRect(area.left(), tile.top(), area.width(), tile.height());
            break;
        case litehtml::background_repeat_repeat_y:
            fill = QRect(tile.left(), area.top(), tile.width(), area.height());
            break;
        default:
            break;
        }
        // Limits the fill to the area and shows at the same time whether any part of the picture
        // is visible.
        fill &= area;
        if (!fill.isEmpty() && !size.isEmpty()) {
            if (bg.repeat == litehtml::background_repeat_no_repeat) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                // Draws the whole tile, scaled to its size; the clip set above cuts off what lies
                // outside the area.
                painter.drawImage(tile, picture);
            } else {
                QBrush brush(picture);
                QTransform transform;
                // A texture brush starts at the painter's origin, so it is moved to the tile's
                // corner first. The scale comes second and leaves that offset alone: a picture 20
                // wide shown at 10 gets a factor of 0.5.
                transform.translate(tile.left(), tile.top());
                transform.scale(static_cast<double>(size.width()) / natural.width(),
                                static_cast<double>(size.height()) / natural.height());
                brush.setTransform(transform);
                painter.fillRect(fill, brush);
            }
        }
    }
    painter.restore();
}

void DrawBorders(QPainter& painter, const litehtml::borders& b, const litehtml::position& box)
{
    const QRectF r = ToQRect(box);
    if (r.isEmpty())
        return;
    painter.save();
    const bool uniform =
        SameSide(b.top, b.right) && SameSide(b.top, b.bottom) && SameSide(b.top, b.left);
    // Only these three styles can be stroked as one rounded path. Uneven sides and the other
    // styles go through DrawSide, which draws square corners even when radii are set.
    if (uniform && HasRadius(b.radius) && Visible(b.top)
        && (b.top.style == litehtml::border_style_solid
            || b.top.style == litehtml::border_style_dotted
            || b.top.style == litehtml::border_style_dashed)) {
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen straddles its path, so the path runs half a width inside the box: with a border of
        // 4 it lies 2 pixels in and the stroke covers 0 to 4.
        const double half = b.top.width / 2.0;
        Qt::PenStyle style = Qt::SolidLine;
        if (b.top.style == litehtml::border_style_dotted)
            style = Qt::DotLine;
        else if (b.top.style == litehtml::border_style_dashed)
            style = Qt::DashLine;
        painter.setPen(QPen(ToQColor(b.top.color), b.top.width, style));
        painter.setBrush(Qt::NoBrush);
        litehtml::border_radiuses inner = b.radius;
        litehtml::margins shrink;
        // The margins are whole numbers, so the half is cut down: a border of 3 moves the path in
        // by 1.5 but reduces the radii by 1.
        shrink.left = shrink.right = shrink.top = shrink.bottom = static_cast<int>(half);
        inner -= shrink;
        painter.drawPath(RoundedRect(r.adjusted(half, half, -half, -half), inner));
    } else {
        DrawSide(painter, r, b, Side::Top, b.top);
        DrawSide(painter, r, b, Side::Right, b.right);
        DrawSide(painter, r, b, Side::Bottom, b.bottom);
        DrawSide(painter, r, b, Side::Left, b.left);
    }
    painter.restore();
}

void DrawListMarker(QPainter& painter, const litehtml::list_marker& marker, const QImage& picture)
{
    const QRect box = ToQRect(marker.pos);
    if (box.isEmpty())
        return;
    painter.save();
    // A picture takes the place of the marker whatever its type, stretched to the box.
    if (!picture.isNull()) {
        painter.drawImage(box, picture);
        painter.restore();
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = ToQColor(marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_none:
        break;
    case litehtml::list_style_type_circle:
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards keeps the outline of the 1 pixel pen within the box.
        painter.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case litehtml::list_style_type_square:
        painter.fillRect(box, color);
        break;
    default:
        // Disc, and the numbering systems the engine leaves without a text.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(box);
        break;
    }
    painter.restore();
}

namespace {

// The lines of a run of text drawn with the font without them.
void DrawTextLines(QPainter& painter, const QFont& font, QPoint baseline, int width, const QColor& colour)
{
    if (!font.underline() && !font.overline() && !font.strikeOut())
        return;
    // The painter must already carry the font without lines, which both DrawTextRun functions see
    // to. The device is passed so that the metrics fit its resolution, on a printed page as on the
    // screen.
    const QFontMetricsF metrics(painter.font(), painter.device());
    // A thin line would round to 0 and vanish, hence at least one pixel.
    const int thickness = std::max(1, qRound(metrics.lineWidth()));
    const auto line = [&](qreal offset) {
        painter.fillRect(QRect(baseline.x(), baseline.y() + qRound(offset), width, thickness), colour);
    };
    if (font.underline())
        line(metrics.underlinePos());
    // Qt gives this position and the strike-out position as distances above the baseline, while y
    // grows downwards, hence the minus signs.
    if (font.overline())
        line(-metrics.overlinePos());
    if (font.strikeOut())
        line(-metrics.strikeOutPos());
}

}  // namespace

QFont WithoutLines(QFont font)
{
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    return font;
}

void DrawTextRun(QPainter& painter, const QFont& font, const QString& text, QPoint baseline, int width,
                 const QColor& colour)
{
    painter.setFont(WithoutLines(font));
    painter.setPen(colour);
    painter.drawText(baseline, text);
    DrawTextLines(painter, font, baseline, width, colour);
}

void DrawTextRun(QPainter& painter, const QFont& font, const QTextLayout& shaped, QPoint baseline,
                 int width, const QColor& colour)
{
    painter.setPen(colour);
    // A layout without a line has no text to draw; the decoration below is still painted.
    if (shaped.lineCount() > 0) {
        const QTextLine line = shaped.lineAt(0);
        // Drawing a layout starts from its top rather than its baseline, so the ascent is taken
        // off: a baseline at 100 with an ascent of 12 starts at 88.
        shaped.draw(&painter, QPointF(baseline.x(), baseline.y() - line.ascent()));
    }
    // Set for DrawTextLines, which measures with the painter's font.
    painter.setFont(shaped.font());
    DrawTextLines(painter, font, baseline, width, colour);
}

void DrawFocusRing(QPainter& painter, const QRect& box, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // The 2 pixel pen runs 2 pixels outside the box, so the ring covers 1 to 3 pixels from the
    // edge and leaves a gap of 1.
    painter.drawRoundedRect(QRectF(box).adjusted(-2, -2, 2, 2), 3, 3);
    painter.restore();
}

}  // namespace lectern
