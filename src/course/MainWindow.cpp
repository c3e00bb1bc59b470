/*
 * Runs the course: the actions of the described window's controls, two groups of key combinations
 * and a one-second timer move the window between the start page, an open test, its result and the
 * journal. OnAction looks up the verb of an action in a table and calls the matching method. The
 * test in progress lives in testOpen_, testPage_ and test_, which generating, grading, revealing
 * answers and leaving all share. A method that leaves a test on the pupil's request first asks
 * MayLeaveTest and then calls CloseTest, in that order, because the question looks at the answers
 * on the page that CloseTest releases. Grading skips the question, so a run-out clock cannot be
 * refused.
 */
#include "course/MainWindow.h"

#include "controls/HtmlView.h"
#include "controls/Label.h"
#include "controls/SpeedButton.h"
#include "course/PageText.h"
#include "course/ProgressWindow.h"
#include "course/ReadingWindow.h"
#include "course/SoundWindow.h"
#include "course/TestGrader.h"
#include "engine/CommandList.h"
#include "engine/DescribedMenu.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineContext.h"
#include "engine/EngineUtilities.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QEvent>

namespace lectern {


namespace {

// The archive is opened before anything is read; a missing or damaged one
// leaves every read to the loose files.
CourseOptions OpenCourse()
{
    OpenPack(ProgramFilePath("interface.dat"));
    return ReadCourseOptions();
}

}  // namespace

// OpenCourse runs in the initializer list, so the archive is open before the body loads the
// window's description. journal_ is built from options_, and members are initialized in the order
// of their declaration, so options_ must stay declared before journal_.
MainWindow::MainWindow(const EngineContext& context, std::string parentProgram)
    : DescribedWindow(nullptr, "frmMain"),
      context_(context),
      parentProgram_(std::move(parentProgram)),
      options_(OpenCourse()),
      journal_(options_.found ? Journal(options_.record.dirJournal) : Journal())
{
    engine_ = std::make_unique<DescriptionEngine>(*this, "struct_main.txt", context_);
    engine_->LoadDescription();
    if (WantsVisible())
        PlaceBeforeShow();
    // Set after LoadDescription, so OnAction is not reached while the description is still being
    // read.
    engine_->SetAppCallback([this](const ActionRecord& record) { OnAction(record); });
    // A description may have no "html" view; html_ is then null, and each use of it is guarded.
    // The same holds for timerLabel_.
    html_ = engine_->Get<HtmlView>("html");
    if (html_ != nullptr) {
        html_->Renderer().SetNoSelect(true);
        connect(&html_->Renderer(), &HtmlRenderer::loadProgress, this,
                [this](HtmlLoadStage, int percent) {
                    // The start page loads before the constructor makes the progress window, so
                    // this handler can run while progress_ is still null.
                    if (progress_ != nullptr)
                        progress_->SetPosition(percent);
                });
        // A page of the history in the view: the journal is no longer shown.
        connect(&html_->Renderer(), &HtmlRenderer::historyChanged, this,
                [this] { PressButton("but_diary", false); });
    }
    htmlMenu_ = engine_->GetMenu("menu_html");
    timerLabel_ = engine_->Get<Label>("label_timer");
    UpdateJournalButton();
    SetPrintMode(0);
    engine_->CloseSplash();
    sound_ = std::make_unique<SoundWindow>(this, context_);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &MainWindow::TimerTick);
    // The start page switches buttons and uses the view and the timer label, so it comes after the
    // lookups above.
    ShowStartPage();
    progress_ = std::make_unique<ProgressWindow>(this, context_);
}

// The order matters: the timer stops first so that no tick starts grading, the test page goes
// while the engine that owns the view still exists, and the archive is closed after the windows
// and the engine that may read from it.
MainWindow::~MainWindow()
{
    timer_.stop();
    // The test page's pictures call back into the view.
    testPage_.reset();
    progress_.reset();
    engine_.reset();
    sound_.reset();
    ClosePack();
}

