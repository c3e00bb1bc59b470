/*
 * Moves the main window between its states: start page, open test, graded result and journal.
 * Verbs from the engine arrive in OnAction and hot keys in HandleOwnKey, and both end in the same
 * state methods, which set the buttons, timer and page for the new state. GenerateNewTest fills
 * test_ and starts the clocks; GradeTest reads the controls of the page still on view against
 * test_, shows the marked page and adds a journal row. testOpen_ tells whether the answers may be
 * revealed, and variant_ carries a chosen variant into one generation only.
 */
#include "course/uMain.h"

#include "controls/skHTML.h"
#include "controls/skLabel.h"
#include "controls/skSpeedButton.h"
#include "course/uCheckAnswers.h"
#include "course/uPageText.h"
#include "course/uProgress.h"
#include "course/uReadWindow.h"
#include "engine/skCommand.h"
#include "engine/skContext.h"
#include "engine/skPopMenu.h"
#include "engine/skUseStract.h"
#include "engine/skUtils.h"
#include "platform/MessageSink.h"
#include "resources/gPack.h"
#include "resources/uCodec.h"
#include "resources/uPaths.h"
#include "resources/uUtils.h"

#include <QApplication>
#include <QEvent>

namespace lectern {


namespace {

// The archive is opened before anything is read; a missing or damaged one
// leaves every read to the loose files.
TCourseOptions OpenCourse()
{
    OpenPack(ProgramFilePath("interface.dat"));
    return ReadCourseOptions();
}

}  // namespace

// The initializers run in the order the members are declared, so options_ must stay declared
// before journal_, which takes its folder from it.
TfrmMain::TfrmMain(const TEngineContext& context, std::string parentProgram)
    : TSkForm(nullptr, "frmMain"),
      context_(context),
      parentProgram_(std::move(parentProgram)),
      options_(OpenCourse()),
      journal_(options_.date.dirJournal)
{
    engine_ = std::make_unique<TSkStract>(*this, "struct_main.txt", context_);
    engine_->LoadStruct();
    engine_->SetAppCallback([this](const RHelpAction& record) { OnAction(record); });
    html_ = engine_->Get<TSkHtml>("html");
    // A course structure may have no "html" control, so html_ can be null and is tested before use
    // throughout.
    if (html_ != nullptr) {
        html_->Renderer().SetNoSelect(true);
        connect(&html_->Renderer(), &HtmlRenderer::loadProgress, this,
                [this](HtmlLoadStage, int percent) { LoadingProgress(percent); });
    }
    htmlMenu_ = engine_->GetPopMenu("menu_html");
    timerLabel_ = engine_->Get<TSkLabel>("label_timer");
    UpdateJournalButton();
    SetPrintMode(0);
    engine_->CloseSplash();
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TfrmMain::TimerTick);
    // Progress signals may arrive while this page loads, before progress_ exists; LoadingProgress
    // tests for that.
    ShowStartPage();
    progress_ = std::make_unique<TfrmProgress>(this, context_);
}

TfrmMain::~TfrmMain()
{
    // The timer stops first so that no tick reaches controls being torn down. The progress window
    // and the engine are released here, not left to the member destructors, so that both are gone
    // before the archive closes.
    timer_.stop();
    progress_.reset();
    engine_.reset();
    ClosePack();
}

bool TfrmMain::event(QEvent* event)
{
    // The shift by 11 pixels happens once, on the first activation. The flag is set before the
    // move, so an activation caused by moving cannot shift the window again.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        move(x(), y() - 11);
    }
    return TSkForm::event(event);
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    TSkForm::resizeEvent(event);
    if (activated_ && html_ != nullptr)
        html_->update();
}

bool TfrmMain::HandleOwnKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifier bits, such as the keypad's, are masked out. What is left must be Ctrl alone,
    // so Ctrl+Shift+1 is not taken.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held != Qt::ControlModifier)
        return false;
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        // The digit keys have consecutive codes, so Key_3 less Key_0 gives variant 3.
        GenerateVariant(key - Qt::Key_0);
        return true;
    }
    if (key == Qt::Key_O) {
        RevealAnswers();
        return true;
    }
    return false;
}

