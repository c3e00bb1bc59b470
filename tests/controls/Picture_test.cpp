#include "controls/Picture.h"
#include "ControlWindow.h"

namespace lectern::test {
namespace {

class PictureTest : public ControlWindowTest {};

// The look is the behaviour: the decoration is what the skin gives its theme
// object, and nothing without one.
TEST_F(PictureTest, TheSkinDrawsTheDecorationOfItsThemeObject)
{
    Build("[main]\ntype=form\nwidth=300\nheight=200\n"
          "[logo]\ntype=pic\nleft=10\ntop=10\nwidth=40\nheight=30\nskin=logo*ignored\n"
          "[plain]\ntype=pic\nleft=60\ntop=10\nwidth=40\nheight=30\n");
    Picture& logo = Get<Picture>("logo");
    EXPECT_EQ(logo.property("theme").toString(), QStringLiteral("logo"));
    EXPECT_EQ(Get<Picture>("plain").property("theme").toString(), QStringLiteral("default"));
    Window().setStyleSheet(QStringLiteral("[theme=\"logo\"] { background-color: #123456; }"));
    Window().show();
    EXPECT_EQ(logo.geometry(), QRect(10, 10, 40, 30));
    EXPECT_EQ(logo.grab().toImage().pixelColor(20, 15), QColor(0x12, 0x34, 0x56));
    const QColor behind = Window().grab().toImage().pixelColor(80, 25);
    EXPECT_NE(behind, QColor(0x12, 0x34, 0x56));
}

}  // namespace
}  // namespace lectern::test
