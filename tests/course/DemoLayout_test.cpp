// The demo course's main window in each state of the test cycle: in its
// title bar, toolbar and status bar nothing covers anything else, and
// everything stands inside its bar. Run again on an 800 x 600 screen.
#include "course/MainWindow.h"

#include "controls/StandardControls.h"
#include "engine/DescriptionEngine.h"
#include "support/TestWindow.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

class DemoLayout : public ::testing::Test {
protected:
    TestContext context{RegisterStandardControls};
    MessageRecorder messages;
    ScopedCourse course{LECTERN_DEMO};

    // What covers what among the shown children of the bar.
    static std::vector<std::string> Overlaps(const QWidget& bar)
    {
        std::vector<const QWidget*> shown;
        for (const QWidget* child : bar.findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(&bar) && !child->objectName().startsWith(QLatin1String("qt_")))
                shown.push_back(child);
        }
        std::vector<std::string> overlaps;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!bar.rect().contains(shown[i]->geometry()))
                overlaps.push_back(Name(*shown[i]) + " sticks out");
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    overlaps.push_back(Name(*shown[i]) + " / " + Name(*shown[j]));
            }
        }
        return overlaps;
    }

    static std::string Name(const QWidget& widget)
    {
        const auto* control = dynamic_cast<const DescribedControl*>(&widget);
        return control != nullptr ? control->Name() : widget.metaObject()->className();
    }

    static void ExpectTidy(MainWindow& window, const char* state)
    {
        for (const char* bar : {"pan_caption", "pan_tools", "pan_status"}) {
            const DescribedControl* panel = window.Engine().GetControl(bar);
            ASSERT_NE(panel, nullptr) << bar;
            EXPECT_EQ(Overlaps(panel->Widget()), std::vector<std::string>{}) << state << ", " << bar;
            EXPECT_LE(panel->Widget().width(), window.width()) << state << ", " << bar;
        }
    }
};

TEST_F(DemoLayout, NothingCoversAnythingInAnyStateOfTheTestCycle)
{
    MainWindow window(context.Get(), "");
    window.show();
    ExpectTidy(window, "start page");
    window.GenerateNewTest();
    ExpectTidy(window, "test");
    window.GradeTest();
    ExpectTidy(window, "result");
    window.ShowJournal();
    ExpectTidy(window, "journal");
}

}  // namespace
}  // namespace lectern::test
