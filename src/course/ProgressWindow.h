// The small window that stays on top while a test is generated or graded,
// with a progress bar and a message label from "struct_progress.txt".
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
    void SetPosition(int percent);
    // The main HTML view's loading notification.
    void LoadingProgress(int percent);
    void RepaintMessage();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<DescriptionEngine> engine_;
    QWidget* bar_ = nullptr;
    QWidget* message_ = nullptr;
    QTimer refresh_;
};

}  // namespace lectern
