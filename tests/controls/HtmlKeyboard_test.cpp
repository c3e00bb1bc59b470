// The links of a page from the keyboard: Tab and Shift+Tab walk them with a
// focus mark, Enter follows the marked one, and the focus moves on past
// either end.
#include "HtmlTestSupport.h"

#include "controls/html/HtmlRenderer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace lectern::test {
namespace {

std::vector<std::string> Hrefs(const HtmlDocument& document)
{
    std::vector<std::string> hrefs;
    for (const HtmlLink& link : document.Links())
        hrefs.push_back(link.href);
    return hrefs;
}

using HtmlLinksTest = HtmlCourseTest;

TEST_F(HtmlLinksTest, TheLinksOfAPageComeInPageOrderWithTheirBoxes)
{
    // A link is left out when it has no href or no content, when it or its parent is not
    // displayed, or when it is not visible. Five of the ten anchors remain.
    const auto doc = Layout(
        Page("<p>a <a href=\"one.htm\">one</a> b</p>"
             "<table><tr><td>cell</td><td><a href=\"two.htm#part\">two</a></td></tr></table>"
             "<a name=\"anchor\">no link</a><a href=\"empty.htm\"></a>"
             "<a href=\"none.htm\" style=\"display:none\">none</a>"
             "<div style=\"display:none\"><a href=\"inside.htm\">inside</a></div>"
             "<a href=\"hidden.htm\" style=\"visibility:hidden\">hidden</a>"
             "<div style=\"width:30%\"><a href=\"$act*1\">a long link over lines</a></div>"
             "<a href=\"box.htm\" style=\"display:block;height:30px\">box</a>"
             "<p><a href=\"big.png\"><img style=\"float:right\" width=\"50\" height=\"20\"></a></p>"),
        200);
    EXPECT_EQ(Hrefs(*doc),
              (std::vector<std::string>{"one.htm", "two.htm#part", "$act*1", "box.htm", "big.png"}));
    // Ties the list to hit testing: the centre of each box must lead back to the same link.
    for (const HtmlLink& link : doc->Links()) {
        ASSERT_FALSE(link.boxes.empty()) << link.href;
        for (const QRect& box : link.boxes)
            EXPECT_EQ(doc->LinkAt(box.center()), link.href) << link.href;
    }
    // The div is 30% of 200, or 60 pixels wide, so the link wraps into at least three boxes.
    const std::size_t lines = doc->Links()[2].boxes.size();
    EXPECT_GE(lines, 3u);
    EXPECT_EQ(doc->Links()[3].boxes.front().width(), 200);
    EXPECT_EQ(doc->Links()[3].boxes.front().height(), 30);

    // Another width lays the lines out anew, and the boxes with them.
    doc->Layout(400, 300);
    // At 400 the div is 120 pixels wide and the link needs fewer lines.
    EXPECT_LT(doc->Links()[2].boxes.size(), lines);
    EXPECT_EQ(doc->Links()[3].boxes.front().width(), 400);
}

// Sends the key to the widget that has the focus now, so a series of calls follows the focus as it
// moves. The release goes to the widget that got the press, even if the press moved the focus
// away. Without a focus widget the failed assertion ends this helper but not the calling test.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

void Tab()
{
    Press(Qt::Key_Tab);
}

void BackTab()
{
    // Qt delivers Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
}

// The renderer in an active window, followed by a line edit of the window.
class HtmlKeyboardTest : public HtmlCourseTest {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(renderer);
        layout->addWidget(after);
        window.resize(400, 340);
        // The window must be shown and active before setFocus, since a widget in an inactive
        // window does not report hasFocus.
        window.show();
        QApplication::setActiveWindow(&window);
        renderer->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(renderer->hasFocus());
        // This page must exist because a test follows the link to it, while c.htm is marked but
        // never opened. The named anchor in a.htm has no href, so Tab has three stops there.
        Write("b.htm", Page("<p>page b</p>"));
        Write("a.htm",
              Page("<p><a href=\"b.htm\">first</a> and text</p>"
                   "<table><tr><td>cell</td><td><a href=\"c.htm\">second</a></td></tr></table>"
                   "<p><a name=\"mark\">no link</a> <a href=\"#mark\">third</a></p>"));
        ASSERT_TRUE(renderer->LoadFile("a.htm"));
    }

    // The window is declared first so that it exists when the other two take it as their parent;
    // it deletes them with itself. The renderer is created before the line edit, and Qt's Tab
    // order follows creation.
    QWidget window;
    HtmlRenderer* renderer = new HtmlRenderer(&window);
    QLineEdit* after = new QLineEdit(&window);
};

