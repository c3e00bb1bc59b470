/*
 * Keeps a child widget as large as its holder by filtering the holder's resize events, and paints
 * the stored frame centred on each repaint.
 */
#include "controls/VideoSurface.h"

#include <QEvent>
#include <QPainter>

namespace lectern {

VideoSurface::VideoSurface(QWidget& holder) : QWidget(&holder)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(holder.rect());
    lower();
    holder.installEventFilter(this);
}

QRect VideoSurface::FrameRect() const
{
    if (frame_.isNull())
        return {};
    // A 640 x 480 frame in an 800 x 480 surface keeps its size and starts at x = 80.
    const QSize fitted = frame_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

bool VideoSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base filter returns false, so the holder still receives its own resize.
    return QWidget::eventFilter(watched, event);
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    if (frame_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FrameRect(), frame_);
}

void VideoSurface::ShowFrame(const QImage& frame)
{
    frame_ = frame;
    update();
}

}  // namespace lectern
