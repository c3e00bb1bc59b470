// The main window: it opens the archive, reads the course options, builds
// itself from "struct_main.txt", and receives the verbs that the engine hands
// to the application.
#pragma once

#include "course/uKeepData.h"
#include "engine/skForm.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lectern {

class TfrmProgress;
class TSkPopMenu;
class TSkStract;
struct TEngineContext;

class TfrmMain final : public TSkForm {
    Q_OBJECT
public:
    // parentProgram is the program that "show_main" hands control back to.
    TfrmMain(const TEngineContext& context, std::string parentProgram);
    ~TfrmMain() override;

    TSkStract& Engine() const { return *engine_; }
    const TCourseOptions& Options() const { return options_; }
    TfrmProgress& Progress() const { return *progress_; }

protected:
    bool event(QEvent* event) override;

private:
    using TVerb = void (TfrmMain::*)(const RHelpAction& record, const std::string& argument);
    static const std::unordered_map<std::string_view, TVerb>& Verbs();

    void OnAction(const RHelpAction& record);

    const TEngineContext& context_;
    std::string parentProgram_;
    TCourseOptions options_;
    std::unique_ptr<TSkStract> engine_;
    TSkPopMenu* htmlMenu_ = nullptr;
    TSkControl* timerLabel_ = nullptr;
    std::unique_ptr<TfrmProgress> progress_;
    bool activated_ = false;
};

}  // namespace lectern