TEST_F(HtmlKeyboardTest, TabAndShiftTabWalkTheLinksInPageOrderThenLeave)
{
    // Focus given by code, not by Tab, marks no link.
    EXPECT_EQ(renderer->FocusedLink(), "");
    std::vector<std::string> marked;
    for (int i = 0; i < 3; ++i) {
        Tab();
        marked.push_back(renderer->FocusedLink());
    }
    BackTab();
    marked.push_back(renderer->FocusedLink());
    BackTab();
    marked.push_back(renderer->FocusedLink());
    EXPECT_EQ(marked, (std::vector<std::string>{"b.htm", "c.htm", "#mark", "c.htm", "b.htm"}));
    EXPECT_TRUE(renderer->hasFocus());

    // Before the first link the focus goes back round to the line edit; from
    // there it comes back to the last link, and past it on to the line edit.
    BackTab();
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(renderer->FocusedLink(), "");
    BackTab();
    EXPECT_TRUE(renderer->hasFocus());
    // The way in decides the mark: coming backwards marks the last link, coming forwards the
    // first.
    EXPECT_EQ(renderer->FocusedLink(), "#mark");
    Tab();
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(renderer->FocusedLink(), "");
    Tab();
    EXPECT_TRUE(renderer->hasFocus());
    EXPECT_EQ(renderer->FocusedLink(), "b.htm");
}

TEST_F(HtmlKeyboardTest, EnterFollowsTheMarkedLinkAsAClickWould)
{
    std::vector<std::string> clicked;
    // The handler reads this through a reference when it is called, so the test can switch it
    // later. True means that the link was dealt with and the page stays; false lets the renderer
    // open the link itself.
    bool handle = true;
    QObject::connect(renderer, &HtmlRenderer::hotSpotClicked,
                     [&](const std::string& link, bool* handled) {
                         clicked.push_back(link);
                         *handled = handle;
                     });
    // Following a link from the keyboard must not raise this signal, so the count has to end at 0.
    int covered = 0;
    QObject::connect(renderer, &HtmlRenderer::hotSpotCovered, [&] { ++covered; });

    Press(Qt::Key_Return);
    EXPECT_TRUE(clicked.empty());
    Tab();
    Press(Qt::Key_Return);
    EXPECT_EQ(clicked, std::vector<std::string>{"b.htm"});
    EXPECT_EQ(renderer->CurrentFile(), Course() + "a.htm");
    EXPECT_EQ(renderer->FocusedLink(), "b.htm");

    handle = false;
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicked, (std::vector<std::string>{"b.htm", "b.htm"}));
    EXPECT_EQ(renderer->CurrentFile(), Course() + "b.htm");
    EXPECT_EQ(renderer->FocusedLink(), "");
    EXPECT_TRUE(renderer->hasFocus());
    EXPECT_EQ(covered, 0);
}

TEST_F(HtmlKeyboardTest, TheMarkIsDrawnAndGoesWithTheFocusOrThePage)
{
    // The page without a mark is the measure for the later grabs, which are compared pixel by
    // pixel.
    const QImage plain = renderer->grab().toImage();
    Tab();
    ASSERT_EQ(renderer->FocusedLink(), "b.htm");
    const QImage marked = renderer->grab().toImage();
    EXPECT_NE(marked, plain);

    // Another window for a while keeps the place, drawn only while the page
    // has the focus; another widget ends it.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(renderer->grab().toImage(), plain);
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(renderer->hasFocus());
    EXPECT_EQ(renderer->FocusedLink(), "b.htm");
    EXPECT_EQ(renderer->grab().toImage(), marked);
    after->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(renderer->FocusedLink(), "");
    renderer->setFocus(Qt::OtherFocusReason);
    // Coming back without Tab does not restore the old mark.
    EXPECT_EQ(renderer->grab().toImage(), plain);

    // A new page, even the same file again, starts without a mark.
    Tab();
    ASSERT_EQ(renderer->FocusedLink(), "b.htm");
    ASSERT_TRUE(renderer->LoadFile("a.htm#mark"));
    EXPECT_EQ(renderer->FocusedLink(), "");
    EXPECT_EQ(renderer->grab().toImage(), plain);
}

