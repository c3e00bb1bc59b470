#include "course/ProgressWindow.h"

#include "engine/DescriptionEngine.h"

#include <QCloseEvent>
#include <QProgressBar>

namespace lectern {

ProgressWindow::ProgressWindow(QWidget* owner, const EngineContext& context)
    : DescribedWindow(owner, "frmProgress")
{
    AddWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    engine_ = std::make_unique<DescriptionEngine>(*this, "struct_progress.txt", context);
    engine_->LoadDescription();
    // Every action of the window is accepted and does nothing.
    engine_->SetAppCallback([](const ActionRecord&) {});
    {
        QuietLookups quiet(*engine_);
        if (DescribedControl* bar = engine_->GetControl("progress"))
            bar_ = &bar->Widget();
        if (DescribedControl* label = engine_->GetControl("label_massage"))
            message_ = &label->Widget();
    }
    // The message is kept fresh only while the window shows: an idle player
    // wakes for nothing.
    refresh_.setInterval(30);
    connect(&refresh_, &QTimer::timeout, this, &ProgressWindow::RepaintMessage);
}

ProgressWindow::~ProgressWindow()
{
    // The engine was built on a reference to this window, so it goes first, while the other
    // members still exist.
    engine_.reset();
}

void ProgressWindow::ShowProgress()
{
    if (engine_->Context().headless)
        return;
    show();
    PaintNow();
}

void ProgressWindow::HideProgress()
{
    hide();
}

void ProgressWindow::SetPosition(int percent)
{
    if (auto* bar = qobject_cast<QProgressBar*>(bar_))
        bar->setValue(percent);
    PaintNow();
}

void ProgressWindow::PaintNow()
{
    // Painted at once, without running the event loop: no click or timer
    // tick may act half-way through the step the window reports on.
    if (isVisible())
        repaint();
}

void ProgressWindow::RepaintMessage()
{
    if (message_ != nullptr && isVisible())
        message_->repaint();
}

void ProgressWindow::showEvent(QShowEvent* event)
{
    DescribedWindow::showEvent(event);
    refresh_.start();
}

void ProgressWindow::hideEvent(QHideEvent* event)
{
    refresh_.stop();
    DescribedWindow::hideEvent(event);
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    // The main window expects to find this window at every long step.
    event->ignore();
    hide();
}

}  // namespace lectern
