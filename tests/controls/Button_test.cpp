/*
 * Builds push buttons and speed buttons from description text and checks their captions, keys,
 * clicks, pressed states, menus and pictures. A test puts its sections after the common form,
 * drives the button by click() or by a verb given to the engine, and then reads the widget, the
 * records handed over or the messages. An action test*a*b leaves a message with a*b in it, which
 * is how dispatches are counted without a callback. Several actions in one string are parted by
 * //.
 */
#include "controls/Button.h"
#include "controls/SpeedButton.h"
#include "ControlWindow.h"
#include "engine/DescribedMenu.h"
#include "resources/TextCodec.h"

#include <QBuffer>
#include <QImage>

namespace lectern::test {
namespace {

// Ends with a line break, so that a test can append its own sections directly.
const std::string kForm = "[main]\ntype=form\nwidth=800\nheight=600\n";

class ButtonTest : public ControlWindowTest {};

// The keys follow the type line of the section; shown is the text the button [Ok] must then have.
struct CaptionCase {
    std::string keys;
    std::string shown;
};

class ButtonCaptionTest : public ControlWindowTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ButtonCaptionTest, CaptionEqualToTheNameIsCleared)
{
    Build(kForm + "[Ok]\ntype=button\n" + GetParam().keys + "[sb]\ntype=sp_button\n" + GetParam().keys);
    EXPECT_EQ(FromQString(Get<Button>("Ok").text()), GetParam().shown);
}

// The comparison regards case: for the button Ok the caption "Ok" is cleared, while "ok" stays.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonCaptionTest,
                         ::testing::Values(CaptionCase{"", ""}, CaptionCase{"caption=Ok\n", ""},
                                           CaptionCase{"caption=ok\n", "ok"},
                                           CaptionCase{"caption=Go on\n", "Go on"}));

TEST_F(ButtonTest, SpeedButtonWithoutCaptionShowsNone)
{
    // The hint is there to show that it does not become the caption either.
    Build(kForm + "[sb]\ntype=sp_button\nhint=tip\n");
    EXPECT_TRUE(Get<SpeedButton>("sb").text().isEmpty());
}

TEST_F(ButtonTest, ClickDispatchesTheActionWithTheButtonsPlace)
{
    Build(kForm + "[go]\ntype=button\nleft=40\ntop=30\nheight=28\naction=go_examen*insert\n");
    auto& button = Get<Button>("go");
    auto& handed = HandOvers();
    button.click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].action, "go_examen*insert");
    EXPECT_EQ(handed[0].height, 28);
    // The record carries the button's top left corner in screen coordinates, not the left=40 and
    // top=30 of the description, which count from the form.
    const QPoint corner = button.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(QPoint(handed[0].x, handed[0].y), corner);
    EXPECT_EQ(handed[0].sender, &button);
}

TEST_F(ButtonTest, ClickButVerbClicksTheButton)
{
    Build(kForm + "[go]\ntype=button\naction=test*a*b\n[sb]\ntype=sp_button\naction=test*c*d\n");
    // Each kind of button has its own verb. The messages a*b and c*d tell which of the two was
    // really clicked.
    Engine().RunAction("click_but*go//click_spbut*sb");
    EXPECT_EQ(MessagesWith("a*b"), 1);
    EXPECT_EQ(MessagesWith("c*d"), 1);
}

TEST_F(ButtonTest, KeysOfTheButton)
{
    // The font key holds family, size, colour and style parted by stars. Of the skin key only the
    // part before the star reaches the "theme" property, here "dark".
    Build(kForm + "[go]\ntype=button\nhint=Press\ntext_align=left\nword_wrap=true\n"
          "transparent=false\nfont=Serif*14*#FF0000*b\nskin=dark*other.skn\n");
    auto& button = Get<Button>("go");
    EXPECT_EQ(button.toolTip(), QStringLiteral("Press"));
    EXPECT_EQ(button.TextAlignment(), HorizontalAlignment::Left);
    EXPECT_TRUE(button.WordWrap());
    // transparent=false means that the button fills its own background.
    EXPECT_TRUE(button.autoFillBackground());
    EXPECT_EQ(button.font().pointSize(), 14);
    EXPECT_TRUE(button.font().bold());
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(button.property("theme").toString(), QStringLiteral("dark"));
    EXPECT_FALSE(button.autoDefault());
    // Painting with the description's alignment and wrapping works offscreen.
    EXPECT_FALSE(button.grab().isNull());
}