TEST_F(HtmlKeyboardTest, AClickOnThePageTakesTheFocusAndTheMark)
{
    Tab();
    ASSERT_EQ(renderer->FocusedLink(), "b.htm");
    after->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(renderer->FocusedLink(), "");
    // The point lies away from the links, so the press takes the focus and marks nothing.
    const QPoint blank(300, 200);
    QMouseEvent press(QEvent::MouseButtonPress, blank, renderer->mapToGlobal(blank),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(renderer, &press);
    EXPECT_TRUE(renderer->hasFocus());
    EXPECT_EQ(renderer->FocusedLink(), "");
}

TEST_F(HtmlKeyboardTest, AMarkedLinkIsScrolledIntoView)
{
    // The 3000 pixel block is far higher than the window, so the two links cannot be in view
    // together.
    renderer->LoadText(Page("<a href=\"top.htm\">top</a><div style=\"height:3000px\"></div>"
                            "<a href=\"bottom.htm\">bottom</a><div style=\"height:100px\"></div>"),
                       {});
    Tab();
    EXPECT_EQ(renderer->VertPosition(), 0);
    Tab();
    ASSERT_EQ(renderer->FocusedLink(), "bottom.htm");
    const QRect box = renderer->Document()->Links()[1].Bounds();
    // The link must lie wholly in view: its top not above the scroll position and its bottom not
    // below the lower edge of the view.
    EXPECT_LE(renderer->VertPosition(), box.top());
    EXPECT_GE(renderer->VertPosition() + renderer->height(), box.bottom());
    BackTab();
    EXPECT_EQ(renderer->VertPosition(), 0);
}

TEST_F(HtmlKeyboardTest, TheFormControlsOfThePageKeepTheirOwnTab)
{
    renderer->LoadText(Page("<a href=\"x.htm\">x</a><input id=\"1\"><input id=\"2\">"), {});
    const auto controls = renderer->FormControls();
    ASSERT_EQ(controls.size(), 2u);
    QWidget* first = renderer->FormWidget(*controls[0]);
    QWidget* second = renderer->FormWidget(*controls[1]);
    ASSERT_TRUE(first && second);
    // From the first field, Tab goes through the fields and out to the line edit without coming to
    // the link, which stands before them on the page.
    first->setFocus(Qt::OtherFocusReason);
    Tab();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(renderer->FocusedLink(), "");
    Tab();
    EXPECT_TRUE(after->hasFocus());
    BackTab();
    EXPECT_TRUE(second->hasFocus());
    BackTab();
    EXPECT_TRUE(first->hasFocus());
    // Back from the page's first field to the page itself: its last link;
    // on from the last link to the first field.
    BackTab();
    EXPECT_TRUE(renderer->hasFocus());
    EXPECT_EQ(renderer->FocusedLink(), "x.htm");
    Tab();
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(HtmlKeyboardTest, ArrowKeysChooseRoundTheRadioButtonsOfOneName)
{
    renderer->LoadText(Page("<div style=\"height:400px\"><input type=radio name=q1 id=a>"
                            "<input type=radio name=q1 id=b><input type=radio name=q1 id=c disabled></div>"
                            "<input type=radio name=q1 id=d><input type=radio name=q2 id=e>"),
                       {});
    const auto controls = renderer->FormControls();
    ASSERT_EQ(controls.size(), 5u);
    renderer->FormWidget(*controls[0])->setFocus(Qt::OtherFocusReason);
    std::string chosen;
    // From a the keys lead Down to b, Right past the disabled c to d, Down round to a, Up back
    // round to d, and Left to b. Each step adds the id of any checked button and then a space, so
    // two checked at once would show in the text.
    for (int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left}) {
        Press(key);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (!controls[i]->Checked())
                continue;
            chosen += controls[i]->Attribute("id");
            // The chosen one has the focus, scrolled into view when it was below.
            EXPECT_EQ(renderer->FormWidget(*controls[i]), QApplication::focusWidget());
        }
        chosen += ' ';
    }
    // The disabled one is passed over, the group is gone round, and the
    // radio button of the other name is never chosen.
    EXPECT_EQ(chosen, "b d a d b ");
    EXPECT_FALSE(controls[4]->Checked());
}

TEST_F(HtmlKeyboardTest, TheFocusedFieldAndLinkHaveAClearMark)
{
    // The 10 pixel padding leaves room on the page for a mark around the link.
    renderer->LoadText(Page("<div style=\"padding:10px\"><p><a href=\"x.htm\">x</a></p>"
                            "<p><input type=radio name=q id=a></p></div>"),
                       {});
    const QColor mark = renderer->palette().color(QPalette::Active, QPalette::Highlight);
    // Looks at four points, two pixels out from the middle of each side, and returns how many have
    // the highlight colour, so 4 means a mark all round. The page is grabbed anew on each call
    // because the mark moves between calls. Box and image coordinates agree because the page is
    // not scrolled.
    const auto markedAround = [&](const QRect& box) {
        const QImage page = renderer->grab().toImage();
        int marked = 0;
        for (const QPoint point : {QPoint(box.left() - 2, box.center().y()), QPoint(box.right() + 2, box.center().y()),
                                   QPoint(box.center().x(), box.top() - 2), QPoint(box.center().x(), box.bottom() + 2)})
            marked += page.pixelColor(point) == mark ? 1 : 0;
        return marked;
    };
    Tab();
    ASSERT_EQ(renderer->FocusedLink(), "x.htm");
    EXPECT_EQ(markedAround(renderer->Document()->Links().front().Bounds()), 4);
    QWidget* radio = renderer->FormWidget(*renderer->FormControls().front());
    radio->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(markedAround(radio->geometry()), 4);
}

}  // namespace
}  // namespace lectern::test