bool MainWindow::event(QEvent* event)
{
    // The first activation moves the window up by 11 pixels; the described
    // window then keeps it on the screen.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        // Set before the move, so that an activation arriving during it does not shift the window
        // a second time.
        activated_ = true;
        move(x(), y() - 11);
    }
    return DescribedWindow::event(event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    DescribedWindow::resizeEvent(event);
    if (activated_ && html_ != nullptr)
        html_->update();
}

// Ctrl+1 to Ctrl+9 generate a numbered variant, and Ctrl+O shows the right answers. The mask drops
// other flags, such as the keypad one, while Shift or Alt held along with Ctrl makes the key no
// match. False means that the key was not used here.
bool MainWindow::HandleOwnKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held != Qt::ControlModifier)
        return false;
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        // The digit key codes are consecutive, so Ctrl+3 gives Key_3 - Key_0 = 3.
        GenerateVariant(key - Qt::Key_0);
        return true;
    }
    if (key == Qt::Key_O) {
        RevealAnswers();
        return true;
    }
    return false;
}

// Built once, on the first call. The keys are views of string literals, which live as long as the
// program; a key made from a temporary string would dangle. The handlers capture nothing and get
// the window as a parameter, so one table can serve any window.
const std::unordered_map<std::string_view, MainWindow::Verb>& MainWindow::Verbs()
{
    static const std::unordered_map<std::string_view, Verb> verbs = {
        {"resize_form", [](MainWindow& w, const std::string&) {
             if (w.html_ != nullptr)
                 w.html_->update();
         }},
        {"go_examen", [](MainWindow& w, const std::string&) { w.GoToTest(); }},
        {"test_rep", [](MainWindow& w, const std::string&) { w.GenerateNewTest(); }},
        {"test_examen", [](MainWindow& w, const std::string&) { w.GradeTest(); }},
        {"test_go", [](MainWindow& w, const std::string&) { w.ShowStartPage(); }},
        {"act_instruction", [](MainWindow& w, const std::string&) { w.ShowStartPage(); }},
        {"goto", [](MainWindow& w, const std::string& argument) { w.Goto(argument); }},
        {"show_test", [](MainWindow& w, const std::string& argument) { w.ShowTest(argument); }},
        {"read", [](MainWindow& w, const std::string& page) { w.Read(page); }},
        {"play", [](MainWindow& w, const std::string& file) { w.Play(file); }},
        // Where a media player's track bar was pressed and released: news for
        // a course that listens, nothing for the main window to do.
        {"media_track_down", [](MainWindow&, const std::string&) {}},
        {"media_track_up", [](MainWindow&, const std::string&) {}},
        {"go_diary", [](MainWindow& w, const std::string&) { w.ShowJournal(); }},
        {"clear_diary", [](MainWindow& w, const std::string&) { w.ClearJournal(); }},
        {"show_main", [](MainWindow& w, const std::string& argument) { w.ShowMain(argument); }},
        {"print", [](MainWindow& w, const std::string&) {
             if (w.printMode_ == 2 && w.html_ != nullptr)
                 PreviewPrint(w.context_, w, *w.html_);
         }},
    };
    return verbs;
}

std::vector<std::string_view> MainWindow::VerbNames()
{
    return NamesOf(Verbs());
}

// Takes the first command of the action and its first argument. A verb that is not in the table is
// shown to the user as a message.
void MainWindow::OnAction(const ActionRecord& record)
{
    const CommandList commands(record.action);
    const std::string& verb = commands.Verb(0);
    const std::string argument = ArgumentAt(commands.Arguments(0), 0, context_.askOpenFileName);
    const auto& verbs = Verbs();
    if (const auto it = verbs.find(verb); it != verbs.end()) {
        it->second(*this, argument);
        return;
    }
    UnknownVerb(verb);
}

void MainWindow::UnknownVerb(const std::string& verb)
{
    Messages().Show(ToQString(verb), MessageKind::Information);
}

// The one accepted target is "2", which leads to the start page through ShowTest; any other is
// reported like an unknown verb.
void MainWindow::Goto(const std::string& argument)
{
    if (argument != "2") {
        UnknownVerb("goto");
        return;
    }
    ShowTest(argument);
}

