/*
 * Stands in for a movie player: Load builds a caption from the file's header and paintEvent draws
 * it on a bordered panel.
 */
#include "controls/flash/MoviePlaceholder.h"

#include "controls/flash/SwfHeader.h"

#include <QPainter>

namespace lectern {

MoviePlaceholder::MoviePlaceholder(QWidget& parent) : QWidget(&parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MoviePlaceholder::Load(const MovieData& movie, bool)
{
    const SwfHeaderResult read = ReadSwfHeader(std::string_view(movie.bytes.constData(), movie.bytes.size()));
    // A header that cannot be read gives 0 frames, and the file name is still shown.
    const int frames = read.header ? read.header->frameCount : 0;
    text_ = QStringLiteral("%1\nФильм Flash, кадров: %2").arg(movie.fileName).arg(frames);
    update();
}

void MoviePlaceholder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(106));
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so without
    // the shrink the right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (text_.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace lectern
