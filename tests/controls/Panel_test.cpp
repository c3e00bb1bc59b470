/*
 * Builds small windows from description text and checks where panels and parent panels end up. A
 * test passes the text to Build, fetches its controls by section name with Get, and then reads
 * geometry straight away or first resizes the window, runs an action through Engine() or sends a
 * mouse event. The two kinds differ in one thing above all: a panel turns a percentage into pixels
 * once, while a parent panel works it out again when its parent changes size. Most expected
 * numbers rest on whole-number division, so they are often not the exact percentage.
 */
#include "controls/Panel.h"
#include "controls/ParentPanel.h"
#include "ControlWindow.h"

namespace lectern::test {
namespace {

std::string Form(int width, int height)
{
    return "[main]\ntype=form\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(height)
        + "\n";
}

class PanelTest : public ControlWindowTest {};

// One row of the percentage table. The keys are pasted as they are after the type line of the box
// section, so each row ends its own lines with a newline.
struct PercentCase {
    int clientWidth;
    std::string keys;
    int expectedWidth;
};

class PanelPercentTest : public ControlWindowTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PanelPercentTest, WidthFollowsTheParentsHundredth)
{
    const PercentCase& c = GetParam();
    Build(Form(c.clientWidth, 400) + "[box]\ntype=panel\n" + c.keys);
    EXPECT_EQ(Get<Panel>("box").width(), c.expectedWidth);
}

// The hundredth of the parent is rounded down before it is multiplied: 950 / 100 gives 9, and 9 *
// 50 gives 450, not 475. The limits act on the result, so 500 is lowered to max_width 300 and 100
// is raised to min_width 150. A width of 0% leaves the default 185, and huge numbers end at 8192
// instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Cases, PanelPercentTest,
                         ::testing::Values(PercentCase{1000, "width=30%\n", 300},
                                           PercentCase{950, "width=50%\n", 450},
                                           PercentCase{1000, "width=50%\nmax_width=300\n", 300},
                                           PercentCase{1000, "width=10%\nmin_width=150\n", 150},
                                           PercentCase{1000, "width=0%\n", 185},
                                           PercentCase{1000, "width=240\n", 240},
                                           PercentCase{1000, "width=2147483647%\n", 8192},
                                           PercentCase{1000, "width=50%\nmax_width=2147483647\n", 500},
                                           PercentCase{1000, "width=2147483647\n", 8192}));

TEST_F(PanelTest, HeightInPercentUsesTheParentsHeight)
{
    // The same rounding applies to heights: 450 / 100 gives 4, and 4 * 50 gives 200 rather than
    // 225.
    Build(Form(800, 450) + "[box]\ntype=panel\nheight=50%\n");
    EXPECT_EQ(Get<Panel>("box").height(), 200);
}

TEST_F(PanelTest, ParentPanelFollowsAResizeWhileAPanelKeepsItsWidth)
{
    Build(Form(1000, 400) + "[fixed]\ntype=panel\nwidth=30%\n[follows]\ntype=parent_panel\nwidth=30%\n");
    auto& fixed = Get<Panel>("fixed");
    auto& follows = Get<ParentPanel>("follows");
    // Both must start at 300, or the difference after the resize would prove nothing.
    ASSERT_EQ(fixed.width(), 300);
    ASSERT_EQ(follows.width(), 300);
    // Qt holds back the resize event of a hidden widget, so the window has to be visible before it
    // is resized.
    Window().show();
    Window().resize(1200, 400);
    EXPECT_EQ(fixed.width(), 300);
    // The new parent width gives 12 * 30 = 360.
    EXPECT_EQ(follows.width(), 360);
}

