// The splash window a description may show while its window is built: a
// picture from the disk, optionally with a progress bar that advances each
// time an object takes its keys.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <string_view>

class QProgressBar;

namespace lectern {

class SplashWindow final : public QWidget {
public:
    // text: picture "*" step "*" left "*" top "*" width "*" height.
    explicit SplashWindow(std::string_view text);

    QProgressBar* Bar() const { return bar_; }
    int Step() const { return step_; }
    // Moves the bar on by its step; past 100 it starts again at the step.
    void Advance();
    void MoveToEnd();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QProgressBar* bar_ = nullptr;
    int step_ = 1;
};

}  // namespace lectern
