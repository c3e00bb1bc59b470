/*
 * Covers what the standard controls have in common: default sizes, tolerance of bad files and
 * keys, dispatching, common verbs and typed lookup. Most tests build one window from text and
 * query the controls by name, and two tables run the same check over many types and inputs. The
 * bad input table reduces each control to one number through ItemsOf and compares the messages as
 * well. The last test sets up its own window and engine, because it needs a window class that
 * records presses.
 */
#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/Panel.h"
#include "controls/ParentPanel.h"
#include "controls/ProgressBar.h"
#include "controls/SpinEdit.h"
#include "controls/TrackBar.h"
#include "controls/TreeView.h"
#include "ControlWindow.h"
#include "engine/DescribedWindow.h"
#include "resources/TextCodec.h"

#include <QTreeWidgetItemIterator>

namespace lectern::test {
namespace {

struct SizeCase {
    std::string type;
    QSize size;
};

class DefaultSizeTest : public ControlWindowTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DefaultSizeTest, NewControlsHaveTheToolkitsDefaultSize)
{
    // Neither width nor height is given, so the size is the one that the control was created with.
    Build("[main]\ntype=form\n[thing]\ntype=" + GetParam().type + "\n");
    DescribedControl* control = Engine().GetControl("thing");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Widget().size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultSizeTest,
                         ::testing::Values(SizeCase{"button", {75, 25}}, SizeCase{"sp_button", {23, 22}},
                                           SizeCase{"panel", {185, 41}}, SizeCase{"parent_panel", {100, 50}},
                                           SizeCase{"check_box", {97, 17}}, SizeCase{"r_button", {113, 17}},
                                           SizeCase{"track_bar", {150, 45}},
                                           SizeCase{"progress_bar", {150, 16}},
                                           SizeCase{"scroll_box", {185, 41}}, SizeCase{"image", {105, 105}}));

class ControlsTest : public ControlWindowTest {};

// Files and keys an author may get wrong: each control shows what it can,
// says what the player says about such input, and neither crashes nor hangs.
struct BadInputCase {
    // Also used as the name of the test, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    std::string section;  // the keys of the control "thing"; its file is data.txt
    std::string file;
    // For a spin edit this is its value, which may be negative.
    int items;            // what the control holds afterwards
    const char* message;  // a part of the one message expected, or none
};

// GoogleTest finds this function by its name and signature and uses it to print the parameter.
// Without it a failure would show the raw bytes of the structure.
void PrintTo(const BadInputCase& c, std::ostream* out)
{
    *out << c.name;
}

// Tries the types one after another and gives a single number for whichever fits. The result -1
// marks a type that it doesn't know, and no row of the table expects it.
int ItemsOf(DescribedControl& control)
{
    if (auto* tree = dynamic_cast<TreeView*>(&control)) {
        int count = 0;
        // The iterator visits items on all levels, so nested items count too; topLevelItemCount
        // would give 1 for the staircase of 2000.
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
            ++count;
        return count;
    }
    if (auto* list = dynamic_cast<ListBox*>(&control))
        return list->count();
    if (auto* combo = dynamic_cast<ComboBox*>(&control))
        return combo->count();
    if (auto* spin = dynamic_cast<SpinEdit*>(&control))
        return spin->value();
    return -1;
}

// The number goes at the end of the line, so it lands in the part after the separator. Two lines
// of "node;n" become node;n0 and node;n1, with the same visible text but different values.
std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + std::to_string(i) + "\r\n";
    return text;
}

// Each line one level deeper than the one before.
std::string Staircase(int depth)
{
    std::string text;
    // The indent equals the index, so a depth of 3 gives lines with 0, 1 and 2 leading spaces. The
    // depth of 2000 used below tests code that walks down the tree level by level.
    for (int i = 0; i < depth; ++i)
        text += std::string(static_cast<std::size_t>(i), ' ') + "step;s.htm\n";
    return text;
}

class BadInputTest : public ControlWindowTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, TheControlShowsWhatItCan)
{
    const BadInputCase& c = GetParam();
    // The file data.txt is written for every row, even when its content is empty. The rows that
    // need a missing file therefore name missing.txt, which is never written.
    Build("[main]\ntype=form\n[thing]\n" + c.section, {{"data.txt", c.file}});
    DescribedControl* control = Engine().GetControl("thing");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ItemsOf(*control), c.items);
    if (c.message == nullptr) {
        // Good input has to stay silent; on failure the first message is printed to show what was
        // said.
        EXPECT_TRUE(Messages().Texts().empty()) << (Messages().Utf8().empty() ? "" : Messages().Utf8().front());
    } else {
        // The total is checked as well as the match, so a second, different message also fails the
        // row.
        EXPECT_EQ(Messages().Texts().size(), 1u);
        EXPECT_EQ(MessagesWith(c.message), 1);
    }
}

// The parentheses ask for 1048576 copies of one character; braces would be read as a list of
// characters.
const std::string kHugeLine(1 << 20, 'x');

