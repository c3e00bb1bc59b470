/*
 * Drives an HTML view on a form where it is wired to a table of contents, a title label and two
 * history menus. Pages are loaded directly, by engine actions or through links, and the tests then
 * read what the view passed on: recorded actions, requests to the desktop shell, the tree's
 * selected link and the label's caption. Links are written with backslashes and relative to the
 * page, while the renderer reports full paths with forward slashes, so expectations differ in form
 * depending on which side is asked.
 */
#include "controls/HtmlView.h"

#include "controls/ContentsTree.h"
#include "controls/Label.h"
#include "ControlWindow.h"
#include "engine/DescribedMenu.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QKeyEvent>

namespace lectern::test {
namespace {

std::string Page(const std::string& title, const std::string& body)
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// Builds the same small course before each test: three lesson pages in a subfolder and one page in
// the root, of which the tree lists all but c.htm.
class HtmlViewTest : public ControlWindowTest {
protected:
    void SetUp() override
    {
        // The view names its partners by section: link_tree_ex points to the tree and label_title
        // to the label. The value of action, "page", is the prefix seen in front of links that
        // become actions.
        Build(R"([f]
type=form
width=600
height=400
[toc]
type=tree_ex
align=left
width=150
load=toc.txt
[title]
type=label
[html]
type=html
align=client
action=page
link_tree_ex=toc
label_title=title
[back]
type=pop_menu
history_back=html
glob_action=test*pick
[forward]
type=pop_menu
history_prev=html
glob_action=test*pick
)",
              {{"toc.txt", "Один;lessons\\a.htm\nДва;lessons\\b.htm\nТри;l2.html\n"},
               {"lessons/a.htm", Page("A", "<a href='b.htm'>b</a>")},
               {"lessons/b.htm", Page("B", "b")},
               {"lessons/c.htm", Page("C", "c")},
               {"l2.html", Page("L2", "<p id='part2'>two</p>")}});
        // Collects the actions the view sends, so a test can compare them in order.
        View().SetActionHandler([this](const ActionRecord& record) { actions.push_back(record.action); });
    }

    HtmlView& View() { return Get<HtmlView>("html"); }
    std::string Course() const { return ProgramFolder(); }

    std::vector<std::string> actions;
};

TEST_F(HtmlViewTest, LinkPolicyDecidesByTheLink)
{
    ASSERT_TRUE(View().LoadPage("lessons\\a.htm"));
    struct Case {
        std::string link;
        bool handled;
        std::vector<std::string> actions;
        std::size_t shellRequests;
    };
    // The shell count is a running total, since only the actions are cleared between cases. The
    // mail link brings it to 1, "#top" leaves it there, and notes.doc makes it 2, so the order of
    // the cases matters.
    const Case cases[] = {
        {"$next*3", true, {"page*next*3"}, 0},
        {"$read*texts\\ocean.htm", true, {"page*read*texts\\ocean.htm"}, 0},
        {"clip.swf#a", false, {"swf*" + Course() + "lessons/clip.swf#a"}, 0},
        {"other.htm#x", false, {}, 0},
        {"mailto:teacher@school.ru", false, {}, 1},
        {"#top", false, {}, 1},
        {"notes.doc", false, {}, 2},
    };
    for (const Case& c : cases) {
        actions.clear();
        EXPECT_EQ(View().ApplyLinkPolicy(c.link), c.handled) << c.link;
        EXPECT_EQ(actions, c.actions) << c.link;
        EXPECT_EQ(context_.Desktop().shell.size(), c.shellRequests) << c.link;
    }
    EXPECT_EQ(context_.Desktop().shell[1].file, "notes.doc");
}

TEST_F(HtmlViewTest, PictureLinksOpenTheViewerOrBecomeActions)
{
    EXPECT_TRUE(View().ApplyLinkPolicy("pics\\big.JPG"));
    EXPECT_TRUE(actions.empty());
    // The same link now turns into an action under the "page" prefix, with its backslash and
    // capitals kept.
    View().SetPicturesInViewer(false);
    EXPECT_TRUE(View().ApplyLinkPolicy("pics\\big.JPG"));
    EXPECT_EQ(actions, std::vector<std::string>{"page*pics\\big.JPG"});
}

TEST_F(HtmlViewTest, ALinkFollowedFromTheKeyboardGoesThroughTheLinkPolicy)
{
    ASSERT_TRUE(View().LoadPage("lessons\\a.htm"));
    // Tab reaches the only link of page A and Return follows it. The keys go straight to the
    // renderer, so the window needs no focus.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&View().Renderer(), &press);
    }
    EXPECT_EQ(View().Renderer().CurrentFile(), Course() + "lessons/b.htm");
    EXPECT_EQ(Get<ContentsTree>("toc").SelectedLink(), "lessons\\b.htm");
    EXPECT_EQ(Get<Label>("title").Caption(), "B");
}

TEST_F(HtmlViewTest, PageLinksReselectTheTableOfContents)
{
    ASSERT_TRUE(View().LoadPage("lessons\\a.htm"));
    // From lessons/ the link leads up to the root. The tree entry is found although the link has
    // capitals and a fragment: "..\L2.HTML#part2" selects "l2.html".
    View().ApplyLinkPolicy("..\\L2.HTML#part2");
    EXPECT_EQ(Get<ContentsTree>("toc").SelectedLink(), "l2.html");
}

