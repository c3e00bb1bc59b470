// The small window that stays on top while a test is generated or graded,
// with a progress bar and a message label from "struct_progress.txt".
#pragma once

#include "engine/skForm.h"

#include <QTimer>

#include <memory>

namespace lectern {

class TSkStract;
struct TEngineContext;

class TfrmProgress final : public TSkForm {
    Q_OBJECT
public:
    TfrmProgress(QWidget* owner, const TEngineContext& context);
    ~TfrmProgress() override;

    void ShowProgress();
    void HideProgress();
    void SetPosition(int percent);
    // The main HTML view's loading notification.
    void LoadingProgress(int percent);
    void RepaintMessage();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<TSkStract> engine_;
    QWidget* bar_ = nullptr;
    QWidget* message_ = nullptr;
    QTimer refresh_;
};

}  // namespace lectern