// Some rows depend on details. The binary text is given its length of 6, because it would
// otherwise end at the zero byte inside it. In a list the separator is #;#, so "a;b" is one item
// and the file holds two. Combo box lines with nothing before the semicolon give no item. A
// minimum of 10 with a maximum of 5 gives 5, and a number of 20 digits is reported and leaves the
// spin edit at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInputCase{"TreeFileMissing", "type=tree\nload=missing.txt\n", {}, 0, "Не найден файл"},
        BadInputCase{"TreeFileEmpty", "type=tree\nload=data.txt\n", {}, 0, nullptr},
        BadInputCase{"TreeFileCp1251", "type=tree\nload=data.txt\n", "Вода;w.htm\n Пар\n"_cp, 2, nullptr},
        BadInputCase{"TreeFileUtf8", "type=tree\nload=data.txt\n", "\xEF\xBB\xBFВода;w.htm\n Пар\n", 2, nullptr},
        BadInputCase{"TreeLinesWithoutSeparator", "type=tree\nload=data.txt\n", "a\n b\n c\n", 3, nullptr},
        BadInputCase{"TreeHugeLine", "type=tree\nload=data.txt\n", kHugeLine + ";" + kHugeLine + "\n", 1, nullptr},
        BadInputCase{"TreeThousandsOfNodes", "type=tree\nload=data.txt\n", Lines(5000, "node;n"), 5000, nullptr},
        BadInputCase{"TreeTwoThousandLevels", "type=tree\nload=data.txt\nopen_block=true\n", Staircase(2000), 2000,
                     nullptr},
        BadInputCase{"TreeFileIsBinary", "type=tree\nload=data.txt\n", std::string("\x01\xFF;\x00zz", 6), 1, nullptr},
        BadInputCase{"ListFileMissing", "type=list_box\nload=missing.txt\n", {}, 0, "Не найден файл"},
        BadInputCase{"ListFileEmpty", "type=list_box\nload=data.txt\n", {}, 0, nullptr},
        BadInputCase{"ListFileUtf8", "type=list_box\nload=data.txt\n", "Урок#;#a.htm\nЕщё\n", 2, nullptr},
        BadInputCase{"ListLinesWithoutSeparator", "type=list_box\nload=data.txt\n", "a;b\nc\n", 2, nullptr},
        BadInputCase{"ListHugeLine", "type=list_box\nload=data.txt\n", kHugeLine + "#;#" + kHugeLine, 1, nullptr},
        BadInputCase{"ListTenThousandItems", "type=list_box\nload=data.txt\n", Lines(10000, "item#;#v"), 10000,
                     nullptr},
        BadInputCase{"ComboFileMissing", "type=combo_box\nload=missing.txt\n", {}, 0, "Не найден файл"},
        BadInputCase{"ComboLinesWithoutText", "type=combo_box\nload=data.txt\n", ";a\n;b\n\n", 0, nullptr},
        BadInputCase{"ComboHugeLine", "type=combo_box\nload=data.txt\n", kHugeLine + ";" + kHugeLine, 1, nullptr},
        BadInputCase{"ComboTenThousandItems", "type=combo_box\nread_only=true\nload=data.txt\n",
                     Lines(10000, "item;v"), 10000, nullptr},
        BadInputCase{"ComboCountLineOf20Digits", "type=combo_box\ncount_line=12345678901234567890\n", {}, 0,
                     "ключ count_line"},
        BadInputCase{"SpinMinAboveMax", "type=spin_edit\nmin=10\nmax=5\n", {}, 5, nullptr},
        BadInputCase{"SpinNegativeMax", "type=spin_edit\nmax=-7\n", {}, -7, nullptr},
        BadInputCase{"SpinMinOf20Digits", "type=spin_edit\nmin=-12345678901234567890\n", {}, 0, "ключ min"},
        BadInputCase{"SpinMaxNotANumber", "type=spin_edit\nmax=ten\n", {}, 0, "ключ max"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, EachValueControlSendsItsActionItself)
{
    Build("[main]\ntype=form\n[tree]\ntype=tree\nload=tree.txt\naction=pick\n"
          "[list]\ntype=list_box\nload=list.txt\naction=pick\n"
          "[combo]\ntype=combo_box\naction=pick*insert\n[spin]\ntype=spin_edit\naction=pick*insert\n",
          {{"tree.txt", "a;a.htm\n"}, {"list.txt", "a#;#a.htm\n"}});
    // The tree and the list send the value of their current item, so one is chosen in each before
    // the clicks.
    Get<TreeView>("tree").setCurrentItem(Get<TreeView>("tree").topLevelItem(0));
    Get<ListBox>("list").setCurrentRow(0);
    HandOvers();
    for (const char* name : {"tree", "list", "combo", "spin"}) {
        DescribedControl* control = Engine().GetControl(name);
        Engine().ControlClick(*control);
        // Stops here when nothing was handed over, since back() on an empty container is
        // undefined.
        ASSERT_FALSE(HandOvers().empty()) << name;
        // The sender has to be the clicked control's own widget, so that the receiver can tell
        // which of the four controls it was.
        EXPECT_EQ(HandOvers().back().sender, &control->Widget()) << name;
    }
}

