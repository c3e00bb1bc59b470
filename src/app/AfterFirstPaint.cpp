/*
 * Filters the window's events until its first paint, then queues the task on a zero timer; an
 * invisible window goes straight to the timer.
 */
#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace lectern {

AfterFirstPaint::AfterFirstPaint(QWidget& window, std::function<void()> task)
    : window_(window), task_(std::move(task))
{
    if (window.isVisible())
        window.installEventFilter(this);
    else
        QTimer::singleShot(0, this, [this] { Run(); });
}

AfterFirstPaint::~AfterFirstPaint()
{
    // window_ is used here, so the window must outlive this object.
    window_.removeEventFilter(this);
    Run();
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Paint) {
        window_.removeEventFilter(this);
        // Queued: the paint reaches the screen first.
        QTimer::singleShot(0, this, [this] { Run(); });
    }
    return false;
}

void AfterFirstPaint::Run()
{
    // The task is taken out before it is called, so a later Run finds it empty and does nothing.
    if (task_)
        std::exchange(task_, nullptr)();
}

}  // namespace lectern
