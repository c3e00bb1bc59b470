// The main window: it opens the archive, reads the course options, builds
// itself from "struct_main.txt", and runs the lessons and the test cycle
// through the verbs that the engine hands to it: the start page, generating
// a test under a count-down, grading it, the journal, the reading window and
// the listenings of a sound.
#pragma once

#include "course/CourseOptions.h"
#include "course/Journal.h"
#include "course/ListeningBudget.h"
#include "course/TestGenerator.h"
#include "engine/DescribedWindow.h"
#include "resources/RandomSource.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lectern {

class ProgressWindow;
class HtmlDocument;
class SoundWindow;
class HtmlView;
class Label;
class DescribedMenu;
class DescriptionEngine;
struct EngineContext;

class MainWindow final : public DescribedWindow {
    Q_OBJECT
public:
    // parentProgram is the program that "show_main" hands control back to.
    MainWindow(const EngineContext& context, std::string parentProgram);
    ~MainWindow() override;

    DescriptionEngine& Engine() const { return *engine_; }
    const CourseOptions& Options() const { return options_; }
    ProgressWindow& Progress() const { return *progress_; }
    SoundWindow& Sound() const { return *sound_; }
    HtmlView* Html() const { return html_; }

    bool TestOpen() const { return testOpen_; }
    int PrintMode() const { return printMode_; }
    const GeneratedTest& Test() const { return test_; }

    // The test cycle, as the verbs and hot keys drive it.
    void ShowStartPage();
    // A new test; while a test is open and the pupil has gone to another
    // page, back to that test.
    void GoToTest();
    void GenerateNewTest();
    void GradeTest();
    void ShowJournal();
    void ClearJournal();
    void Read(const std::string& page);
    // One listening of a sound file under the program folder, while the
    // file's budget lasts.
    void Play(const std::string& file);
    // Ctrl+1 to Ctrl+9.
    void GenerateVariant(int variant);
    // Ctrl+O: every control shows its right answer while a test is open.
    void RevealAnswers();
    // One second of the count-down.
    void TimerTick();

    // The verbs of the window's own actions.
    static std::vector<std::string_view> VerbNames();

protected:
    bool event(QEvent* event) override;
    bool HandleOwnKey(int key, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Verb = void (*)(MainWindow& window, const std::string& argument);
    static const std::unordered_map<std::string_view, Verb>& Verbs();

    void OnAction(const ActionRecord& record);
    void Goto(const std::string& argument);
    void ShowTest(const std::string& argument);
    void ShowMain(const std::string& argument);
    void UnknownVerb(const std::string& verb);

    void SetPrintMode(int mode);
    void UpdateJournalButton();
    void StopTimer();
    void ShowTimeLeft();
    // Test and result pages stay in the view's history, the test page with
    // the pupil's answers.
    std::shared_ptr<HtmlDocument> LoadTestPage(const std::string& page);
    // Whether the open test may go: without answers it may; with answers the
    // pupil is asked.
    bool MayLeaveTest();
    void CloseTest();

    // The controls the states show, hide and press; a course that lacks one
    // simply does without it.
    void ShowControl(const char* name, bool shown);
    void EnableButton(const char* name, bool enabled);
    void PressButton(const char* name, bool pressed);
    void ClearTitle();
    void SetTimerShown(bool shown);

    const EngineContext& context_;
    std::string parentProgram_;
    CourseOptions options_;
    Journal journal_;
    std::unique_ptr<DescriptionEngine> engine_;
    HtmlView* html_ = nullptr;
    DescribedMenu* htmlMenu_ = nullptr;
    Label* timerLabel_ = nullptr;
    std::unique_ptr<SoundWindow> sound_;
    ListeningBudget listenings_;
    std::unique_ptr<ProgressWindow> progress_;
    RandomSource random_;
    GeneratedTest test_;
    // The page of the open test, with the answers given so far, whatever
    // page the view shows.
    std::shared_ptr<HtmlDocument> testPage_;
    QTimer timer_{this};
    QElapsedTimer elapsed_;
    bool activated_ = false;
    bool testOpen_ = false;
    int variant_ = 0;
    int printMode_ = 0;
    int secondsLeft_ = 0;
};

}  // namespace lectern