TEST_F(PanelTest, ParentPanelKeepsAMovedBoundary)
{
    Build(Form(600, 400) + "[side]\ntype=parent_panel\nwidth=30%\n");
    auto& side = Get<ParentPanel>("side");
    Window().show();
    // The panel starts at 6 * 30 = 180 pixels. Setting the bounds to 300 alone does not show that
    // the share changed; KeepBoundary turns the new width back into a percentage, 300 / 6 = 50,
    // and the later resize then gives 12 * 50 = 600.
    side.SetBounds(QRect(side.pos(), QSize(300, side.height())));
    side.KeepBoundary();
    EXPECT_EQ(side.Sizing().PercentWidth(), 50);
    Window().resize(1200, 400);
    EXPECT_EQ(side.width(), 600);
}

TEST_F(PanelTest, KeepingTheBoundaryInAParentNarrowerThanAHundredKeepsThePercentage)
{
    // The outer panel is 80 by 60, so its whole-number hundredth is 0 in both directions. No
    // percentage can be worked out from that, and the 50 already held has to stay.
    Build(Form(1000, 400) + "[outer]\ntype=panel\nwidth=80\nheight=60\n"
          "[inner]\ntype=parent_panel\nmaster=outer\nwidth=50%\nheight=50%\n");
    auto& inner = Get<ParentPanel>("inner");
    inner.KeepBoundary();
    EXPECT_EQ(inner.Sizing().PercentWidth(), 50);
    EXPECT_EQ(inner.Sizing().PercentHeight(), 50);
}

TEST_F(PanelTest, StarAnchorsCentreAPanelAndKeepItCentred)
{
    Build(Form(1000, 600) + "[box]\ntype=panel\nanchor=* * * *\nwidth=200\nheight=100\n");
    auto& box = Get<Panel>("box");
    // Centred means half of what is left over: (1000 - 200) / 2 = 400 and (600 - 100) / 2 = 250.
    EXPECT_EQ(box.pos(), QPoint(400, 250));
    Window().show();
    // Odd sizes check the rounding: 1001 / 2 and 701 / 2 are both rounded down, to 500 and 350.
    Window().resize(1201, 801);
    EXPECT_EQ(box.pos(), QPoint(500, 350));
}

TEST_F(PanelTest, AnchorWrittenLastCentresWithTheFinalSize)
{
    // The common keys go from the last line up, so the anchor comes first;
    // the panel's own anchor key centres it again with its final size.
    Build(Form(1000, 600) + "[box]\ntype=panel\nwidth=200\nanchor=* 10 * *\n");
    // With the default width of 185 the box would stand at 407, so 400 shows that the final width
    // of 200 was used.
    EXPECT_EQ(Get<Panel>("box").x(), 400);
    EXPECT_EQ(Get<Panel>("box").y(), 10);
}

TEST_F(PanelTest, CentringOnlyHorizontallyLeavesTheTop)
{
    // Each place in the anchor is read by itself: the star in the first centres across, (1000 -
    // 300) / 2 = 350, and the 20 in the second is a fixed top.
    Build(Form(1000, 600) + "[box]\ntype=parent_panel\nanchor=* 20 * *\nwidth=300\n");
    auto& box = Get<ParentPanel>("box");
    EXPECT_EQ(box.pos(), QPoint(350, 20));
    EXPECT_TRUE(box.Sizing().CentredHorizontally());
    EXPECT_FALSE(box.Sizing().CentredVertically());
}

TEST_F(PanelTest, VisibleExHidesAndTheVerbShowsItBackInPlace)
{
    // A true value hides the panel here, contrary to what the key's name suggests.
    Build(Form(1000, 600) + "[box]\ntype=panel\nleft=50\ntop=60\nvisible_ex=true\n");
    auto& box = Get<Panel>("box");
    EXPECT_TRUE(box.isHidden());
    // The move while hidden shows that the verb puts the panel back at its described place and
    // does not merely make it visible.
    box.move(5, 5);
    Engine().RunAction("panel_show_or_hide*box");
    EXPECT_FALSE(box.isHidden());
    EXPECT_EQ(box.pos(), QPoint(50, 60));
}

TEST_F(PanelTest, VisibleExFalseLeavesThePanel)
{
    Build(Form(1000, 600) + "[box]\ntype=panel\nvisible_ex=false\n");
    EXPECT_FALSE(Get<Panel>("box").isHidden());
}

