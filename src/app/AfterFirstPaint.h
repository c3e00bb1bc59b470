// A start-up task put off until the main window is on the screen: it runs
// once, just after the window's first paint (at once for a window that is not
// shown), or at the latest when this object goes, the player closing first.
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

namespace lectern {

class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> task);
    ~AfterFirstPaint() override;
    AfterFirstPaint(const AfterFirstPaint&) = delete;
    AfterFirstPaint& operator=(const AfterFirstPaint&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run();

    QWidget& window_;
    std::function<void()> task_;
};

}  // namespace lectern
