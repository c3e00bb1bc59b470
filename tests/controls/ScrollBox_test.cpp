/*
 * Checks when a scroll box offers scrolling and what its children are placed on. Children live on
 * a canvas inside the box, and the canvas grows to hold those that reach past the viewport. The
 * window is shown before the scroll bars are read, so that their ranges belong to a laid-out box.
 */
#include "controls/ScrollBox.h"
#include "ControlWindow.h"

#include <QScrollBar>

namespace lectern::test {
namespace {

class ScrollBoxTest : public ControlWindowTest {};

TEST_F(ScrollBoxTest, ChildrenPastTheViewportGiveScrollBars)
{
    // The child ends at 500 + 100 = 600, past the box's 300, but at 10 + 50 = 60 vertically, well
    // within 200. Only the horizontal bar may therefore get a range.
    Build("[main]\ntype=form\nwidth=800\nheight=600\n"
          "[box]\ntype=scroll_box\nwidth=300\nheight=200\ncolor=#0000FF\n"
          "[far]\ntype=panel\nmaster=box\nleft=500\ntop=10\nwidth=100\nheight=50\n");
    auto& box = Get<ScrollBox>("box");
    Window().show();
    QWidget& far = Engine().GetControl("far")->Widget();
    EXPECT_EQ(far.parentWidget(), &box.Canvas());
    EXPECT_GE(box.Canvas().width(), 600);
    EXPECT_GT(box.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(box.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(box.viewport()->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_F(ScrollBoxTest, ChildrenInsideNeedNoScrolling)
{
    Build("[main]\ntype=form\nwidth=800\nheight=600\n"
          "[box]\ntype=scroll_box\nwidth=300\nheight=200\n"
          "[near]\ntype=button\nmaster=box\nleft=10\ntop=10\n"
          "[fill]\ntype=panel\nmaster=box\nalign=bottom\nheight=40\n");
    auto& box = Get<ScrollBox>("box");
    Window().show();
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(box.verticalScrollBar()->maximum(), 0);
    QWidget& fill = Engine().GetControl("fill")->Widget();
    // A docked child fills the viewport, not the outer box. Comparing with the viewport keeps the
    // test independent of the width of the frame.
    EXPECT_EQ(fill.width(), box.viewport()->width());
    EXPECT_EQ(fill.y() + fill.height(), box.viewport()->height());
}

TEST_F(ScrollBoxTest, MovingAChildOutGrowsTheCanvas)
{
    Build("[main]\ntype=form\nwidth=800\nheight=600\n"
          "[box]\ntype=scroll_box\nwidth=300\nheight=200\n"
          "[child]\ntype=button\nmaster=box\n");
    auto& box = Get<ScrollBox>("box");
    Window().show();
    ASSERT_EQ(box.verticalScrollBar()->maximum(), 0);
    // The child's bottom edge moves to 400 + 25 = 425, and the canvas has to follow after the box
    // is already visible. The assertion before it makes sure that the range comes from this move.
    Engine().GetControl("child")->SetBounds(QRect(0, 400, 75, 25));
    EXPECT_GE(box.Canvas().height(), 425);
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace lectern::test
