#include "engine/WindowPlacement.h"

#include "engine/DialogWindow.h"
#include "platform/SettingsStore.h"
#include "support/TestWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

TEST(FitInside, MovesAFrameOntoTheAreaAndShrinksOneThatIsLarger)
{
    // Starts at y 30, so a result at the top edge cannot be mistaken for a plain 0.
    const QRect area(0, 30, 800, 570);
    struct Case {
        QRect frame;
        QRect fitted;
    };
    // Each axis is handled on its own. For the frame at 700, 500 the largest left is 800 - 300 =
    // 500 and the largest top is 600 - 200 = 400. The last frame loses only height, from 900 to
    // 570, and keeps its width.
    const Case cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},  // inside: stays
        {{-200, -33, 300, 200}, {0, 30, 300, 200}},    // off the top left
        {{700, 500, 300, 200}, {500, 400, 300, 200}},  // off the bottom right
        {{10, 40, 980, 680}, {0, 30, 800, 570}},       // larger than the area
        {{600, 40, 300, 900}, {500, 30, 300, 570}},    // too high only
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitInside(c.frame, area), c.fitted) << c.frame.x() << "," << c.frame.y();
}

TEST(CentredOver, PutsTheMiddleOfTheFrameOnTheMiddleOfTheRectangle)
{
    // Left is 100 + (800 - 300) / 2 = 350 and top is 50 + (600 - 200) / 2 = 250.
    EXPECT_EQ(CentredOver(QSize(300, 200), QRect(100, 50, 800, 600)), QRect(350, 250, 300, 200));
    // A larger frame sticks out equally on both sides, so the result may be negative.
    EXPECT_EQ(CentredOver(QSize(900, 700), QRect(0, 0, 800, 600)), QRect(-50, -50, 900, 700));
}

// Run again on screens of 800 x 600 and 1280 x 1024 (tests/CMakeLists.txt).
class WindowOnScreen : public ::testing::Test {
protected:
    // The available geometry leaves out space reserved by the desktop, such as panels.
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    std::unique_ptr<TestWindow> Build(const std::string& keys)
    {
        return std::make_unique<TestWindow>(context, std::vector<std::pair<std::string, std::string>>{
                                                         {"struct_test.txt", "[f]\ntype=form\n" + keys}});
    }

    TestContext context;
};

TEST_F(WindowOnScreen, AWindowOpensCentredOnItsOwnSizeAndWhollyOnTheScreen)
{
    for (const QSize size : {QSize(640, 480), QSize(980, 680), QSize(1900, 1200)}) {
        // The minimum width equals the width, so on a small screen the window must give way below
        // its own minimum to fit.
        auto window = Build("width=" + std::to_string(size.width()) + "\nheight=" + std::to_string(size.height())
                            + "\nmin_width=" + std::to_string(size.width()) + "\n");
        window->Window().show();
        const QRect frame = window->Window().frameGeometry();
        EXPECT_TRUE(Area().contains(frame)) << size.width();
        // Size and centring are only checked where the window fits; otherwise it was shrunk and
        // just has to lie inside the area.
        if (size.width() <= Area().width() && size.height() <= Area().height()) {
            EXPECT_EQ(frame.size(), size);
            // Allows for whole-pixel rounding of the two centres.
            EXPECT_LE((frame.center() - Area().center()).manhattanLength(), 2) << size.width();
        }
    }
}

TEST_F(WindowOnScreen, ADialogOpensOverItsOwner)
{
    // The owner sits near the top left, so centring on the screen instead would show as a
    // difference.
    auto owner = Build("width=500\nheight=400\nleft=20\ntop=30\n");
    owner->Window().show();
    DialogWindow dialog(&owner->Window());
    dialog.resize(300, 200);
    dialog.show();
    EXPECT_LE((dialog.frameGeometry().center() - owner->Window().frameGeometry().center()).manhattanLength(), 2);
    EXPECT_TRUE(Area().contains(dialog.frameGeometry()));
}

TEST_F(WindowOnScreen, AStoredPositionOffTheScreenComesBackOnIt)
{
    // Must be written before the window is built, which reads it through save_pos and the same
    // reg_dat path. The first four numbers are left, top, width and height.
    SettingsStore().Write(QStringLiteral("Software\\Test\\Placement"), QStringLiteral("pos_frmFORM"),
                          QStringLiteral("-33;-200;640;480;0"));
    auto window = Build("save_pos=1\nreg_dat=Software\\Test\\Placement\n");
    window->Window().show();
    // Both coordinates lie outside, so the frame moves to the corner of the area while the stored
    // size stays.
    EXPECT_EQ(window->Window().frameGeometry(), QRect(Area().topLeft(), window->Window().frameGeometry().size()));
    EXPECT_EQ(window->Window().size(), QSize(640, 480));
}

TEST_F(WindowOnScreen, APlaceTheDescriptionGivesIsKeptWhereItFits)
{
    // Left and top replace the centring of the other windows.
    auto window = Build("left=40\ntop=50\nwidth=300\nheight=200\n");
    window->Window().show();
    EXPECT_EQ(window->Window().pos(), QPoint(40, 50));
}

}  // namespace
}  // namespace lectern::test