const std::unordered_map<std::string_view, TfrmMain::TVerb>& TfrmMain::Verbs()
{
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program, and the lambdas capture nothing, so they convert to plain function pointers.
    static const std::unordered_map<std::string_view, TVerb> verbs = {
        {"resize_form", [](TfrmMain& w, const std::string&) {
             if (w.html_ != nullptr)
                 w.html_->update();
         }},
        {"go_examen", [](TfrmMain& w, const std::string&) { w.GenerateNewTest(); }},
        {"test_rep", [](TfrmMain& w, const std::string&) { w.GenerateNewTest(); }},
        {"test_examen", [](TfrmMain& w, const std::string&) { w.GradeTest(); }},
        {"test_go", [](TfrmMain& w, const std::string&) { w.ShowStartPage(); }},
        {"act_instruction", [](TfrmMain& w, const std::string&) {
             w.testOpen_ = false;
             w.ShowStartPage();
         }},
        {"goto", [](TfrmMain& w, const std::string& argument) { w.Goto(argument); }},
        {"show_test", [](TfrmMain& w, const std::string& argument) { w.ShowTest(argument); }},
        {"read", [](TfrmMain& w, const std::string& page) { w.Read(page); }},
        {"go_diary", [](TfrmMain& w, const std::string&) { w.ShowJournal(); }},
        {"clear_diary", [](TfrmMain& w, const std::string&) { w.ClearJournal(); }},
        {"show_main", [](TfrmMain& w, const std::string& argument) { w.ShowMain(argument); }},
        {"print", [](TfrmMain& w, const std::string&) {
             // Mode 2 is set by the start page and the journal; in any other mode the verb does
             // nothing, even if it comes from elsewhere than the print button.
             if (w.printMode_ == 2 && w.html_ != nullptr)
                 PreviewPrint(w.context_, w, *w.html_);
         }},
    };
    return verbs;
}

void TfrmMain::OnAction(const RHelpAction& record)
{
    const TSkCommand commands(record.action);
    // Only the first command of the action and its first argument are used here.
    const std::string& verb = commands.Verb(0);
    const std::string argument = ArgumentAt(commands.Arguments(0), 0, context_.askOpenFileName);
    const auto& verbs = Verbs();
    if (const auto it = verbs.find(verb); it != verbs.end()) {
        it->second(*this, argument);
        return;
    }
    UnknownVerb(verb);
}

void TfrmMain::UnknownVerb(const std::string& verb)
{
    Messages().Show(ToQString(verb), MessageKind::Information);
}

void TfrmMain::Goto(const std::string& argument)
{
    // "2" is the only target taken; for others the message shows the verb, not the argument.
    if (argument != "2") {
        UnknownVerb("goto");
        return;
    }
    ShowTest(argument);
}

void TfrmMain::ShowTest(const std::string&)
{
    // The argument is not used: any "show_test" leads to the start page.
    engine_->ActivateStruct();
    ShowStartPage();
}

void TfrmMain::ShowMain(const std::string&)
{
    // Without a parent program there is nobody to hand back to; the window
    // just closes.
    if (!parentProgram_.empty()) {
        context_.shellStart({parentProgram_, WindowPlacementText(isMaximized(), geometry()), "open", {}});
    }
    close();
    context_.quit();
}

void TfrmMain::SetPrintMode(int mode)
{
    // 0 turns printing off and disables the button; any other mode enables it.
    printMode_ = mode;
    EnableButton("but_print", mode != 0);
}

void TfrmMain::UpdateJournalButton()
{
    EnableButton("but_diary", journal_.Exists());
}

void TfrmMain::ShowControl(const char* name, bool shown)
{
    // A named object, so that it stays in force until the lookup below is done; a temporary would
    // end with its own statement.
    TQuietLookups quiet(*engine_);
    if (TSkControl* control = engine_->GetControl(name))
        control->SetShown(shown);
}

void TfrmMain::EnableButton(const char* name, bool enabled)
{
    TQuietLookups quiet(*engine_);
    if (TSkControl* control = engine_->GetControl(name))
        control->Widget().setEnabled(enabled);
}

void TfrmMain::PressButton(const char* name, bool pressed)
{
    TQuietLookups quiet(*engine_);
    if (auto* button = engine_->Get<TSkSpeedButton>(name))
        button->SetPressed(pressed);
}

void TfrmMain::ClearTitle()
{
    TQuietLookups quiet(*engine_);
    if (auto* title = engine_->Get<TSkLabel>("label_title")) {
        title->SetShown(false);
        title->SetCaption({});
    }
}

void TfrmMain::SetTimerShown(bool shown)
{
    if (timerLabel_ != nullptr)
        timerLabel_->SetShown(shown);
}

void TfrmMain::StopTimer()
{
    timer_.stop();
}

void TfrmMain::ShowStartPage()
{
    // Leaving a test this way discards it: nothing is graded and no journal row is written.
    testOpen_ = false;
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
    // Without a "before_test" page the view keeps what it showed last.
    if (html_ != nullptr && !options_.date.beforeTest.empty())
        html_->LoadPage(options_.date.beforeTest);
}

void TfrmMain::GenerateVariant(int variant)
{
    // Kept in a member because GenerateNewTest takes no argument; it puts variant_ back to 0 once
    // the test is generated.
    variant_ = variant;
    GenerateNewTest();
}