TEST_F(ButtonTest, EmptyThemeObjectKeepsTheDefault)
{
    // Nothing stands before the star, so no theme is named and "default" must remain.
    Build(kForm + "[go]\ntype=button\nskin=*other.skn\n");
    EXPECT_EQ(Get<Button>("go").property("theme").toString(), QStringLiteral("default"));
}

TEST_F(ButtonTest, ShowOrHideTogglesTheButton)
{
    Build(kForm + "[go]\ntype=button\n[sb]\ntype=sp_button\n");
    Engine().RunAction("button_show_or_hide*go//spbutton_show_or_hide*sb");
    // isHidden() tells whether the button itself was hidden; isVisible() would also depend on the
    // window being shown.
    EXPECT_TRUE(Get<Button>("go").isHidden());
    EXPECT_TRUE(Get<SpeedButton>("sb").isHidden());
    Engine().RunAction("button_show_or_hide*go");
    EXPECT_FALSE(Get<Button>("go").isHidden());
}

class SpeedButtonTest : public ControlWindowTest {};

// The verb flips the state at each call and takes the matching hint with it: hint_down when
// pressed, hint_up when released. The plain hint shows only until the first flip.
TEST_F(SpeedButtonTest, SbuttonDownTwiceReturnsTheButtonWithItsHints)
{
    Build(kForm + "[sb]\ntype=sp_button\nhint=plain\nhint_down=Release\nhint_up=Press\n");
    auto& button = Get<SpeedButton>("sb");
    EXPECT_FALSE(button.Pressed());
    EXPECT_EQ(button.toolTip(), QStringLiteral("plain"));
    Engine().RunAction("sbutton_down*sb");
    EXPECT_TRUE(button.Pressed());
    EXPECT_TRUE(button.RememberedDown());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Release"));
    Engine().RunAction("sbutton_down*sb");
    EXPECT_FALSE(button.Pressed());
    EXPECT_FALSE(button.RememberedDown());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Press"));
}

TEST_F(SpeedButtonTest, WithoutStateHintsTheHintStays)
{
    Build(kForm + "[sb]\ntype=sp_button\nhint=plain\nhint_down=Release\n");
    auto& button = Get<SpeedButton>("sb");
    // The press sets "Release". The second call releases the button but finds no hint_up, so the
    // text of the press stays and the plain hint does not come back.
    Engine().RunAction("sbutton_down*sb//sbutton_down*sb");
    EXPECT_EQ(button.toolTip(), QStringLiteral("Release"));
}

// Unlike sbutton_down this verb sets a state instead of flipping it: down by default, up when the
// third part is false. The tooltip is left alone.
TEST_F(SpeedButtonTest, SpbuttonDownSetsStateButNotTheHint)
{
    Build(kForm + "[sb]\ntype=sp_button\nhint=plain\nhint_down=Release\nhint_up=Press\n");
    auto& button = Get<SpeedButton>("sb");
    Engine().RunAction("spbutton_down*sb");
    EXPECT_TRUE(button.Pressed());
    EXPECT_TRUE(button.RememberedDown());
    EXPECT_EQ(button.toolTip(), QStringLiteral("plain"));
    Engine().RunAction("spbutton_down*sb*false");
    EXPECT_FALSE(button.Pressed());
    EXPECT_FALSE(button.RememberedDown());
}

TEST_F(SpeedButtonTest, GroupMembersReleaseEachOther)
{
    // b1 and b2 share group 1, b3 is alone in group 2 and b4 has no group. Pressing b2 must
    // release b1 and leave b3 down.
    Build(kForm + "[b1]\ntype=sp_button\ngroup=1\ndown=true\n[b2]\ntype=sp_button\ngroup=1\n"
          "[b3]\ntype=sp_button\ngroup=2\ndown=true\n[b4]\ntype=sp_button\n");
    auto& b1 = Get<SpeedButton>("b1");
    auto& b2 = Get<SpeedButton>("b2");
    auto& b3 = Get<SpeedButton>("b3");
    ASSERT_TRUE(b1.Pressed());
    Engine().RunAction("spbutton_down*b2");
    EXPECT_FALSE(b1.Pressed());
    EXPECT_TRUE(b2.Pressed());
    EXPECT_TRUE(b3.Pressed());
    // A click presses through the group but leaves the remembered state.
    b1.click();
    EXPECT_TRUE(b1.Pressed());
    EXPECT_FALSE(b2.Pressed());
    // Pressed and remembered are two separate states. b1 is remembered from down=true and b2 from
    // the verb; neither the release through the group nor a click clears that.
    EXPECT_TRUE(b1.RememberedDown());
    EXPECT_TRUE(b2.RememberedDown());
    // A pressed group member stays down when clicked again.
    b1.click();
    EXPECT_TRUE(b1.Pressed());
}