void MainWindow::ShowTest(const std::string&)
{
    engine_->Activate();
    ShowStartPage();
}

void MainWindow::ShowMain(const std::string&)
{
    // Without a parent program there is nobody to hand back to; the window
    // just closes.
    if (!parentProgram_.empty()) {
        // The placement is read here, while the window is still open, and handed to the parent
        // program as its parameter.
        context_.shellStart({parentProgram_, WindowPlacementText(isMaximized(), geometry()), "open", {}});
    }
    close();
    context_.quit();
}

// Mode 0 disables the print button. The "print" verb checks for mode 2 itself, since the action
// could also come from a control other than that button.
void MainWindow::SetPrintMode(int mode)
{
    printMode_ = mode;
    EnableButton("but_print", mode != 0);
}

void MainWindow::UpdateJournalButton()
{
    EnableButton("but_diary", journal_.Exists());
}

// A course's description may leave the control out; the call then does nothing. The same goes for
// the three helpers below.
void MainWindow::ShowControl(const char* name, bool shown)
{
    QuietLookups quiet(*engine_);
    if (DescribedControl* control = engine_->GetControl(name))
        control->SetShown(shown);
}

void MainWindow::EnableButton(const char* name, bool enabled)
{
    QuietLookups quiet(*engine_);
    if (DescribedControl* control = engine_->GetControl(name))
        control->Widget().setEnabled(enabled);
}

void MainWindow::PressButton(const char* name, bool pressed)
{
    QuietLookups quiet(*engine_);
    if (auto* button = engine_->Get<SpeedButton>(name))
        button->SetPressed(pressed);
}

void MainWindow::ClearTitle()
{
    QuietLookups quiet(*engine_);
    if (auto* title = engine_->Get<Label>("label_title")) {
        title->SetShown(false);
        title->SetCaption({});
    }
}

void MainWindow::SetTimerShown(bool shown)
{
    if (timerLabel_ != nullptr)
        timerLabel_->SetShown(shown);
}

void MainWindow::StopTimer()
{
    timer_.stop();
}

// Asks the pupil only when there is something to lose: a test is open, its page exists and at
// least one answer is given. False means stay, and the caller must then change nothing.
bool MainWindow::MayLeaveTest()
{
    if (!testOpen_ || testPage_ == nullptr || !AnyAnswerGiven(testPage_->Form().Controls()))
        return true;
    return Messages().Ask(ToQString("Прервать тест? Ответы, которые вы уже дали, не сохранятся."_cp));
}

// Does not stop the timer; callers do that themselves. A tick that still arrives finds testOpen_
// false, and GradeTest returns at once. Calling this with no test open is harmless, as each step
// checks its own state.
void MainWindow::CloseTest()
{
    // The test button is held down exactly while a test is open.
    if (testOpen_)
        PressButton("but_examen", false);
    testOpen_ = false;
    // Must come before the reset, because the renderer is handed the page itself to forget.
    if (testPage_ != nullptr && html_ != nullptr)
        html_->Renderer().ForgetKept(*testPage_);
    testPage_.reset();
}

// Also serves the "test_go", "act_instruction", "goto" and "show_test" verbs. If the pupil chooses
// to stay in the test, neither the buttons nor the clock are touched.
void MainWindow::ShowStartPage()
{
    if (!MayLeaveTest())
        return;
    CloseTest();
    if (html_ != nullptr)
        html_->Renderer().SetPopupMenu(nullptr);
    StopTimer();
    SetTimerShown(false);
    ClearTitle();
    ShowControl("but_test_go", true);
    ShowControl("but_no_test", false);
    PressButton("but_examen", false);
    PressButton("but_diary", false);
    EnableButton("but_instruction", false);
    ShowControl("but_test_examen", false);
    ShowControl("but_rep_test", false);
    UpdateJournalButton();
    SetPrintMode(2);
    if (html_ != nullptr && !options_.record.beforeTest.empty())
        html_->LoadPage(options_.record.beforeTest);
}

