/*
 * Builds a small tool window from its description and keeps two of its widgets at hand, either of
 * which may be missing. A loading report moves the bar, repaints the label at once and lets
 * pending events run, while a timer repaints the label whenever the event loop turns. Closing only
 * hides the window, so the same object can be shown again.
 */
#include "course/ProgressWindow.h"

#include "engine/DescriptionEngine.h"

#include <QApplication>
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
    refresh_.setInterval(30);
    connect(&refresh_, &QTimer::timeout, this, &ProgressWindow::RepaintMessage);
    refresh_.start();
}

ProgressWindow::~ProgressWindow()
{
    // The engine was built on a reference to this window, so it goes first, while the other
    // members still exist.
    engine_.reset();
}

void ProgressWindow::ShowProgress()
{
    if (!engine_->Context().headless)
        show();
}

void ProgressWindow::HideProgress()
{
    hide();
}

void ProgressWindow::SetPosition(int percent)
{
    // The cast yields null for a missing control and for a widget of another type; the position is
    // then dropped.
    if (auto* bar = qobject_cast<QProgressBar*>(bar_))
        bar->setValue(percent);
}

void ProgressWindow::LoadingProgress(int percent)
{
    SetPosition(percent);
    RepaintMessage();
    // Handlers of other events run inside this call, so a caller's state may have changed when it
    // returns.
    QApplication::processEvents();
}

void ProgressWindow::RepaintMessage()
{
    if (message_ != nullptr && isVisible())
        message_->repaint();
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    // The main window expects to find this window at every long step.
    event->ignore();
    hide();
}

}  // namespace lectern
