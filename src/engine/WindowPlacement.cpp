/*
 * Works out where a window's frame belongs and moves it there. PlaceOnScreen and KeepOnScreen take
 * the work area from WorkAreaOf, pass the frame through FitInside and apply the result with
 * SetFrame; PlaceOnScreen first centres a window that has no place yet. Rectangles here are outer
 * frames, and SetFrame converts them to the client size that Qt resizes.
 */
#include "engine/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace lectern {
namespace {

const QWidget* VisibleOwner(const QWidget& window)
{
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    return owner != nullptr && owner->isVisible() ? owner : nullptr;
}

// The frame in the place given, its window's minimum size giving way where
// the screen is smaller.
void SetFrame(QWidget& window, const QRect& frame)
{
    const QSize decoration = window.frameGeometry().size() - window.size();
    const QSize client = frame.size() - decoration;
    // The minimum is lowered first, because resize() would not go below it.
    window.setMinimumSize(window.minimumSize().boundedTo(client));
    if (client != window.size())
        window.resize(client);
    window.move(frame.topLeft());
}

}  // namespace

QRect FitInside(const QRect& frame, const QRect& area)
{
    if (area.isEmpty())
        return frame;
    // Shrinking comes first: it keeps each upper bound below from falling under its lower one,
    // which std::clamp requires. With a 1920x1040 area at 0,0, a 400x300 frame at 1800,-20 moves
    // to 1520,0.
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.left() + area.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.top() + area.height() - fitted.height()));
    return fitted;
}

QRect CentredOver(const QSize& frame, const QRect& over)
{
    return {over.left() + (over.width() - frame.width()) / 2, over.top() + (over.height() - frame.height()) / 2,
            frame.width(), frame.height()};
}

QRect WorkAreaOf(const QWidget& window)
{
    const QScreen* screen = nullptr;
    if (const QWidget* owner = VisibleOwner(window))
        screen = owner->screen();
    if (screen == nullptr)
        screen = QGuiApplication::screenAt(window.frameGeometry().center());
    // screenAt gives null when the frame's centre lies on no screen.
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void PlaceOnScreen(QWidget& window, bool placed)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = WorkAreaOf(window);
    QRect frame = window.frameGeometry();
    if (!placed) {
        const QWidget* owner = VisibleOwner(window);
        frame = CentredOver(frame.size(), owner != nullptr ? owner->frameGeometry() : area);
    }
    SetFrame(window, FitInside(frame, area));
}

void KeepOnScreen(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect frame = window.frameGeometry();
    const QRect fitted = FitInside(frame, WorkAreaOf(window));
    // A frame that already fits is left alone, so its minimum size is not touched either.
    if (fitted != frame)
        SetFrame(window, fitted);
}

}  // namespace lectern