// When the pupil has gone to another page during an open test, this brings the kept test page back
// with its answers. In every other case, including a test page already in view, it makes a new
// test, and MayLeaveTest guards the answers given so far.
void MainWindow::GoToTest()
{
    if (testOpen_ && testPage_ != nullptr && html_ != nullptr && html_->Renderer().Document() != testPage_.get()) {
        html_->Renderer().ShowKept(testPage_);
        html_->SyncScrollBars();
        return;
    }
    GenerateNewTest();
}

void MainWindow::GenerateVariant(int variant)
{
    // Carried to GenerateNewTest through the member, which goes into the request and is set back
    // to 0 once the test is made.
    variant_ = variant;
    GenerateNewTest();
}

void MainWindow::GenerateNewTest()
{
    if (!MayLeaveTest())
        return;
    CloseTest();
    testOpen_ = true;
    PressButton("but_examen", true);
    test_.textFields.Clear();
    progress_->SetPosition(0);
    progress_->ShowProgress();

    StopTimer();
    // A course without a time limit has no count-down.
    const bool limited = options_.timeLimit > 0;
    // The extra second is taken off at once by the direct TimerTick call below: a limit of 20
    // minutes gives 1201, and the clock first shows 1200 seconds. With kMaxTimeLimit the value is
    // 604801, well within 32 bits.
    secondsLeft_ = options_.timeLimit * 60 + 1;
    if (limited)
        TimerTick();
    ClearTitle();
    EnableButton("but_examen", true);
    EnableButton("but_instruction", true);
    ShowControl("but_rep_test", false);
    ShowControl("but_test_go", false);
    SetTimerShown(limited);
    if (html_ != nullptr)
        html_->Renderer().SetNoSelect(true);

    const auto showProgress = [this](int done, int total) {
        // Whole-number percent: 3 of 8 gives 37. A total of 0 counts as finished and avoids a
        // division by zero.
        progress_->SetPosition(total > 0 ? done * 100 / total : 100);
    };
    GenerationRequest request{options_.record, options_.questionFiles, variant_, showProgress};
    test_ = lectern::GenerateTest(request, random_);
    variant_ = 0;
    testPage_ = LoadTestPage(test_.testPage.Join());
    // The count-down starts only after the page is loaded, so the time spent generating is not
    // taken from the pupil.
    if (limited)
        timer_.start();
    // Measures the time used in a course without a limit, where secondsLeft_ never counts down.
    elapsed_.start();
    progress_->HideProgress();
    if (testPage_ != nullptr)
        UncheckRadioButtons(testPage_->Form().Controls());
    ShowControl("but_test_examen", true);
    ShowControl("but_no_test", true);
    if (html_ != nullptr) {
        html_->SetPosition(0);
        html_->SyncScrollBars();
    }
}

// Shows a page that the renderer keeps, and returns it so that its form stays reachable after the
// view moves on; null without a view. Relative names in the page are resolved against the tests'
// base folder.
std::shared_ptr<HtmlDocument> MainWindow::LoadTestPage(const std::string& page)
{
    if (html_ == nullptr)
        return nullptr;
    std::shared_ptr<HtmlDocument> shown = html_->Renderer().LoadKeptText(page, TestBaseFolder(options_.record));
    html_->SetPosition(0);
    html_->SyncScrollBars();
    return shown;
}

// Runs once a second and once directly at the start of a limited test. With a limit of 1 minute
// the direct call shows 60, the next 59 ticks show 59 down to 1, and the 60th grades the test, so
// 0 is never shown.
void MainWindow::TimerTick()
{
    --secondsLeft_;
    if (secondsLeft_ <= 0) {
        GradeTest();
        return;
    }
    ShowTimeLeft();
}

void MainWindow::ShowTimeLeft()
{
    if (timerLabel_ != nullptr)
        timerLabel_->SetFullText(FormatClock(secondsLeft_));
}