TEST_F(SpeedButtonTest, WithoutGroupAClickDoesNotStayDown)
{
    Build(kForm + "[sb]\ntype=sp_button\naction=test*x*y\n");
    auto& button = Get<SpeedButton>("sb");
    // A button outside a group sends its action once and springs back.
    button.click();
    EXPECT_FALSE(button.Pressed());
    EXPECT_EQ(MessagesWith("x*y"), 1);
}

TEST_F(SpeedButtonTest, DownKeyPressesAndRemembers)
{
    Build(kForm + "[sb]\ntype=sp_button\ndown=true\n");
    EXPECT_TRUE(Get<SpeedButton>("sb").Pressed());
    EXPECT_TRUE(Get<SpeedButton>("sb").RememberedDown());
}

TEST_F(SpeedButtonTest, MissingNameIsReportedByTheLookup)
{
    Build(kForm + "[sb]\ntype=sp_button\n");
    Engine().RunAction("sbutton_down*nosuch//spbutton_down*nosuch");
    // One message for each of the two verbs.
    EXPECT_EQ(MessagesWith("GetComponent. Не найден контрол: nosuch"), 2);
}

TEST_F(SpeedButtonTest, MenuGivesTheButtonAChevron)
{
    Build(kForm + "[pm]\ntype=pop_menu\ncaption=One\naction=nil\n[sb]\ntype=sp_button\nmenu=pm\n");
    auto& button = Get<SpeedButton>("sb");
    // The cast brings both sides to QMenu* for the comparison.
    EXPECT_EQ(button.menu(), static_cast<QMenu*>(Engine().GetMenu("pm")));
    EXPECT_EQ(button.popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(SpeedButtonTest, UnknownMenuIsReported)
{
    Build(kForm + "[sb]\ntype=sp_button\nmenu=nosuch\n");
    // The button is still built, only without a menu.
    EXPECT_EQ(Get<SpeedButton>("sb").menu(), nullptr);
    EXPECT_EQ(MessagesWith("Не найден контрол: nosuch"), 1);
}

// Gives the image as the bytes of a BMP file, for use as a file of the window. The buffer writes
// straight into the byte array, which therefore has to outlive it, and must be open before the
// image is saved.
std::string BitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

TEST_F(SpeedButtonTest, PictureStripGivesTheFirstSquareWithItsBackgroundCleared)
{
    // 32 by 16 pixels hold two squares of 16. The magenta stands for the background, and the one
    // black pixel at (8, 8) lies inside the first square.
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    strip.setPixel(8, 8, qRgb(0, 0, 0));
    Build(kForm + "[sb]\ntype=sp_button\nbmp=pic.bmp\n", {{"pic.bmp", BitmapBytes(strip)}});
    auto& button = Get<SpeedButton>("sb");
    ASSERT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.iconSize(), QSize(16, 16));
    const QImage shown = button.icon().pixmap(QSize(16, 16)).toImage();
    // The background has become fully transparent, while the black pixel is still opaque.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(8, 8)), 255);
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(SpeedButtonTest, MissingPictureGivesTheArchiveMessage)
{
    Build(kForm + "[sb]\ntype=sp_button\nbmp=nosuch.bmp\n");
    EXPECT_TRUE(Get<SpeedButton>("sb").icon().isNull());
    EXPECT_EQ(MessagesWith("Не найден файл"), 1);
}

TEST_F(SpeedButtonTest, MalformedGroupIsReported)
{
    Build(kForm + "[sb]\ntype=sp_button\ngroup=one\n");
    // "one" is no number: the group stays 0, and the message names the key.
    EXPECT_EQ(Get<SpeedButton>("sb").Group(), 0);
    EXPECT_EQ(MessagesWith("group"), 1);
}

TEST_F(SpeedButtonTest, FoundByItsAction)
{
    Build(kForm + "[a]\ntype=sp_button\naction=go*one\n[b]\ntype=sp_button\naction=go*two\n");
    // Both actions share the verb go, so the part after the star has to decide.
    EXPECT_EQ(Engine().FindSpeedButtonByAction("go", "two"), &Get<SpeedButton>("b"));
}

}  // namespace
}  // namespace lectern::test
