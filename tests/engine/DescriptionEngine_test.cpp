#include "engine/DescriptionEngine.h"

#include "engine/DescribedMenu.h"
#include "engine/DescribedWindow.h"
#include "engine/DockingHost.h"
#include "engine/HotKeyTable.h"
#include "EngineTestControls.h"
#include "platform/SettingsStore.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace lectern::test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

class EngineTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so counts and requests recorded by the desktop
    // start afresh every time.
    TestContext context{RegisterRecordingControls};

    std::unique_ptr<TestWindow> Build(const std::string& text, Files more = {})
    {
        // The name given here is the one that heads the expected error texts, so renaming it
        // breaks those comparisons.
        Files files{{"struct_test.txt", text}};
        files.insert(files.end(), more.begin(), more.end());
        return std::make_unique<TestWindow>(context, files);
    }
};

// Gives null both for a name that is not found and for a control of another class. The lookup is
// quiet, so searching adds nothing to the messages a test compares afterwards.
RecordingControl* Find(TestWindow& window, const char* name)
{
    QuietLookups quiet(window.Engine());
    return dynamic_cast<RecordingControl*>(window.Engine().GetControl(name));
}

TEST_F(EngineTest, MissingDescriptionReportsTheFileAndNoData)
{
    TempFolder folder;
    MessageRecorder messages;
    ScopedCourse course(folder.Path());
    DialogWindow window(nullptr);
    // The engine is made by hand because Build would supply the very file that has to be missing
    // here.
    DescriptionEngine engine(window, "struct_none.txt", context.Get());
    engine.LoadDescription();
    EXPECT_EQ(messages.Utf8(), (std::vector<std::string>{
                                   "Не найден файл \r\nstruct_none.txt",
                                   "Нету данных в struct_none.txt. Это безусловно End..."}));
    EXPECT_TRUE(engine.AllControls().empty());
}

// Both children stand before their panel in the text, so they have to wait for it. The panel is
// therefore built first, and the children follow in the order of the text. The form section is not
// counted among the three controls.
TEST_F(EngineTest, ChildrenAreBuiltInsideTheirContainerWhereverTheyStand)
{
    auto window = Build(R"(
[child]
type=item
master=panel
[second]
type=item
master=panel
[panel]
type=box
[form]
type=form
caption=Окно
)");
    RecordingControl* panel = Find(*window, "panel");
    RecordingControl* child = Find(*window, "child");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parentWidget(), panel);
    ASSERT_EQ(window->Engine().AllControls().size(), 3u);
    EXPECT_EQ(window->Engine().AllControls()[1]->Name(), "child");
    EXPECT_EQ(window->Engine().AllControls()[2]->Name(), "second");
    EXPECT_EQ(window->Window().windowTitle(), QStringLiteral("Окно"));
    EXPECT_TRUE(window->Messages().Texts().empty());
}

// The item stands between the two form sections, yet its parent is the page at index 0, which is
// also the current one.
TEST_F(EngineTest, TwoFormSectionsMakeTwoPagesAndControlsSitOnTheFirst)
{
    auto window = Build("[a]\ntype=form\n[x]\ntype=item\n[b]\ntype=form\n");
    PageContainer* pages = window->Window().Pages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->CurrentIndex(), 0);
    EXPECT_EQ(Find(*window, "x")->parentWidget(), &pages->CurrentPage());
}

// The type `none` builds nothing and is not reported, while `gizmo` gives a message. Only `ok`
// counts as a control.
TEST_F(EngineTest, TypeWordsThatNoControlHasAreReportedAndLoadingGoesOn)
{
    auto window = Build("[f]\ntype=form\n[odd]\ntype=gizmo\n[nothing]\ntype=none\n[ok]\ntype=item\n");
    EXPECT_EQ(window->Messages().Utf8(),
              std::vector<std::string>{"struct_test.txt\r\nMakeObject. Объект odd имеет неизвестный тип gizmo"});
    EXPECT_NE(Find(*window, "ok"), nullptr);
    EXPECT_EQ(window->Engine().AllControls().size(), 1u);
}