TEST_F(ControlsTest, TrackAndProgressBarsStartEmpty)
{
    // The first number of the anchor gives the left edge, 10, and the third ties the right edge to
    // the window. The stars leave the other two places without a number.
    Build("[main]\ntype=form\n[track]\ntype=track_bar\nhint=Where\nskin=thin\n"
          "[progress]\ntype=progress_bar\nhint=How far\nanchor=10 * 10 *\n");
    auto& track = Get<TrackBar>("track");
    EXPECT_EQ(track.value(), 0);
    EXPECT_EQ(track.orientation(), Qt::Horizontal);
    EXPECT_EQ(track.tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(track.toolTip(), QStringLiteral("Where"));
    EXPECT_EQ(track.property("theme").toString(), QStringLiteral("thin"));
    auto& progress = Get<ProgressBar>("progress");
    EXPECT_EQ(progress.minimum(), 0);
    EXPECT_EQ(progress.maximum(), 100);
    EXPECT_EQ(progress.toolTip(), QStringLiteral("How far"));
    EXPECT_EQ(progress.x(), 10);
    EXPECT_TRUE(progress.Anchors().right);
}

TEST_F(ControlsTest, CommonVerbsReachTheControls)
{
    Build("[main]\ntype=form\n[box]\ntype=panel\n[lab]\ntype=label\nmaster=box\n[ok]\ntype=button\n");
    // Actions are separated by two slashes and their parts by stars, and they run from left to
    // right. Both false and 0 count as off. The button is already disabled when click_but reaches
    // it.
    Engine().RunAction("visible*box*false//enabled*ok*0//label*lab*Done//click_but*ok");
    EXPECT_TRUE(Get<Panel>("box").isHidden());
    EXPECT_FALSE(Engine().GetControl("ok")->Widget().isEnabled());
    // The label lies inside the box that was just hidden; its caption still has to change.
    EXPECT_EQ(Get<Label>("lab").Caption(), "Done");
}

TEST_F(ControlsTest, TypedLookupsKeepToTheirType)
{
    Build("[main]\ntype=form\n[box]\ntype=panel\n[side]\ntype=parent_panel\n");
    // Names are found whatever their case.
    EXPECT_NE(Engine().Get<Panel>("BOX"), nullptr);
    // A control of another type is treated like a missing one: the result is null and one message
    // names it.
    EXPECT_EQ(Engine().Get<ParentPanel>("box"), nullptr);
    EXPECT_EQ(MessagesWith("GetComponent. Не найден контрол: box"), 1);
}

TEST_F(ControlsTest, MalformedKeyIsReportedAndTheRestApplied)
{
    // The bad width is reported and skipped, while the next key still works: min_height raises the
    // default height of 41 to 70.
    Build("[main]\ntype=form\n[box]\ntype=panel\nwidth=x%\nmin_height=70\n");
    EXPECT_EQ(MessagesWith("SetProperty. Объект box, ключ width"), 1);
    EXPECT_EQ(Get<Panel>("box").height(), 70);
}

// A window that records the presses handed to its drag handler.
class DragProbe final : public DescribedWindow {
public:
    DragProbe() : DescribedWindow(nullptr, "frmProbe") { resize(800, 600); }
    // Notes the button first and then passes the press on, so the window also behaves as it would
    // without the probe.
    void DragHandler(Qt::MouseButton button) override
    {
        presses.push_back(button);
        DescribedWindow::DragHandler(button);
    }
    std::vector<Qt::MouseButton> presses;
};

TEST(WindowDragTest, PressesOnPanelsAndLabelsGoToTheWindowOnce)
{
    // The order of these objects matters, because they are destroyed in reverse. The folder
    // outlives the course that points to it, and the window outlives the engine that fills it.
    TempFolder folder;
    MessageRecorder messages;
    ScopedCourse course(folder.Path());
    folder.Write("struct_drag.txt",
                 "[main]\ntype=form\nmoving=true\n[box]\ntype=panel\n"
                 "[side]\ntype=parent_panel\nleft=300\n[lab]\ntype=label\nmaster=box\ncaption=Drag\n"
                 "[ok]\ntype=button\nleft=500\n");
    TestContext context(RegisterStandardControls);
    DragProbe window;
    DescriptionEngine engine(window, "struct_drag.txt", context.Get());
    engine.LoadDescription();
    // Comes from moving=true in the description. It is asserted first, since the presses below are
    // only meant for a window that may be dragged.
    ASSERT_TRUE(window.Movable());
    for (const char* name : {"box", "side", "lab"}) {
        // Cleared for each control so that the comparison with a single press also catches a
        // second one. This matters most for the label, whose press could also arrive through the
        // box that holds it.
        window.presses.clear();
        Mouse(engine.GetControl(name)->Widget(), QEvent::MouseButtonPress, QPoint(1, 1));
        EXPECT_EQ(window.presses, std::vector<Qt::MouseButton>{Qt::LeftButton}) << name;
    }
    window.presses.clear();
    Mouse(engine.GetControl("ok")->Widget(), QEvent::MouseButtonPress, QPoint(1, 1));
    // A button needs the press for its own click, so the window must not receive it.
    EXPECT_TRUE(window.presses.empty());
}

}  // namespace
}  // namespace lectern::test
