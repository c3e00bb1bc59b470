// Where a media player draws its video: a widget over the whole of the
// control that holds the player, under that control's other children. It
// paints the newest frame scaled to fit, keeping its shape; clicks go
// through to what lies beneath.
#pragma once

#include <QImage>
#include <QWidget>

namespace lectern {

class VideoSurface final : public QWidget {
public:
    explicit VideoSurface(QWidget& holder);

    void ShowFrame(const QImage& frame);
    // The newest frame; null before the first.
    const QImage& Frame() const { return frame_; }
    // Where the frame is drawn within the surface.
    QRect FrameRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
};

}  // namespace lectern
