// The small window that stays on top while a test is generated or graded,
// with a progress bar and a message label from "struct_progress.txt". It
// paints itself directly at each step, never through the event loop.
#pragma once

#include "engine/DescribedWindow.h"

#include <QTimer>

#include <memory>

namespace lectern {

class DescriptionEngine;
struct EngineContext;

class ProgressWindow final : public DescribedWindow {
    Q_OBJECT
public:
    ProgressWindow(QWidget* owner, const EngineContext& context);
    ~ProgressWindow() override;

    void ShowProgress();
    void HideProgress();
    // The bar's position, painted at once while the window shows.
    void SetPosition(int percent);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PaintNow();
    void RepaintMessage();

    std::unique_ptr<DescriptionEngine> engine_;
    QWidget* bar_ = nullptr;
    QWidget* message_ = nullptr;
    QTimer refresh_{this};
};

}  // namespace lectern