TEST_F(HtmlViewTest, HtmlLoadFollowsWithTheTreeAndTheTitle)
{
    Engine().RunAction("html_load*html*lessons\\b.htm");
    EXPECT_EQ(Get<ContentsTree>("toc").SelectedLink(), "lessons\\b.htm");
    EXPECT_EQ(Get<Label>("title").Caption(), "B");
}

TEST_F(HtmlViewTest, HistoryMenusListThePagesBehindAndAhead)
{
    for (const char* page : {"lessons\\a.htm", "lessons\\b.htm", "lessons\\c.htm"})
        View().LoadPage(page);
    Window().show();
    Engine().RunAction("menu_show*back");
    DescribedMenu* back = Engine().GetMenu("back");
    // C is the page shown and is not listed, which leaves two of the three pages, the nearest
    // first.
    ASSERT_EQ(back->ItemCount(), 2);
    EXPECT_EQ(back->ItemAt(0)->Caption(), "B");
    EXPECT_EQ(back->ItemAt(1)->Caption(), "A");
    // A picks the second step back: the history verb with 2 comes first, then, after "//", the
    // menu's glob_action with the page's full path added.
    EXPECT_EQ(back->ItemAt(1)->Action(), "html_go_history*html*2//test*pick*" + Course() + "lessons/a.htm");
    back->hide();

    // Two steps in one action string lead from C to A, so both B and C now lie ahead.
    Engine().RunAction("html_back*html//html_back*html");
    EXPECT_EQ(Get<Label>("title").Caption(), "A");
    Engine().RunAction("menu_show*forward");
    DescribedMenu* forward = Engine().GetMenu("forward");
    ASSERT_EQ(forward->ItemCount(), 2);
    // The pages ahead are listed with the farthest first: C, two steps away, stands above B.
    EXPECT_EQ(forward->ItemAt(0)->Caption(), "C");
    forward->hide();
}

TEST_F(HtmlViewTest, HistoryVerbsIgnoreHiddenViewsAndIndicesOutOfRange)
{
    View().LoadPage("lessons\\a.htm");
    View().LoadPage("lessons\\b.htm");
    Engine().RunAction("html_go_history*html*25");
    // Index 0 is the newest page; with two pages in the history, 25 is out of range and moves
    // nothing.
    EXPECT_EQ(View().Renderer().HistoryIndex(), 0);
    View().SetShown(false);
    Engine().RunAction("html_back*html");
    EXPECT_EQ(View().Renderer().HistoryIndex(), 0);
    // Hiding stops html_back, but going to an index still works: 1 leads to a.htm while the view
    // is hidden.
    Engine().RunAction("html_go_history*html*1");
    EXPECT_EQ(View().Renderer().CurrentFile(), Course() + "lessons/a.htm");
}

TEST_F(HtmlViewTest, AMissingPageIsReportedAndThePageStays)
{
    View().LoadPage("lessons\\a.htm");
    Messages().Clear();
    Engine().RunAction("html_load*html*lessons\\missing.htm");
    EXPECT_EQ(Messages().Utf8(), std::vector<std::string>{"Не найден файл (HtmlView): lessons\\missing.htm"});
    EXPECT_EQ(View().Renderer().CurrentFile(), Course() + "lessons/a.htm");
}

TEST_F(HtmlViewTest, AFontSizeBeyondAnyFontIsCutToTheLargest)
{
    // Builds a second form in place of the one from SetUp, with the largest 32-bit number as its
    // font size.
    Build("[f]\ntype=form\n[html]\ntype=html\nfont_size=2147483647\n");
    EXPECT_EQ(View().Renderer().DefaultFontSize(), 1500);
}

TEST_F(HtmlViewTest, DragScrollingMovesByATenthOfTheDistance)
{
    // The content must be larger than the view, or there would be nothing to scroll.
    View().LoadPageText("<div style='width:3000px;height:3000px'>wide</div>");
    View().SetDragScroll(true);
    HtmlRenderer& renderer = View().Renderer();
    Mouse(renderer, QEvent::MouseButtonPress, QPoint(100, 100));
    // The pointer is 35 pixels left of the press; a tenth of that, cut to a whole number, is 3.
    Mouse(renderer, QEvent::MouseMove, QPoint(65, 100));
    EXPECT_EQ(renderer.HorzPosition(), 3);
    // Distance is measured from the press and not from the last move, so an event at the same
    // point scrolls by 3 again, to 6.
    Mouse(renderer, QEvent::MouseMove, QPoint(65, 100));
    EXPECT_EQ(renderer.HorzPosition(), 6);
    Mouse(renderer, QEvent::MouseButtonRelease, QPoint(65, 100));
    Mouse(renderer, QEvent::MouseMove, QPoint(0, 100));
    EXPECT_EQ(renderer.HorzPosition(), 6);
    EXPECT_TRUE(renderer.NoSelect());
}

TEST_F(HtmlViewTest, ShowPicturePageResolvesAgainstThePage)
{
    // The picture's path is resolved from the folder of the page given, not of the page shown:
    // "..\pics" from lessons/ ends in the course root.
    EXPECT_EQ(View().ShowPicturePage(Course() + "lessons/a.htm", "..\\pics\\frog.jpg"),
              Course() + "pics/frog.jpg");
    EXPECT_EQ(View().Renderer().PageSource().html,
              "<div style=\"text-align:center\"><img src=\"" + Course() + "pics/frog.jpg\"></div>");
}

}  // namespace
}  // namespace lectern::test
