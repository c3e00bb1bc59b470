/*
 * Shows the progress of a long step in a small tool window built from a description. The bar and
 * the label are looked up once, at construction, and the methods that use them check first, since
 * either may be absent. A timer and LoadingProgress both redraw the label.
 */
#include "course/uProgress.h"

#include "engine/skUseStract.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>

namespace lectern {

TfrmProgress::TfrmProgress(QWidget* owner, const TEngineContext& context)
    : TSkForm(owner, "frmProgress")
{
    AddWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    engine_ = std::make_unique<TSkStract>(*this, "struct_progress.txt", context);
    engine_->LoadStruct();
    // Every action of the window is accepted and does nothing.
    engine_->SetAppCallback([](const RHelpAction&) {});
    {
        TQuietLookups quiet(*engine_);
        if (TSkControl* bar = engine_->GetControl("progress"))
            bar_ = &bar->Widget();
        if (TSkControl* label = engine_->GetControl("label_massage"))
            message_ = &label->Widget();
    }
    refresh_.setInterval(30);
    connect(&refresh_, &QTimer::timeout, this, &TfrmProgress::RepaintMessage);
    refresh_.start();
}

TfrmProgress::~TfrmProgress()
{
    // Released while the window still exists, because the engine was given a reference to it.
    engine_.reset();
}

void TfrmProgress::ShowProgress()
{
    if (!engine_->Context().headless)
        show();
}

void TfrmProgress::HideProgress()
{
    hide();
}

void TfrmProgress::SetPosition(int percent)
{
    // The cast gives null for a missing bar and for a control of another type; the percentage is
    // then dropped.
    if (auto* bar = qobject_cast<QProgressBar*>(bar_))
        bar->setValue(percent);
}

void TfrmProgress::LoadingProgress(int percent)
{
    SetPosition(percent);
    RepaintMessage();
    // Runs waiting events, so other handlers of the program can run before this call returns.
    QApplication::processEvents();
}

void TfrmProgress::RepaintMessage()
{
    if (message_ != nullptr && isVisible())
        message_->repaint();
}

void TfrmProgress::closeEvent(QCloseEvent* event)
{
    // The main window expects to find this window at every long step.
    event->ignore();
    hide();
}

}  // namespace lectern