TEST_F(PanelTest, ParentPanelToggleRemembersItsPlace)
{
    Build(Form(1000, 600) + "[box]\ntype=parent_panel\nleft=30\ntop=40\n");
    auto& box = Get<ParentPanel>("box");
    // The first run hides the panel and the second shows it; the move in between has to be undone
    // by the second.
    Engine().RunAction("parpanel_show_or_hide*box");
    EXPECT_TRUE(box.isHidden());
    box.move(0, 0);
    Engine().RunAction("parpanel_show_or_hide*box");
    EXPECT_FALSE(box.isHidden());
    EXPECT_EQ(box.pos(), QPoint(30, 40));
}

TEST_F(PanelTest, DoubleClickDispatchesTheAction)
{
    Build(Form(1000, 600) + "[box]\ntype=panel\naction=test*panel*clicked\n"
          "[pp]\ntype=parent_panel\nleft=300\naction=test*parent*clicked\n");
    // The action is observed through the messages it leaves, and exactly one per double click is
    // expected.
    Mouse(Get<Panel>("box"), QEvent::MouseButtonDblClick, QPoint(5, 5));
    Mouse(Get<ParentPanel>("pp"), QEvent::MouseButtonDblClick, QPoint(5, 5));
    EXPECT_EQ(MessagesWith("panel*clicked"), 1);
    EXPECT_EQ(MessagesWith("parent*clicked"), 1);
}

TEST_F(PanelTest, ChildrenDockInTheirBuildOrder)
{
    // Top panels take their strips first, whatever their place in the text: a takes 50 and c the
    // next 30, although b stands between them. The left and right panels share the remaining
    // height of 600 - 80 = 520, and the client panel gets what is left, 1000 - 100 - 120 = 780,
    // even though e is described after it.
    Build(Form(1000, 600) + "[a]\ntype=panel\nalign=top\nheight=50\n"
          "[b]\ntype=panel\nalign=left\nwidth=100\n"
          "[c]\ntype=panel\nalign=top\nheight=30\n"
          "[d]\ntype=panel\nalign=client\n"
          "[e]\ntype=panel\nalign=right\nwidth=120\n");
    EXPECT_EQ(Get<Panel>("a").geometry(), QRect(0, 0, 1000, 50));
    EXPECT_EQ(Get<Panel>("c").geometry(), QRect(0, 50, 1000, 30));
    EXPECT_EQ(Get<Panel>("b").geometry(), QRect(0, 80, 100, 520));
    EXPECT_EQ(Get<Panel>("e").geometry(), QRect(880, 80, 120, 520));
    EXPECT_EQ(Get<Panel>("d").geometry(), QRect(100, 80, 780, 520));
}

TEST_F(PanelTest, ChildrenOfAPanelDockInsideIt)
{
    // The child is described before its master, so the parent has to be found even when its
    // section comes later.
    Build(Form(1000, 600) + "[inner]\ntype=label\nmaster=box\nalign=client\n"
          "[box]\ntype=panel\nleft=10\ntop=10\nwidth=300\nheight=200\n");
    QWidget& inner = Engine().GetControl("inner")->Widget();
    EXPECT_EQ(inner.parentWidget(), &Get<Panel>("box"));
    // The geometry is relative to the box, so it starts at 0, 0 and not at the box's own 10, 10.
    EXPECT_EQ(inner.geometry(), QRect(0, 0, 300, 200));
}

TEST_F(PanelTest, ColourPaintsTheParentPanel)
{
    Build(Form(1000, 600) + "[box]\ntype=parent_panel\ncolor=#FF0000\n");
    auto& box = Get<ParentPanel>("box");
    // A Qt widget paints its palette's window colour by itself only when this flag is on, so both
    // are checked.
    EXPECT_TRUE(box.autoFillBackground());
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(255, 0, 0));
}

}  // namespace
}  // namespace lectern::test
