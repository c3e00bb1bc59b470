// The main window: it opens the archive, reads the course options, builds
// itself from "struct_main.txt", and runs the lessons and the test cycle
// through the verbs that the engine hands to it: the start page, generating
// a test under a count-down, grading it, the journal, the reading window.
#pragma once

#include "course/uGenQuest.h"
#include "course/uJournal.h"
#include "course/uKeepData.h"
#include "engine/skForm.h"
#include "resources/uRandom.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lectern {

class TfrmProgress;
class TSkHtml;
class TSkLabel;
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
    TSkHtml* Html() const { return html_; }

    bool TestOpen() const { return testOpen_; }
    int PrintMode() const { return printMode_; }
    const TGeneratedTest& Test() const { return test_; }

    // The test cycle, as the verbs and hot keys drive it.
    void ShowStartPage();
    void GenerateNewTest();
    void GradeTest();
    void ShowJournal();
    void ClearJournal();
    void Read(const std::string& page);
    // Ctrl+1 to Ctrl+9.
    void GenerateVariant(int variant);
    // Ctrl+O: every control shows its right answer while a test is open.
    void RevealAnswers();
    // One second of the count-down.
    void TimerTick();

protected:
    bool event(QEvent* event) override;
    bool HandleOwnKey(int key, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using TVerb = void (*)(TfrmMain& window, const std::string& argument);
    static const std::unordered_map<std::string_view, TVerb>& Verbs();

    void OnAction(const RHelpAction& record);
    void Goto(const std::string& argument);
    void ShowTest(const std::string& argument);
    void ShowMain(const std::string& argument);
    void UnknownVerb(const std::string& verb);

    void SetPrintMode(int mode);
    void UpdateJournalButton();
    void StopTimer();
    void ShowTimeLeft();
    void LoadTestPage(const std::string& page);
    void LoadingProgress(int percent);

    // The controls the states show, hide and press; a course that lacks one
    // simply does without it.
    void ShowControl(const char* name, bool shown);
    void EnableButton(const char* name, bool enabled);
    void PressButton(const char* name, bool pressed);
    void ClearTitle();
    void SetTimerShown(bool shown);

    const TEngineContext& context_;
    std::string parentProgram_;
    TCourseOptions options_;
    TJournal journal_;
    std::unique_ptr<TSkStract> engine_;
    TSkHtml* html_ = nullptr;
    TSkPopMenu* htmlMenu_ = nullptr;
    TSkLabel* timerLabel_ = nullptr;
    std::unique_ptr<TfrmProgress> progress_;
    RandomSource random_;
    TGeneratedTest test_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    bool activated_ = false;
    bool testOpen_ = false;
    int variant_ = 0;
    int printMode_ = 0;
    int secondsLeft_ = 0;
};

}  // namespace lectern
