/*
 * Checks that a task tied to a window runs once: after the first paint of a shown window, from the
 * event loop for a hidden one, and at the latest when the task object is destroyed.
 */
#include "app/AfterFirstPaint.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace lectern::test {
namespace {

// Counts the paints a widget gets.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST(AfterFirstPaint, RunsOnceJustAfterTheWindowsFirstPaint)
{
    QWidget window;
    window.resize(100, 80);
    PaintCount count;
    window.installEventFilter(&count);
    window.show();
    int paintsBefore = -1;
    int runs = 0;
    {
        const AfterFirstPaint task(window, [&] {
            paintsBefore = count.paints;
            ++runs;
        });
        // Stops at the first run; the bound of 1000 rounds makes a task that never runs fail the
        // test instead of hanging it.
        for (int round = 0; round < 1000 && runs == 0; ++round)
            QApplication::processEvents();
        EXPECT_EQ(paintsBefore, 1);
        // Neither a second paint nor the end of the scope may run the task again.
        window.update();
        QApplication::processEvents();
    }
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, RunsAtOnceForAHiddenWindowAndAtTheLatestWhenItGoes)
{
    QWidget hidden;
    int runs = 0;
    {
        const AfterFirstPaint task(hidden, [&] { ++runs; });
        EXPECT_EQ(runs, 0);
        QApplication::processEvents();
        EXPECT_EQ(runs, 1);
    }
    EXPECT_EQ(runs, 1);

    // Closed before any paint: nothing is lost.
    QWidget shown;
    shown.show();
    auto task = std::make_unique<AfterFirstPaint>(shown, [&] { ++runs; });
    task.reset();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace lectern::test
