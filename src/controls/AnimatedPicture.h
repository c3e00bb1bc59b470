// The animated picture of descriptions ("gif"): a GIF read through the archive
// that plays its frames with their delays, over and over, sized to the
// picture, its transparent colour showing the container behind it.
#pragma once

#include "engine/DescribedControl.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

namespace lectern {

class AnimatedPicture final : public QWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "gif";
    static std::vector<std::string_view> KeyNames();
    // Browsers show frames that ask for 10 ms or less this long: such delays
    // were written for players that could not go faster.
    static constexpr int kShortDelayShown = 100;

    AnimatedPicture(DescriptionEngine& engine, QWidget& parent, const std::string& name);
    ~AnimatedPicture() override;

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

    // Plays the GIF of that name in place of the one shown; the same name
    // again does nothing.
    void LoadPicture(const std::string& name);
    const std::string& PictureName() const { return pictureName_; }
    const QImage& Frame() const { return frame_; }
    // Frames shown since the load, the first one included.
    int FramesShown() const { return framesShown_; }
    // How long the frame shown stays; 0 for a picture of one frame.
    int FrameDelay() const { return animated_ ? frameDelay_ : 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class FrameStream;

    void Show(QImage frame, int delay);
    void NextFrame();

    std::string pictureName_;
    std::unique_ptr<FrameStream> stream_;
    QImage frame_;
    int frameDelay_ = 0;
    int framesShown_ = 0;
    bool animated_ = false;
    QTimer timer_;
};

}  // namespace lectern
