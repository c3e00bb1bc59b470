/*
 * Drags splitters with made-up mouse events and checks the sizes on both sides. A splitter resizes
 * the neighbour docked on the same side just before it, and the client panel takes up the
 * difference. The events carry a local and a global position, because the splitter itself moves
 * under the mouse during a drag.
 */
#include "controls/Panel.h"
#include "controls/Splitter.h"
#include "ControlWindow.h"

namespace lectern::test {
namespace {

// The size key has to fit the side: width for left and right, height for top and bottom. A
// positive delta moves the mouse right or down, which enlarges a left or top neighbour and shrinks
// a right or bottom one.
struct SplitCase {
    std::string align;  // of the neighbour and the splitter
    std::string sizeKey;
    int delta;          // mouse movement along the splitter's axis
    int expectedSize;
};

class SplitterTest : public ControlWindowTest, public ::testing::WithParamInterface<SplitCase> {
protected:
    // A window of 1000 x 600: the neighbour of 200, the splitter, a client panel.
    void BuildSplit(const std::string& align, const std::string& sizeKey)
    {
        Build("[main]\ntype=form\nwidth=1000\nheight=600\n"
              "[side]\ntype=panel\nalign=" + align + "\n" + sizeKey + "=200\n"
              "[bar]\ntype=split\nalign=" + align + "\n"
              "[body]\ntype=panel\nalign=client\n");
    }

    void Drag(Splitter& bar, QPoint by)
    {
        // The global start is worked out once, before the press. Asking again after a move would
        // include the distance that the bar has already travelled.
        const QPoint start = bar.mapToGlobal(QPoint(1, 1));
        MouseAt(bar, QEvent::MouseButtonPress, QPoint(1, 1), start);
        MouseAt(bar, QEvent::MouseMove, QPoint(1, 1) + by, start + by);
        MouseAt(bar, QEvent::MouseButtonRelease, QPoint(1, 1) + by, start + by);
    }
};

TEST_P(SplitterTest, DraggingResizesTheNeighbourWithinLimits)
{
    const SplitCase& c = GetParam();
    BuildSplit(c.align, c.sizeKey);
    auto& bar = Get<Splitter>("bar");
    auto& side = Get<Panel>("side");
    ASSERT_EQ(bar.Neighbour(), &side);
    const bool vertical = c.align == "top" || c.align == "bottom";
    // From 200 pixels, a left neighbour dragged by 100 grows to 300, and a right one dragged by
    // 100 shrinks to 100. A drag of 2000 stops at 1000 - 3 - 30 = 967, and in the window's height
    // the same limit is 600 - 3 - 30 = 567.
    Drag(bar, vertical ? QPoint(0, c.delta) : QPoint(c.delta, 0));
    EXPECT_EQ(vertical ? side.height() : side.width(), c.expectedSize);
}

// The neighbour keeps at least 30 pixels and leaves the client panel 30 of
// what the 3-pixel splitter leaves.
INSTANTIATE_TEST_SUITE_P(Cases, SplitterTest,
                         ::testing::Values(SplitCase{"left", "width", 100, 300},
                                           SplitCase{"left", "width", -50, 150},
                                           SplitCase{"left", "width", -500, 30},
                                           SplitCase{"left", "width", 2000, 967},
                                           SplitCase{"right", "width", -100, 300},
                                           SplitCase{"right", "width", 100, 100},
                                           SplitCase{"top", "height", 50, 250},
                                           SplitCase{"bottom", "height", -80, 280},
                                           SplitCase{"bottom", "height", -900, 567}));

class SplitterLayoutTest : public ControlWindowTest {};

TEST_F(SplitterLayoutTest, TheBoundaryMovesWithTheDrag)
{
    Build("[main]\ntype=form\nwidth=1000\nheight=600\n"
          "[side]\ntype=panel\nalign=left\nwidth=200\n"
          "[bar]\ntype=split\nalign=left\n"
          "[body]\ntype=panel\nalign=client\n");
    auto& bar = Get<Splitter>("bar");
    EXPECT_EQ(bar.geometry(), QRect(200, 0, 3, 600));
    const QPoint start = bar.mapToGlobal(QPoint(1, 1));
    MouseAt(bar, QEvent::MouseButtonPress, QPoint(1, 1), start);
    // Two moves in one drag check that the distance is counted from the press: the bar ends at 200
    // + 100 = 300, not at 200 + 40 + 100 = 340.
    MouseAt(bar, QEvent::MouseMove, QPoint(1, 1), start + QPoint(40, 0));
    MouseAt(bar, QEvent::MouseMove, QPoint(1, 1), start + QPoint(100, 0));
    MouseAt(bar, QEvent::MouseButtonRelease, QPoint(1, 1), start + QPoint(100, 0));
    EXPECT_EQ(bar.x(), 300);
    // The client panel starts after the 3-pixel bar and loses what the neighbour gained: 1000 -
    // 303 = 697.
    EXPECT_EQ(Get<Panel>("body").geometry(), QRect(303, 0, 697, 600));
}

TEST_F(SplitterLayoutTest, ASplitterWithoutNeighbourDoesNothing)
{
    Build("[main]\ntype=form\nwidth=1000\nheight=600\n[bar]\ntype=split\nalign=left\n"
          "[body]\ntype=panel\nalign=client\n");
    auto& bar = Get<Splitter>("bar");
    // No panel is docked on the left before the bar, so there is nothing to resize. The press and
    // move that follow have to be harmless with a null neighbour, and the bar stays at the edge.
    EXPECT_EQ(bar.Neighbour(), nullptr);
    MouseAt(bar, QEvent::MouseButtonPress, QPoint(1, 1), QPoint(1, 1));
    MouseAt(bar, QEvent::MouseMove, QPoint(1, 1), QPoint(100, 1));
    EXPECT_EQ(bar.x(), 0);
}

TEST_F(SplitterLayoutTest, ASplitterDocksLeftUnlessToldAndTogglesInPlace)
{
    // The bar has no align key, so its place right after the 100-pixel panel comes from the
    // default.
    Build("[main]\ntype=form\nwidth=1000\nheight=600\n[side]\ntype=panel\nalign=left\nwidth=100\n"
          "[bar]\ntype=split\n");
    auto& bar = Get<Splitter>("bar");
    EXPECT_EQ(bar.Align(), Docking::Left);
    EXPECT_EQ(bar.geometry(), QRect(100, 0, 3, 600));
    EXPECT_EQ(bar.cursor().shape(), Qt::SplitHCursor);
    Engine().RunAction("split_show_or_hide*bar");
    EXPECT_TRUE(bar.isHidden());
    Engine().RunAction("split_show_or_hide*bar");
    EXPECT_FALSE(bar.isHidden());
    // Hiding takes the bar out of view, and showing it has to bring it back between its neighbours
    // at the same place and thickness.
    EXPECT_EQ(bar.geometry(), QRect(100, 0, 3, 600));
}

}  // namespace
}  // namespace lectern::test