// Three objects stay unbuilt for different reasons: `lost` names no section, `under` names an item
// that is not a container, and `inside` names a section whose type is unknown. Only `lost` appears
// in the container message, which comes after the type error. The one control left is `leaf`.
TEST_F(EngineTest, ObjectsWhoseContainerNamesNoSectionAreReported)
{
    auto window = Build("[f]\ntype=form\n[lost]\ntype=item\nmaster=nowhere\n[leaf]\ntype=item\n"
                        "[under]\ntype=item\nmaster=leaf\n[typo]\ntype=boks\n[inside]\ntype=item\nmaster=typo\n");
    EXPECT_EQ(window->Messages().Utf8(),
              (std::vector<std::string>{"struct_test.txt\r\nMakeObject. Объект typo имеет неизвестный тип boks",
                                        "struct_test.txt\r\nLoadStruct. Не найден контейнер (master) объектов: lost"}));
    EXPECT_EQ(window->Engine().AllControls().size(), 1u);
}

// Width and anchor are common keys, so going from last to first sets the width to 50 and then lets
// the anchor stretch it to 500 - 10 - 10 = 480. In the other order the panel would end up 50 wide.
// The recorded keys, in contrast, keep the order of the text.
TEST_F(EngineTest, CommonKeysGoLastToFirstAndTypeKeysFirstToLast)
{
    auto window = Build("[f]\ntype=form\nwidth=500\nheight=300\n[p]\ntype=box\nanchor=10 * 10 *\nwidth=50\nb=2\na=1\n");
    RecordingControl* panel = Find(*window, "p");
    // The width line comes last, so it is applied before the anchor stretches the control.
    EXPECT_EQ(panel->width(), 480);
    EXPECT_EQ(panel->keys, (std::vector<std::string>{"type=box", "anchor=10 * 10 *", "width=50", "b=2", "a=1"}));
}

TEST_F(EngineTest, AMalformedNumberIsReportedAndTheOtherKeysStillApply)
{
    auto window = Build("[f]\ntype=form\n[p]\ntype=item\nleft=abc\ntop=7\n");
    EXPECT_EQ(Find(*window, "p")->y(), 7);
    // Has to be an ASSERT, since the next line reads the first message.
    ASSERT_EQ(window->Messages().Texts().size(), 1u);
    EXPECT_NE(window->Messages().Utf8()[0].find("SetProperty. Объект p, ключ left"), std::string::npos);
}

// Notes where the engine stood when each message came.
class PlaceRecorder final : public MessageSink {
public:
    explicit PlaceRecorder(const DescriptionEngine& engine) : engine_(engine) {}
    void Show(const QString&, MessageKind) override
    {
        places.push_back(engine_.Building().section + "/" + engine_.Building().key);
    }
    bool Ask(const QString&) override { return false; }
    std::vector<std::string> places;

private:
    const DescriptionEngine& engine_;
};

// The expected order shows the stages of loading. The form's keys come first, then the menu,
// although it stands after `odd` and `p`, then the controls. Objects still without a container are
// reported next, and the form's action runs last. The menu's message belongs to no single key, so
// its key is empty.
TEST_F(EngineTest, EveryMessageOfTheBuildKnowsTheSectionAndKeyItCameFrom)
{
    TempFolder folder;
    folder.Write("struct_test.txt", "[f]\ntype=form\ncolor=zz\naction=test*a*b\n[odd]\ntype=gizmo\n"
                                    "[p]\ntype=item\nleft=abc\n[m]\ntype=pop_menu\n"
                                    "[lost]\ntype=item\nmaster=nowhere\n");
    ScopedCourse course(folder.Path());
    DialogWindow window(nullptr);
    DescriptionEngine engine(window, "struct_test.txt", context.Get());
    PlaceRecorder places(engine);
    {
        // Covers the loading alone. The recorder needs a finished engine to refer to, so it can be
        // made only after the engine and before this scope.
        ScopedMessageSink scoped(places);
        engine.LoadDescription();
    }
    EXPECT_EQ(places.places,
              (std::vector<std::string>{"f/color", "m/", "odd/type", "p/left", "lost/master", "f/action"}));
    // The position must be cleared after loading, or later messages would seem to come from the
    // last section built.
    EXPECT_EQ(engine.Building().section, "");
    EXPECT_EQ(engine.Building().key, "");
}

