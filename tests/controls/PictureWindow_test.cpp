/*
 * Opens picture windows above an almost empty main window and checks their size, caption and
 * state. SetUp supplies the description of the picture window together with the pictures, Show
 * opens one of them, and View reaches the HTML control inside it. The tests then compare the
 * renderer's ranges with its size, read the generated page, or look at the window's flags.
 */
#include "controls/PictureWindow.h"

#include "controls/HtmlView.h"
#include "ControlWindow.h"
#include "engine/WindowPlacement.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QBuffer>
#include <QImage>

namespace lectern::test {
namespace {

// Encodes a picture of one colour in memory. The buffer writes into bytes, so no file is needed
// until Build stores the result in the course.
std::string Png(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Larger than every screen the tests run on; made once.
const std::string& Huge()
{
    static const std::string picture = Png({1400, 1100});
    return picture;
}

// A window with buttons above the picture that need 360 pixels side by side.
class PictureWindowTest : public ControlWindowTest {
protected:
    void SetUp() override
    {
        // The main form stays bare because the buttons belong to the picture window's own
        // description. Their widths add up to 120 + 150 + 90 = 360. Only wide.png has a .cap file
        // beside it, with two lines in the course's 8-bit encoding, so the other pictures serve as
        // the case without a caption.
        Build("[f]\ntype=form\n",
              {{"struct_viewpic.txt", "[viewpic]\ntype=form\n"
                                      "[bar]\ntype=parent_panel\nalign=top\nheight=34\n"
                                      "[save]\ntype=sp_button\nmaster=bar\nalign=left\nwidth=120\ncaption=Сохранить\n"
                                      "[wall]\ntype=sp_button\nmaster=bar\nalign=left\nwidth=150\ncaption=Фон\n"
                                      "[close]\ntype=sp_button\nmaster=bar\nalign=right\nwidth=90\ncaption=Закрыть\n"
                                      "[html]\ntype=html\nalign=client\n"},
               {"pics/wide.png", Png({500, 300})},
               {"pics/wide.cap", "Широкая картинка"_cp + "\r\nвторая строка"_cp},
               {"pics/small.png", Png({40, 30})},
               {"pics/huge.png", Huge()}});
    }

    // The picture is named relative to the page: from lessons/page.htm the path ../pics/small.png
    // leads to pics/small.png in the course. The caller owns the window, and it is not shown yet.
    std::unique_ptr<PictureWindow> Show(const char* picture)
    {
        auto window = std::make_unique<PictureWindow>(&Window(), context_.Get());
        window->ShowPicture(ProgramFolder() + "lessons/page.htm", picture);
        return window;
    }

    // Relies on the description from SetUp, which gives the window a control named html.
    static HtmlView& View(PictureWindow& window) { return *window.Engine()->Get<HtmlView>("html"); }
};

TEST_F(PictureWindowTest, ThePictureIsShownWholeWithoutScrollBars)
{
    for (const char* picture : {"../pics/wide.png", "../pics/small.png"}) {
        auto window = Show(picture);
        HtmlView& view = View(*window);
        window->show();
        EXPECT_TRUE(view.HorzBar().isHidden()) << picture;
        EXPECT_TRUE(view.VertBar().isHidden()) << picture;
        // The content range may not exceed the visible size in either direction; together with the
        // hidden bars this means that nothing is cut off.
        EXPECT_LE(view.Renderer().HorzRangeMax(), view.Renderer().width()) << picture;
        EXPECT_LE(view.Renderer().VertRangeMax(), view.Renderer().height()) << picture;
        EXPECT_TRUE(WorkAreaOf(*window).contains(window->frameGeometry())) << picture;
    }
}

TEST_F(PictureWindowTest, ASmallPictureLeavesRoomForEveryButton)
{
    auto window = Show("../pics/small.png");
    window->show();
    EXPECT_GE(window->width(), 360);
    // The minimum counts as well as the first width, or the user could shrink the window until the
    // buttons overlap.
    EXPECT_GE(window->minimumWidth(), 360);
    const QWidget& close = window->Engine()->GetControl("close")->Widget();
    const QWidget& wall = window->Engine()->GetControl("wall")->Widget();
    // These two are docked from opposite sides and meet first when space runs out. In a bar of
    // exactly 360 the left one ends at pixel 269 and the right one starts at 270.
    EXPECT_LE(wall.geometry().right(), close.geometry().left());
}

TEST_F(PictureWindowTest, TheCaptionStandsUnderThePictureAndInTheTitle)
{
    auto window = Show("../pics/wide.png");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Широкая картинка"));
    const std::string page = View(*window).Renderer().PageSource().html;
    EXPECT_NE(page.find("Широкая картинка</p>"), std::string::npos) << page;
    // Only the first line of the caption file may reach the page.
    EXPECT_EQ(page.find("вторая"), std::string::npos);

    auto plain = Show("../pics/small.png");
    // Without a caption file the page has no paragraph at all, not an empty one.
    EXPECT_EQ(View(*plain).Renderer().PageSource().html.find("<p"), std::string::npos);
}

TEST_F(PictureWindowTest, APictureLargerThanTheScreenOpensMaximisedOnTop)
{
    auto window = Show("../pics/huge.png");
    // The window is not shown here, so the state and the flags must already be set when Show
    // returns.
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace
}  // namespace lectern::test