void TfrmMain::GenerateNewTest()
{
    testOpen_ = true;
    PressButton("but_examen", true);
    test_.textFields.Clear();
    progress_->SetPosition(0);
    progress_->ShowProgress();
    QApplication::processEvents();
    progress_->RepaintMessage();

    StopTimer();
    // A course without a time limit has no count-down.
    const bool limited = options_.timeLimit > 0;
    // The extra second is used up by the TimerTick call below, which also shows the clock: a limit
    // of 10 minutes gives 601, then 600 on the label. Without a limit the value is 1, and a tick
    // would grade the test at once, so none is made.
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

    TGenRequest request{options_.date, options_.questionFiles, variant_, [this](int done, int total) {
                            // Whole percent, rounded down: 3 of 8 gives 37. A total of 0 counts as
                            // finished, which also avoids dividing by zero.
                            progress_->SetPosition(total > 0 ? done * 100 / total : 100);
                            progress_->RepaintMessage();
                            QApplication::processEvents();
                        }};
    test_ = lectern::GenerateTest(request, random_);
    // Used up, so that the next test started by a verb is not tied to the same variant.
    variant_ = 0;
    LoadTestPage(test_.testPage.Join());
    // Both clocks start only after the page is loaded, so generating takes nothing from the
    // pupil's time. elapsed_ runs for every test but is read only when there is no limit.
    if (limited)
        timer_.start();
    elapsed_.start();
    progress_->HideProgress();
    if (html_ != nullptr)
        UncheckRadioButtons(html_->Renderer().FormControls());
    ShowControl("but_test_examen", true);
    ShowControl("but_no_test", true);
    if (html_ != nullptr) {
        html_->SetPosition(0);
        html_->SyncScrollBars();
    }
}

void TfrmMain::LoadTestPage(const std::string& page)
{
    if (html_ == nullptr)
        return;
    // The base folder comes from the options, since the page is passed as text and has no location
    // of its own.
    html_->Renderer().LoadText(page, TestBaseFolder(options_.date));
    html_->SetPosition(0);
    html_->SyncScrollBars();
}

void TfrmMain::TimerTick()
{
    --secondsLeft_;
    // At zero the test is handed in as it stands. GradeTest stops the timer, so this branch does
    // not repeat each second.
    if (secondsLeft_ <= 0) {
        GradeTest();
        return;
    }
    ShowTimeLeft();
}

void TfrmMain::ShowTimeLeft()
{
    if (timerLabel_ != nullptr)
        timerLabel_->SetFullText(FormatClock(secondsLeft_));
}

void TfrmMain::GradeTest()
{
    testOpen_ = false;
    progress_->SetPosition(0);
    progress_->ShowProgress();
    QApplication::processEvents();
    SetTimerShown(false);
    ShowControl("but_test_examen", false);
    ShowControl("but_no_test", false);
    PressButton("but_examen", false);
    StopTimer();

    // With a limit of 10 minutes and 420 seconds left, 600 - 420 gives 180 seconds. Without a
    // limit the milliseconds since the page was loaded are cut to whole seconds: 90500 gives 90.
    const std::int64_t secondsUsed = options_.timeLimit > 0
        ? SecondsUsed(options_.timeLimit, secondsLeft_)
        : elapsed_.elapsed() / 1000;
    const TGradeInput input{options_.date, options_.questionFiles.Sum(), secondsUsed, TodayText()};
    TGradeResult result;
    // The answers exist only in the controls of the page on view, so grading must come before
    // LoadTestPage replaces that page.
    if (html_ != nullptr)
        result = lectern::GradeTest(html_->Renderer().FormControls(), test_, input);
    LoadTestPage(result.resultPage);
    journal_.AppendRow(result.row);

    SetPrintMode(0);
    progress_->HideProgress();
    EnableButton("but_examen", true);
    ShowControl("but_rep_test", true);
    // Has to follow AppendRow: the first row may be what brings the journal into being, and the
    // button depends on that.
    UpdateJournalButton();
}

void TfrmMain::RevealAnswers()
{
    // Once a test is closed the page on view no longer belongs to it as an open test, so the key
    // then does nothing.
    if (testOpen_ && html_ != nullptr)
        ShowRightAnswers(html_->Renderer().FormControls(), test_);
}

void TfrmMain::ShowJournal()
{
    // Opening the journal ends a running test without grading it; the count-down must stop, or it
    // would later grade whatever page is shown.
    testOpen_ = false;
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
    if (html_ != nullptr)
        html_->LoadPageLines(journal_.PageLines());
}

void TfrmMain::ClearJournal()
{
    journal_.Clear();
    UpdateJournalButton();
    // Loads the journal page afresh, so the view does not keep the rows just cleared.
    ShowJournal();
}

void TfrmMain::Read(const std::string& page)
{
    // The window lives on the stack for this call, which works because ShowModal returns only
    // after it is closed. A page that failed to load is not shown, and a headless run does not
    // wait for a user.
    TReadingWindow reading(this, context_, page);
    if (reading.Loaded() && !context_.headless)
        reading.Window().ShowModal();
}

void TfrmMain::LoadingProgress(int percent)
{
    if (progress_ != nullptr)
        progress_->LoadingProgress(percent);
}

}  // namespace lectern