TEST_F(EngineTest, LookupsIgnoreLetterCaseAndCanBeQuiet)
{
    auto window = Build("[f]\ntype=form\n[Panel_One]\ntype=item\n");
    DescriptionEngine& engine = window->Engine();
    EXPECT_NE(engine.GetControl("panel_ONE"), nullptr);
    {
        // Silence lasts only as long as this object: the same lookup after the scope does report
        // the missing control.
        QuietLookups quiet(engine);
        EXPECT_EQ(engine.GetComponent("missing", "item"), nullptr);
    }
    EXPECT_TRUE(window->Messages().Texts().empty());
    EXPECT_EQ(engine.GetComponent("missing", "item"), nullptr);
    EXPECT_EQ(window->Messages().Utf8(),
              std::vector<std::string>{"struct_test.txt\r\nGetComponent. Не найден контрол: missing"});
}

// Among controls docked to the same edge the text order decides, so top1 lies above top2. The left
// one stands before top2 but still gets only what the top and bottom controls leave: it starts at
// 20 + 30 = 50 and is 300 - 50 - 10 = 240 high. The client control takes the remaining 400 - 50 =
// 350 in width.
TEST_F(EngineTest, DockingFollowsTheOrderOfBuilding)
{
    auto window = Build(R"([f]
type=form
width=400
height=300
[top1]
type=item
align=top
height=20
[left1]
type=item
align=left
width=50
[top2]
type=item
align=top
height=30
[rest]
type=item
align=client
[bottom1]
type=item
align=bottom
height=10
)");
    EXPECT_EQ(Find(*window, "top1")->geometry(), QRect(0, 0, 400, 20));
    EXPECT_EQ(Find(*window, "top2")->geometry(), QRect(0, 20, 400, 30));
    EXPECT_EQ(Find(*window, "bottom1")->geometry(), QRect(0, 290, 400, 10));
    EXPECT_EQ(Find(*window, "left1")->geometry(), QRect(0, 50, 50, 240));
    EXPECT_EQ(Find(*window, "rest")->geometry(), QRect(50, 50, 350, 240));
    // Qt holds back the resize event of a hidden widget until it is shown, so the window is shown
    // before its size changes.
    window->Window().show();
    window->Window().resize(500, 300);
    EXPECT_EQ(Find(*window, "rest")->geometry(), QRect(50, 50, 450, 240));
}

// The four parts are the distances to the left, top, right and bottom edges, and a star leaves an
// edge free. In a 500 by 300 window `* * 20 *` puts a control 100 wide at 500 - 20 - 100 = 380,
// and `* * * 10` puts one 40 high at 300 - 10 - 40 = 250. With only the bottom edge given, the
// control is also marked as centred, while its x is still 7 here.
TEST_F(EngineTest, AnchorTextsPlaceAndAnchorControls)
{
    struct Case {
        const char* anchor;
        QRect expected;
        AnchorEdges anchors;
        bool centred;
    };
    const Case cases[] = {
        {"10 * 10 *", QRect(10, 5, 480, 40), {true, false, true, false}, false},
        {"* * 20 *", QRect(380, 5, 100, 40), {false, false, true, false}, false},
        {"5 6 * *", QRect(5, 6, 100, 40), {true, true, false, false}, false},
        {"* * * 10", QRect(7, 250, 100, 40), {false, false, false, true}, true},
    };
    for (const Case& c : cases) {
        // Left and top are written after the anchor and so are applied before it. That lets `5 6 *
        // *` replace 7 and 5, while a starred edge keeps them.
        auto window = Build(std::string("[f]\ntype=form\nwidth=500\nheight=300\n[p]\ntype=item\nanchor=") + c.anchor
                            + "\nleft=7\ntop=5\n");
        RecordingControl* control = Find(*window, "p");
        EXPECT_EQ(control->geometry(), c.expected) << c.anchor;
        EXPECT_EQ(control->Anchors(), c.anchors) << c.anchor;
        EXPECT_EQ(control->centredHorizontally, c.centred) << c.anchor;
    }
}