// Reached from the "test_examen" verb and from the clock running out. The clock is stopped before
// grading, so secondsLeft_ stays fixed while the time used is worked out.
void MainWindow::GradeTest()
{
    // Only a test the pupil is taking has answers to grade.
    if (!testOpen_)
        return;
    progress_->SetPosition(0);
    progress_->ShowProgress();
    SetTimerShown(false);
    ShowControl("but_test_examen", false);
    ShowControl("but_no_test", false);
    PressButton("but_examen", false);
    StopTimer();

    // A limited test takes its time from the count-down, an unlimited one from elapsed_ in
    // milliseconds: 95400 ms gives 95 seconds.
    const std::int64_t secondsUsed = options_.timeLimit > 0
        ? SecondsUsed(options_.timeLimit, secondsLeft_)
        : elapsed_.elapsed() / 1000;
    const GradeInput input{options_.record, options_.questionFiles.Sum(), secondsUsed, TodayText()};
    // The answers are graded wherever the pupil has gone meanwhile: the test
    // page keeps them.
    GradeResult result;
    // The namespace must be written out, because inside the class the name GradeTest finds the
    // member function instead.
    if (testPage_ != nullptr)
        result = lectern::GradeTest(testPage_->Form().Controls(), test_, input);
    // The returned page is dropped on purpose: testPage_ must go on meaning the graded test until
    // CloseTest releases it.
    LoadTestPage(result.resultPage);
    CloseTest();
    // The result needs no check, since AppendRow reports a failed write to the pupil itself. The
    // first row may create the journal, which is why the journal button is updated afterwards.
    journal_.AppendRow(result.row);

    SetPrintMode(0);
    progress_->HideProgress();
    EnableButton("but_examen", true);
    ShowControl("but_rep_test", true);
    UpdateJournalButton();
}

void MainWindow::RevealAnswers()
{
    if (testOpen_ && testPage_ != nullptr)
        ShowRightAnswers(testPage_->Form().Controls(), test_);
}

// Also works before any row is written, as PageLines then gives the template.
void MainWindow::ShowJournal()
{
    if (!MayLeaveTest())
        return;
    CloseTest();
    StopTimer();
    EnableButton("but_instruction", true);
    if (html_ != nullptr)
        html_->Renderer().SetPopupMenu(htmlMenu_);
    ClearTitle();
    ShowControl("but_no_test", false);
    ShowControl("but_test_examen", false);
    ShowControl("but_rep_test", false);
    ShowControl("but_test_go", false);
    if (html_ != nullptr)
        html_->Renderer().SetNoSelect(true);
    SetTimerShown(false);
    SetPrintMode(2);
    // Loaded before the button is pressed: the historyChanged handler from the constructor
    // releases "but_diary" and could undo an earlier press.
    if (html_ != nullptr)
        html_->LoadPageLines(journal_.PageLines());
    // However the journal was asked for (its button, a key, the menu), its
    // button is down while it is shown.
    PressButton("but_diary", true);
}

// The pupil is asked at most once: CloseTest sets testOpen_ to false, so the same question inside
// ShowJournal passes silently. If clearing fails, the journal reports it and is shown with what it
// still holds.
void MainWindow::ClearJournal()
{
    if (!MayLeaveTest())
        return;
    CloseTest();
    journal_.Clear();
    UpdateJournalButton();
    ShowJournal();
}

void MainWindow::Read(const std::string& page)
{
    ReadingWindow reading(this, context_, page);
    // A headless run loads the page but skips the modal window, which would wait for someone to
    // close it.
    if (reading.Loaded() && !context_.headless)
        reading.Window().ShowModal();
}

void MainWindow::Play(const std::string& file)
{
    // The prompt is modal: nothing else asks for a listening while it shows.
    if (sound_->isVisible())
        return;
    // A file not asked for before starts with 2 listenings. The prompt works on its own count, and
    // what remains when it closes is stored back: if it returns with 1, the next call offers 1,
    // and at 0 only the message appears.
    const int left = listenings_.Left(file);
    if (left == 0) {
        Messages().Show(ToQString("Количество прослушиваний закончилось"_cp), MessageKind::Information);
        return;
    }
    sound_->SetFile(ProgramFolder() + file);
    sound_->SetCount(left);
    sound_->Update();
    sound_->ShowPrompt();
    listenings_.Store(file, sound_->Count());
}

}  // namespace lectern