// The window grows by 100. The control held only on the right moves, to 600 - 20 - 100 = 480; the
// one held on both sides stretches, to 600 - 10 - 10 = 580.
TEST_F(EngineTest, AnchoredControlsKeepTheirDistancesWhenTheWindowGrows)
{
    auto window = Build("[f]\ntype=form\nwidth=500\nheight=300\n[r]\ntype=item\nanchor=* * 20 *\n[s]\ntype=item\nanchor=10 * 10 *\n");
    window->Window().show();
    window->Window().resize(600, 300);
    EXPECT_EQ(Find(*window, "r")->x(), 480);
    EXPECT_EQ(Find(*window, "s")->width(), 580);
}

class DispatchTest : public EngineTest {
protected:
    // As a member of the derived fixture it is built after the context it uses and destroyed
    // before it.
    std::unique_ptr<TestWindow> window = Build(R"([f]
type=form
[panel1]
type=box
[ok]
type=item
action=test*clicked*ok
)");
    std::vector<std::string> handed;

    void SetUp() override
    {
        window->Engine().SetAppCallback([this](const ActionRecord& record) { handed.push_back(record.action); });
    }
};

// A command that fails does not end the list: after the missing control is reported, the `test`
// command still shows its message.
TEST_F(DispatchTest, EngineVerbsRunInOrder)
{
    window->Engine().RunAction("visible*panel1*false//click_but*missing//test*a*b");
    EXPECT_TRUE(Find(*window, "panel1")->isHidden());
    EXPECT_EQ(window->Messages().Utf8(),
              (std::vector<std::string>{"struct_test.txt\r\nGetComponent. Не найден контрол: missing", "a*b"}));
}

// The handed command is rebuilt, which turns `x**y` into `x*y`, and the raw rest is appended to
// it. From there on the engine runs nothing itself, so `test*1*2` leaves no message. The command
// before the unknown verb has already taken effect.
TEST_F(DispatchTest, TheFirstUnknownVerbGoesToTheApplicationWithTheRestUnparsed)
{
    window->Engine().RunAction("visible*panel1*0//go_examen*x**y//form_mini//test*1*2");
    EXPECT_EQ(handed, std::vector<std::string>{"go_examen*x*y//form_mini//test*1*2"});
    EXPECT_TRUE(window->Messages().Texts().empty());
    EXPECT_TRUE(Find(*window, "panel1")->isHidden());
}

// Unlike an unknown verb, `nil` does not stop the engine, which goes on to the next command.
TEST_F(DispatchTest, NilIsNeverHandedOver)
{
    window->Engine().RunAction("nil//test*x*y");
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(window->Messages().Utf8(), std::vector<std::string>{"x*y"});
}

// Without a result the program quits and the remaining commands are dropped. With one, here 3, it
// is stored as the modal result and the list runs on.
TEST_F(DispatchTest, FormCloseWithoutResultEndsTheProgramAndDropsTheRest)
{
    window->Engine().RunAction("form_close//test*a*b");
    EXPECT_EQ(context.Desktop().quits, 1);
    EXPECT_TRUE(window->Messages().Texts().empty());
    window->Engine().RunAction("form_close*3//test*a*b");
    EXPECT_EQ(window->Window().ModalResult(), 3);
    EXPECT_EQ(window->Messages().Utf8(), std::vector<std::string>{"a*b"});
}

// The engine asks for a file once, with the extension turned into the lower-case filter `*.htm`,
// but hands over the original text instead of the chosen path. The application therefore has to
// resolve the argument itself.
TEST_F(DispatchTest, AFileChoiceArgumentIsAskedAgainByTheApplication)
{
    context.Desktop().chosenFiles = {"/first.htm", "/second.htm"};
    window->Engine().RunAction("open_page*Open_File(.HTM)");
    EXPECT_EQ(context.Desktop().askedFilters, std::vector<std::string>{"*.htm"});
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], "open_page*Open_File(.HTM)");
}

TEST_F(DispatchTest, ControlClickDispatchesTheControlsAction)
{
    window->Engine().ControlClick(*Find(*window, "ok"));
    EXPECT_EQ(window->Messages().Utf8(), std::vector<std::string>{"clicked*ok"});
}

// The course path is put before the file name, and the working folder is that of the file, with
// its closing backslash. The first argument after the file becomes the parameters; a further one
// is not passed on.
TEST_F(DispatchTest, RunStartsTheFileFromTheCourseFolder)
{
    window->Engine().RunAction("run*tools\\calc.sh*-x*ignored");
    ASSERT_EQ(context.Desktop().shell.size(), 1u);
    const ShellRequest& request = context.Desktop().shell[0];
    EXPECT_EQ(request.file, window->Folder().Path() + "tools\\calc.sh");
    EXPECT_EQ(request.parameters, "-x");
    EXPECT_EQ(request.verb, "open");
    EXPECT_EQ(request.folder, window->Folder().Path() + "tools\\");
}

// A topic set by `help_id` serves the `help` command that names none. A topic given in the command
// itself takes precedence, as `other` does here.
TEST_F(DispatchTest, HelpUsesTheRememberedTopic)
{
    window->Engine().RunAction("help_id*intro//help*help\\course.html//help*a.html*other");
    EXPECT_EQ(context.Desktop().help,
              (std::vector<std::pair<std::string, std::string>>{
                  {window->Folder().Path() + "help\\course.html", "intro"},
                  {window->Folder().Path() + "a.html", "other"}}));
}

// When two keys share a combination the first one wins, so `two*2` never appears. Modifiers must
// match exactly: Shift+F2 does not run the action of F2.
TEST_F(EngineTest, HotKeysOfAHotKeySectionRunTheirActions)
{
    auto window = Build("[f]\ntype=form\n[keys]\ntype=hot_key\nk1=Ctrl+F5*test*one*1\nk2=Ctrl+F5*test*two*2\nk3=F2*test*f2*x\n");
    window->Window().HandleKey(Qt::Key_F5, Qt::ControlModifier);
    window->Window().HandleKey(Qt::Key_F2, Qt::NoModifier);
    window->Window().HandleKey(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(window->Messages().Utf8(), (std::vector<std::string>{"one*1", "f2*x"}));
}

TEST_F(EngineTest, ResizingRaisesResizeFormWhenAsked)
{
    auto window = Build("[f]\ntype=form\naction_resize=1\nwidth=300\nheight=200\n");
    std::vector<std::string> handed;
    // Set after Build, so the list holds only what the direct call below raises and nothing from
    // the building itself.
    window->Engine().SetAppCallback([&](const ActionRecord& record) { handed.push_back(record.action); });
    window->Engine().WindowResized(800, 600);
    EXPECT_EQ(handed, std::vector<std::string>{"resize_form*800*600"});
}

// The position is written when the first window is destroyed at the end of the inner scope. The
// stored text puts top before left, hence `20;10` for a window at x 10, y 20. The second window
// shows that stored values win over the left, top, width and height keys of the description.
TEST_F(EngineTest, ThePositionIsKeptUnderTheRegistryPath)
{
    const std::string text = "[f]\ntype=form\nsave_pos=1\nreg_dat=Software\\Test\\Positions\nleft=1\ntop=2\nwidth=300\nheight=200\n";
    {
        auto window = Build(text);
        window->Window().move(10, 20);
        window->Window().resize(640, 480);
    }
    EXPECT_EQ(SettingsStore().Read(QStringLiteral("Software\\Test\\Positions"), QStringLiteral("pos_frmFORM")).toString(),
              QStringLiteral("20;10;640;480;0"));
    auto window = Build(text);
    EXPECT_EQ(window->Window().pos(), QPoint(10, 20));
    EXPECT_EQ(window->Window().size(), QSize(640, 480));
}

TEST_F(EngineTest, KeepingThePositionWithoutARegistryPathIsReported)
{
    // The message is already there while the window is still open, so a missing path is noticed
    // before there is a position to store at closing.
    auto window = Build("[f]\ntype=form\nsave_pos=1\n");
    EXPECT_EQ(window->Messages().Utf8(),
              std::vector<std::string>{"struct_test.txt\r\nWriteReg. Укажите путь в реестре (reg_dat для form)"});
}

TEST_F(EngineTest, DialogFramesCloseOnEscape)
{
    auto window = Build("[f]\ntype=form\ndialog=1\nhide_caption=0\n");
    DescribedWindow& form = window->Window();
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    form.show();
    form.HandleKey(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(form.isVisible());
}

// The dialog's text travels as an additional file. Its form action shows a message when the dialog
// is built, and that message is the proof that the second description was loaded.
TEST_F(EngineTest, FormShowBuildsTheDialogFromItsOwnDescription)
{
    auto window = Build("[f]\ntype=form\n", {{"struct_dialog.txt", "[d]\ntype=form\naction=test*dialog*built\n"}});
    window->Engine().RunAction("form_show*struct_dialog.txt");
    EXPECT_EQ(window->Messages().Utf8(), std::vector<std::string>{"dialog*built"});
}

// Sizes and positions in keys stay within what a screen shows, so that no
// window asks for a giant buffer and no sum of them overflows.
TEST_F(EngineTest, SizesAndPositionsStayWithinWhatAScreenShows)
{
    auto window = Build("[f]\ntype=form\nwidth=2147483647\nheight=2147483647\nmin_width=2147483647\n"
                        "[far]\ntype=box\nleft=2147483647\ntop=-2147483648\nwidth=2147483647\nheight=99999\n"
                        "[anchored]\ntype=box\nwidth=10\nheight=10\nanchor=2147483647 -2147483648 * *\n");
    EXPECT_EQ(window->Window().size(), QSize(kMaxScreenPixels, kMaxScreenPixels));
    EXPECT_EQ(Find(*window, "far")->geometry(),
              QRect(kMaxScreenPixels, -kMaxScreenPixels, kMaxScreenPixels, kMaxScreenPixels));
    EXPECT_EQ(Find(*window, "anchored")->pos(), QPoint(kMaxScreenPixels, -kMaxScreenPixels));
    EXPECT_TRUE(window->Messages().Texts().empty());
}

// Tries the limit with boxes side by side and with boxes each inside the one before, since a chain
// is built level by level. Counting c0, the text holds six sections more than allowed. With a
// limit of 1000, c0 to c999 are built, c1000 is named, and the other five add no message of their
// own.
TEST_F(EngineTest, AWindowHoldsAThousandControlsAtMost)
{
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "a chain of boxes" : "one box");
        std::string text = "[f]\ntype=form\n[c0]\ntype=box\n";
        for (std::size_t i = 1; i <= kMaxControlsPerWindow + 5; ++i)
            text += "[c" + std::to_string(i) + "]\ntype=box\nmaster=" + (nested ? "c" + std::to_string(i - 1) : "c0")
                + "\n";
        auto window = Build(text);
        EXPECT_EQ(window->Engine().AllControls().size(), kMaxControlsPerWindow);
        EXPECT_EQ(window->Messages().Utf8(),
                  std::vector<std::string>{"struct_test.txt\r\nMakeObject. В окне больше 1000 объектов: объект c1000 "
                                           "и следующие не построены"});
    }
}

// The sections past the limit are those the file gives last, not those built
// last: a view written before them stays, though its box is built after the
// box that holds them.
TEST_F(EngineTest, TheControlsPastTheLimitAreTheLastOfTheFile)
{
    std::string text = "[f]\ntype=form\n[pane]\ntype=box\n[view]\ntype=box\n";
    for (std::size_t i = 1; i <= kMaxControlsPerWindow; ++i)
        text += "[c" + std::to_string(i) + "]\ntype=box\nmaster=pane\n";
    auto window = Build(text);
    EXPECT_NE(Find(*window, "view"), nullptr);
    EXPECT_EQ(Find(*window, "c999"), nullptr);
    EXPECT_EQ(window->Engine().AllControls().size(), kMaxControlsPerWindow);
    EXPECT_EQ(window->Messages().Utf8(),
              std::vector<std::string>{"struct_test.txt\r\nMakeObject. В окне больше 1000 объектов: объект c999 "
                                       "и следующие не построены"});
}

// An action that runs itself, directly or through others, nests only so deep:
// one message names it, every action of the runaway stops, and the window
// works on afterwards.
TEST_F(EngineTest, ActionsThatRunThemselvesStopWithOneMessage)
{
    // Must come before the Build calls in the loop, whose descriptions use this type. The new
    // control gets its parent in the constructor, and a Qt parent deletes its children.
    context.Get().AddControlType("button", {[](DescriptionEngine&, QWidget& parent, const std::string& name) {
                                                return new RecordingControl(parent, name, false);
                                            },
                                            false, false});
    struct Case {
        const char* name;
        std::string description;
        std::function<void(TestWindow&)> start;
        // Searched for as part of the message. For the two buttons it is only `click_but*`, so the
        // test does not depend on which of them reaches the limit first.
        const char* named;  // the action the message names
    };
    // Start functions take the window as a parameter because each case builds its own. The
    // captured pointer stays valid, as string literals live for the whole run.
    const auto run = [](const char* action) { return [action](TestWindow& w) { w.Engine().RunAction(action); }; };
    const Case cases[] = {
        {"a button that clicks itself", "[f]\ntype=form\n[b]\ntype=button\naction=click_but*b\n",
         run("click_but*b"), "click_but*b"},
        // Each level runs two more: without the stop this would never end.
        {"buttons that click each other twice",
         "[f]\ntype=form\n[a]\ntype=button\naction=click_but*b//click_but*b\n"
         "[b]\ntype=button\naction=click_but*a//click_but*a\n",
         run("click_but*a"), "click_but*"},
        {"a hot key whose action presses it again",
         "[f]\ntype=form\n[keys]\ntype=hot_key\nk1=F2*click_but*b\n[b]\ntype=button\naction=click_but*b\n",
         [](TestWindow& w) { w.Window().HandleKey(Qt::Key_F2, Qt::NoModifier); }, "click_but*b"},
        {"a menu item that runs itself through a button",
         "[f]\ntype=form\n[m]\ntype=pop_menu\ncaption=again\naction=click_but*b\n"
         "[b]\ntype=button\naction=click_but*b\n",
         [](TestWindow& w) { w.Engine().GetMenu("m")->ItemAt(0)->trigger(); }, "click_but*b"},
        {"a dialog that opens itself", "[f]\ntype=form\n", run("form_show*struct_self.txt"),
         "form_show*struct_self.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets the self-opening dialog file, though only the last one opens it.
        auto window = Build(c.description, {{"struct_self.txt", "[d]\ntype=form\naction=form_show*struct_self.txt\n"}});
        // Drops whatever building reported, so that the count of one below covers the runaway
        // action alone.
        window->Messages().Clear();
        c.start(*window);
        const auto texts = window->Messages().Utf8();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find("DoAction. Действие вызывает само себя без конца и остановлено: "), std::string::npos)
            << texts[0];
        EXPECT_NE(texts[0].find(c.named), std::string::npos) << texts[0];
        window->Messages().Clear();
        // An ordinary action must run again at once, which it could not if the nesting depth or
        // the stop stayed set after the runaway had ended.
        window->Engine().RunAction("test*after*it");
        EXPECT_EQ(window->Messages().Utf8(), std::vector<std::string>{"after*it"});
    }
}

}  // namespace
}  // namespace lectern::test
