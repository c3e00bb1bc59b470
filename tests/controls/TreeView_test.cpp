/*
 * Builds a form with a tree control from a text description and in-memory course files, drives it
 * by clicks, keys and tree_ commands, and checks what is selected, recorded and dispatched. A
 * user's click or key release dispatches the node's action, while a selection by program only
 * changes the selection and the history; walking by command dispatches too. TakeActions hands out
 * what was dispatched since the last call, so a test drains it before the step it wants to judge.
 * Later tests link the tree to buttons, menus and an HTML view.
 */
#include "controls/TreeView.h"

#include "ControlWindow.h"
#include "TreeTestSupport.h"
#include "controls/HtmlView.h"
#include "controls/SpeedButton.h"
#include "engine/DescribedMenu.h"
#include "engine/Menus.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QKeyEvent>

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=500\nheight=400\nreg_dat=Software\\LecternTest\\Tree\n";
// A branch A with children, a branch B whose child is deeper, a leaf C.
const std::string kTree = "A;a.htm\n A1;a1.htm\n A2;a2.htm\nB;b.htm\n B1;b1.htm\n  B11;b11.htm\nC;c.htm\n";

// Delivers the event straight to the widget and returns after it is handled, so a test can check
// the effect on the next line. With autoRepeat the event looks like one from a key held down.
void Key(QWidget& widget, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&widget, &event);
}

class TreeViewTest : public ControlWindowTest {
protected:
    // Puts the tree's section after the extra sections, so menus it works with are described
    // first. The keys come last, and a repeated key takes over from the defaults: height=350
    // replaces the 300 given here. A second call builds a new form, so use the reference it
    // returns and not the earlier one.
    TreeView& BuildTree(const std::string& keys, const std::string& file = kTree, const std::string& more = {},
                        const std::vector<std::pair<std::string, std::string>>& files = {})
    {
        std::vector<std::pair<std::string, std::string>> all{{"tree.txt", file}};
        all.insert(all.end(), files.begin(), files.end());
        Build(kForm + more + "[toc]\ntype=tree\nwidth=300\nheight=300\n" + keys, all);
        // Drops what building handed over, so that a later count covers the test's own steps.
        HandOvers();
        // Clicks are aimed at an item's visible row, which needs a laid-out tree.
        Window().show();
        return Get<TreeView>("toc");
    }

    // Selects the items one after the other, as clicks would.
    static void Visit(TreeView& tree, std::initializer_list<const char*> captions)
    {
        // Each change of the current item adds a history entry but dispatches no action. Naming
        // the item that is already current changes nothing, so it adds no entry.
        for (const char* caption : captions)
            tree.setCurrentItem(Item(tree, caption));
    }

    // The history's captions, newest first.
    static std::vector<std::string> Captions(const TreeView& tree)
    {
        std::vector<std::string> captions;
        for (int k = 0; k < tree.History().Count(); ++k)
            captions.push_back(tree.History().Caption(k));
        return captions;
    }

};

// One tree file and what it must turn into. The name also becomes the test's suffix, so it must be
// unique and made of letters, digits and underscores.
struct FormatCase {
    const char* name;
    std::string file;
    std::string outline;
    std::vector<std::pair<std::string, bool>> records;  // link and click flag, in file order
};

// GoogleTest finds this through the argument's namespace, so it must stay beside FormatCase.
// Without it a failure prints the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// next to the one TreeViewTest already has.
class TreeViewFormatTest : public TreeViewTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TreeViewFormatTest, LinesBecomeNodesAsInTheContentsTree)
{
    auto& tree = BuildTree("load=tree.txt\n", GetParam().file);
    EXPECT_EQ(Outline(tree), GetParam().outline);
    // The outline cannot show the click flag or a record with an empty link, so the records are
    // compared separately.
    std::vector<std::pair<std::string, bool>> records;
    for (const TreeView::LinkRecord& record : tree.Records())
        records.emplace_back(record.link, record.click);
    EXPECT_EQ(records, GetParam().records);
}

// One leading space is one level. The first semicolon ends the caption and the rest is the link,
// so "P;p.htm;x" links to "p.htm;x". "Index;" has an empty link and gets the click flag, while
// "Plain" makes no record at all. The over-indented ";" adds no node: it sets the flag on A, the
// node current at that point. Two empty lines are two nodes without a caption, which the outline
// shows as a lone comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeViewFormatTest,
    ::testing::Values(
        FormatCase{"ChildrenAndSiblings", kTree, "A[a.htm]{A1[a1.htm],A2[a2.htm]},B[b.htm]{B1[b1.htm]{B11[b11.htm]}},C[c.htm]",
                   {{"a.htm", false}, {"a1.htm", false}, {"a2.htm", false}, {"b.htm", false}, {"b1.htm", false},
                    {"b11.htm", false}, {"c.htm", false}}},
        FormatCase{"ASemicolonAloneMakesTheNodeClickable", "Index;\nPlain\n", "Index,Plain", {{"", true}}},
        FormatCase{"ClickFlagOfADeepLineGoesToTheCurrentNode", "A;a.htm\n   ;\n", "A[a.htm]", {{"a.htm", true}}},
        FormatCase{"LinkKeepsFurtherSemicolons", "P;p.htm;x\n", "P[p.htm;x]", {{"p.htm;x", false}}},
        FormatCase{"LineWithoutSeparator", "Only a caption\n", "Only a caption", {}},
        FormatCase{"EmptyLines", "\n\n", ",", {}},
        FormatCase{"EmptyFile", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeViewTest, CaptionsReadInEitherEncoding)
{
    // The same text in the code page and in UTF-8. No key names the encoding, so the loader has to
    // tell it from the bytes.
    for (const std::string& file : {"Вода;w.htm\n Лёд\n"_cp, std::string("Вода;w.htm\n Лёд\n")}) {
        auto& tree = BuildTree("load=tree.txt\n", file);
        EXPECT_EQ(tree.topLevelItem(0)->text(0), QString::fromUtf8("Вода"));
        EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QString::fromUtf8("Лёд"));
    }
}

TEST_F(TreeViewTest, AMissingFileIsReportedAndLeavesAnEmptyTree)
{
    auto& tree = BuildTree("load=nowhere.txt\n");
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(MessagesWith("Не найден файл"), 1);
}

TEST_F(TreeViewTest, AClickDispatchesTheActionWithTheLink)
{
    struct Case {
        const char* action;
        const char* node;
        std::vector<std::string> dispatched;
    };
    // The link replaces the word insert, or is appended when the action has none. An empty link
    // takes its separator with it: "note*insert*clicked" becomes "note*clicked". Plain has neither
    // link nor click flag, so its click dispatches nothing.
    const Case cases[] = {
        {"open", "A1", {"open*a1.htm"}},
        {"open*", "A1", {"open*a1.htm"}},
        {"show*insert*page", "A1", {"show*a1.htm*page"}},
        {"open", "Plain", {}},
        {"note*insert*clicked", "Index", {"note*clicked"}},
    };
    for (const Case& c : cases) {
        auto& tree = BuildTree(std::string("load=tree.txt\naction=") + c.action + "\n",
                               "A\n A1;a1.htm\nPlain\nIndex;\n");
        // Starts from another node, so the click under test changes the selection. The tree is
        // then expanded, because A1 has no row to click while A is closed, and the actions of
        // these steps are dropped.
        ClickRow(tree, Item(tree, "A"));
        tree.expandAll();
        TakeActions();
        ClickRow(tree, Item(tree, c.node));
        EXPECT_EQ(TakeActions(), c.dispatched) << c.action << " " << c.node;
        EXPECT_EQ(HandOvers().size(), 0u);
    }
}

TEST_F(TreeViewTest, ASelectionByProgramDispatchesNothing)
{
    auto& tree = BuildTree("load=tree.txt\naction=open\n");
    tree.setCurrentItem(Item(tree, "C"));
    // The command finds the node by its link and, like setCurrentItem, selects it without running
    // the action.
    Engine().RunAction("tree_go*toc*b.htm");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "B"));
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(TreeViewTest, GoOpensTheBranchesAboveAndAnUnknownLinkClearsTheSelection)
{
    auto& tree = BuildTree("load=tree.txt\naction=open\n");
    // Links are compared without regard to case: B11.HTM finds b11.htm. Both closed ancestors have
    // to open, or the selected node would stay hidden.
    Engine().RunAction("tree_go*toc*B11.HTM");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "B11"));
    EXPECT_TRUE(Item(tree, "B")->isExpanded());
    EXPECT_TRUE(Item(tree, "B1")->isExpanded());
    // An unknown link is no error: the old selection goes and no message appears.
    Engine().RunAction("tree_go*toc*missing.htm");
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    EXPECT_EQ(tree.SelectedLink(), "");
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(TreeViewTest, ReleasedKeysDispatchTheNodeThenSelected)
{
    auto& tree = BuildTree("load=tree.txt\naction=open\n");
    tree.setFocus();
    tree.setCurrentItem(Item(tree, "A"));
    // The press moves from A to B and the repeated press on to C. The repeated release must not
    // dispatch, so holding a key down runs one action, for the node reached when the key is let
    // go.
    Key(tree, QEvent::KeyPress, Qt::Key_Down);
    Key(tree, QEvent::KeyPress, Qt::Key_Down, true);
    Key(tree, QEvent::KeyRelease, Qt::Key_Down, true);
    EXPECT_TRUE(TakeActions().empty());
    Key(tree, QEvent::KeyRelease, Qt::Key_Down);
    // A is closed: the arrows go from A to B to C.
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*c.htm"});
}

TEST_F(TreeViewTest, HistoryKeepsTheTwentyNewestNodes)
{
    std::string file;
    for (int i = 1; i <= 21; ++i)
        file += "N" + std::to_string(i) + ";n" + std::to_string(i) + ".htm\n";
    auto& tree = BuildTree("load=tree.txt\n", file);
    for (int i = 1; i <= 21; ++i)
        tree.setCurrentItem(tree.topLevelItem(i - 1));
    // The 21st visit pushes out N1, the oldest, so index 19 is N2, the second top-level item. An
    // index outside 0 to 19 gives null.
    ASSERT_EQ(tree.History().Count(), 20);
    EXPECT_EQ(tree.History().Caption(0), "N21");
    EXPECT_EQ(tree.History().Caption(19), "N2");
    EXPECT_EQ(tree.History().Node(19), tree.topLevelItem(1));
    EXPECT_EQ(tree.History().Node(20), nullptr);
    EXPECT_EQ(tree.History().Node(-1), nullptr);
}

TEST_F(TreeViewTest, ReturningToANodeAddsAnEntry)
{
    auto& tree = BuildTree("load=tree.txt\n");
    // The history lists visits, not distinct nodes: the second A neither moves nor replaces the
    // first.
    Visit(tree, {"A", "B", "A"});
    EXPECT_EQ(Captions(tree), (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(TreeViewTest, BackAndForwardWalkTheHistoryAndDispatch)
{
    auto& tree = BuildTree("load=tree.txt\naction=open\n");
    Visit(tree, {"A", "B", "C"});
    // The history is C, B, A at indexes 0, 1, 2 and the position is 0, so there is nothing newer
    // to go to and nothing is dispatched.
    Engine().RunAction("tree_forward*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "C"));
    EXPECT_TRUE(TakeActions().empty());
    Engine().RunAction("tree_back*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "B"));
    EXPECT_EQ(tree.History().Position(), 1);
    // The first command moves from position 1 to 2; the second finds no older entry and does
    // nothing. With the step to B before it that makes two actions, not three.
    Engine().RunAction("tree_back*toc//tree_back*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A"));
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"open*b.htm", "open*a.htm"}));
    EXPECT_EQ(tree.History().Position(), 2);
    EXPECT_EQ(tree.History().Count(), 3);
    Engine().RunAction("tree_forward*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "B"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*b.htm"});
}

TEST_F(TreeViewTest, GoHistoryReachesEveryEntryWithoutAddingOne)
{
    auto& tree = BuildTree("load=tree.txt\naction=open\n");
    Visit(tree, {"A", "B", "C"});
    Engine().RunAction("tree_go_history*toc*2");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*a.htm"});
    // With three entries only 0 to 2 are valid. 3 and -1 leave the selection, the history and the
    // actions alone.
    Engine().RunAction("tree_go_history*toc*3//tree_go_history*toc*-1");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A"));
    EXPECT_EQ(Captions(tree), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(TreeViewTest, ANewNodeAfterGoingBackKeepsTheNewerEntries)
{
    auto& tree = BuildTree("load=tree.txt\n");
    Visit(tree, {"A", "B", "C"});
    Engine().RunAction("tree_back*toc//tree_back*toc");
    // A click after going back puts a new entry in front and keeps C, which going back had passed.
    // The position returns to 0, so the next step back leads to C.
    ClickRow(tree, Item(tree, "B"));
    EXPECT_EQ(Captions(tree), (std::vector<std::string>{"B", "C", "B", "A"}));
    EXPECT_EQ(tree.History().Position(), 0);
}

TEST_F(TreeViewTest, LoadingAgainForgetsTheHistory)
{
    auto& tree = BuildTree("load=tree.txt\n");
    Visit(tree, {"A", "B"});
    // Loading replaces the nodes and the entries refer to those nodes, so the history must go with
    // them. Going back then finds nothing to select.
    tree.Load("tree.txt");
    EXPECT_EQ(tree.History().Count(), 0);
    Engine().RunAction("tree_back*toc");
    EXPECT_EQ(tree.SelectedItem(), nullptr);
}

TEST_F(TreeViewTest, NextAndPreviousWalkVisibleNodesAndStopAtTheEnds)
{
    auto& tree = BuildTree("load=tree.txt\naction=open\n");
    Item(tree, "A")->setExpanded(true);
    // With A open and B closed the visible order is A, A1, A2, B, C, so two steps from A2 end at
    // C, the last row.
    tree.setCurrentItem(Item(tree, "A2"));
    TakeActions();
    // B is closed: its children are skipped.
    Engine().RunAction("tree_next*toc//tree_next*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "C"));
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"open*b.htm", "open*c.htm"}));
    Engine().RunAction("tree_next*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "C"));
    EXPECT_TRUE(TakeActions().empty());
    tree.setCurrentItem(Item(tree, "A"));
    TakeActions();
    Engine().RunAction("tree_prev*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A"));
    EXPECT_TRUE(TakeActions().empty());
    // Without a selection there is no node to step from, so neither command picks one.
    tree.clearSelection();
    Engine().RunAction("tree_next*toc//tree_prev*toc");
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(TreeViewTest, NextAndPreviousButtonsFollowTheSelection)
{
    const std::string buttons = "[next]\ntype=sp_button\n[prev]\ntype=sp_button\n";
    const std::string late = "[late_next]\ntype=sp_button\nbut_next_tree=toc\n";
    struct Case {
        const char* name;
        std::string before;
        std::string keys;
        std::string after;
        const char* next;
        const char* prev;
    };
    // The link can be given by the tree's keys or by the buttons' own, in either order of
    // building. The tree's name is matched without regard to case, as TOC shows.
    const Case cases[] = {
        {"BoundByTheTree", buttons, "but_next=next\nbut_prev=prev\n", {}, "next", "prev"},
        {"BoundByTheButtons",
         "[next]\ntype=sp_button\nbut_next_tree=toc\n[prev]\ntype=sp_button\nbut_prev_tree=TOC\n", {}, {}, "next",
         "prev"},
        {"ButtonBuiltAfterTheTree", buttons, "but_prev=prev\n", late, "late_next", "prev"},
    };
    for (const Case& c : cases) {
        Build(kForm + c.before + "[toc]\ntype=tree\nload=tree.txt\n" + c.keys + c.after, {{"tree.txt", kTree}});
        auto& tree = Get<TreeView>("toc");
        auto& next = Get<SpeedButton>(c.next);
        auto& prev = Get<SpeedButton>(c.prev);
        // A is the first visible node, so there is nothing before it. C is the last, because the
        // children of B are hidden and do not follow it.
        tree.setCurrentItem(Item(tree, "A"));
        EXPECT_TRUE(next.isEnabled()) << c.name;
        EXPECT_FALSE(prev.isEnabled()) << c.name;
        tree.setCurrentItem(Item(tree, "C"));
        EXPECT_FALSE(next.isEnabled()) << c.name;
        EXPECT_TRUE(prev.isEnabled()) << c.name;
        // Without a selection the buttons keep their state.
        tree.clearSelection();
        EXPECT_FALSE(next.isEnabled()) << c.name;
        EXPECT_TRUE(prev.isEnabled()) << c.name;
    }
}

TEST_F(TreeViewTest, AButtonNameThatIsNoSpeedButtonIsReported)
{
    BuildTree("load=tree.txt\nbut_next=nothing\n");
    EXPECT_EQ(MessagesWith("GetComponent. Не найден контрол: nothing"), 1);
}

TEST_F(TreeViewTest, ADoubleClickOpensOrClosesTheNodeAndDispatchesOnce)
{
    auto& tree = BuildTree("load=tree.txt\naction=open\n");
    QTreeWidgetItem* a = Item(tree, "A");
    // A double click also contains a single click, yet the action must run once. The second double
    // click shows that it runs again on a node that is already selected.
    ClickRow(tree, a, true);
    EXPECT_TRUE(a->isExpanded());
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*a.htm"});
    ClickRow(tree, a, true);
    EXPECT_FALSE(a->isExpanded());
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*a.htm"});
}

TEST_F(TreeViewTest, OpenBlockOpensEveryNodeAndHidesTheButtons)
{
    auto& tree = BuildTree("load=tree.txt\nopen_block=true\n");
    EXPECT_FALSE(tree.ShowsButtons());
    EXPECT_FALSE(tree.rootIsDecorated());
    EXPECT_TRUE(Item(tree, "A")->isExpanded());
    EXPECT_TRUE(Item(tree, "B1")->isExpanded());
    // The missing buttons do not lock the tree: a double click still closes a node.
    ClickRow(tree, Item(tree, "B"), true);
    EXPECT_FALSE(Item(tree, "B")->isExpanded());
    // Nodes loaded later are opened as well: no button could open them.
    tree.Load("tree.txt");
    EXPECT_TRUE(Item(tree, "B1")->isExpanded());
    EXPECT_TRUE(BuildTree("load=tree.txt\n").ShowsButtons());
}

TEST_F(TreeViewTest, ExpandCollapseAndShowOrHide)
{
    auto& tree = BuildTree("load=tree.txt\nleft=20\ntop=30\n");
    Engine().RunAction("tree_expand*toc");
    EXPECT_TRUE(Item(tree, "A")->isExpanded());
    EXPECT_TRUE(Item(tree, "B1")->isExpanded());
    Engine().RunAction("tree_collapse*toc");
    EXPECT_FALSE(Item(tree, "A")->isExpanded());
    EXPECT_FALSE(Item(tree, "B1")->isExpanded());
    Engine().RunAction("tree_show_or_hide*toc");
    EXPECT_TRUE(tree.isHidden());
    // Moved away while hidden, the tree must come back at the left and top of its description and
    // not where it was last put.
    tree.move(0, 0);
    Engine().RunAction("tree_show_or_hide*toc");
    EXPECT_FALSE(tree.isHidden());
    EXPECT_EQ(tree.pos(), QPoint(20, 30));
}

TEST_F(TreeViewTest, MaxHeightLimitsTheWidth)
{
    // The key limits the width despite its name: 300 is cut to 200, while the height of 350 stays.
    auto& tree = BuildTree("max_height=200\nwidth=300\nheight=350\n");
    EXPECT_EQ(tree.width(), 200);
    EXPECT_EQ(tree.height(), 350);
    EXPECT_EQ(BuildTree("max_width=150\n").maximumWidth(), 150);
}

TEST_F(TreeViewTest, LooksFollowTheirKeys)
{
    // A font value is name, size, colour and style separated by stars. An empty part, such as the
    // name in font_select, is allowed.
    auto& tree = BuildTree("color=#102030\nfont=Serif*14*#0000FF*b\ncolor_select=#00FF00\nfont_select=*16*#FF0000*i\n"
                           "bordur=true\n");
    EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(tree.palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_TRUE(tree.font().bold());
    // Checked in the inactive group, because the selection has to keep its colour when the tree
    // loses the focus.
    EXPECT_EQ(tree.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::green));
    EXPECT_EQ(tree.palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::red));
    EXPECT_EQ(tree.SelectionFont().pointSize(), 16);
    EXPECT_TRUE(tree.SelectionFont().italic());
    EXPECT_EQ(tree.frameShape(), QFrame::StyledPanel);
    // A new tree: no border, white on the system's highlight.
    auto& plain = BuildTree({});
    EXPECT_EQ(plain.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(plain.SelectionTextColour(), QColor(Qt::white));
    EXPECT_EQ(plain.SelectionColour(), QApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(TreeViewTest, FavouritesCarryTheActionAndTheNodesIndex)
{
    const std::string menu = "[fav]\ntype=pop_menu\nfavorite=true\nglob_action=nil\n";
    auto& tree = BuildTree("load=tree.txt\naction=go*toc\n", kTree, menu);
    // Nothing is selected yet, so there is no node to add.
    Engine().RunAction("tree_add_favorite*toc");
    EXPECT_TRUE(Engine().Favorites().Entries().empty());
    Engine().RunAction("tree_go*toc*b1.htm//tree_add_favorite*toc");
    // The index counts nodes from 0 in file order, whether visible or not: A, A1, A2, B, B1 gives
    // 4. It is appended to the tree's action, and the menu item carries that same action.
    EXPECT_EQ(Engine().Favorites().Entries(), std::vector<std::string>{"B1=go*toc*4"});
    DescribedMenu* favourites = Engine().GetMenu("fav");
    ASSERT_EQ(favourites->ItemCount(), 1);
    EXPECT_EQ(favourites->ItemAt(0)->Action(), "go*toc*4");
    Engine().RunAction("tree_go*toc*b1.htm//tree_del_favorite*toc");
    EXPECT_TRUE(Engine().Favorites().Entries().empty());
    EXPECT_EQ(favourites->ItemCount(), 0);
    (void)tree;
}

TEST_F(TreeViewTest, HistoryMenusListTheVisitedNodes)
{
    const std::string menus =
        "[back]\ntype=pop_menu\nhistory_back=toc\nglob_action=nil\n"
        "[forward]\ntype=pop_menu\nhistory_prev=toc\nglob_action=nil\n"
        "[all]\ntype=pop_menu\nhistory_full=toc\nglob_action=nil\n";
    auto& tree = BuildTree("load=tree.txt\naction=open\n", kTree, menus);
    Visit(tree, {"A", "B", "C"});
    Engine().RunAction("tree_back*toc");
    TakeActions();
    // Shows the menu by command before reading it, then writes each item as caption, "+" if it is
    // checked, and action.
    auto items = [this](const char* name) {
        Engine().RunAction(std::string("menu_show*") + name);
        std::vector<std::string> texts;
        DescribedMenu* menu = Engine().GetMenu(name);
        for (int i = 0; i < menu->ItemCount(); ++i)
            texts.push_back(menu->ItemAt(i)->Caption() + (menu->ItemAt(i)->isChecked() ? "+" : "") + " "
                            + menu->ItemAt(i)->Action());
        return texts;
    };
    // At position 1 of C, B, A the back menu lists the older A, the forward menu the newer C, and
    // the full menu everything with the current B checked. The actions carry the index in the
    // whole history, not the place in the menu.
    EXPECT_EQ(items("back"), std::vector<std::string>{"A tree_go_history*toc*2"});
    EXPECT_EQ(items("forward"), std::vector<std::string>{"C tree_go_history*toc*0"});
    EXPECT_EQ(items("all"), (std::vector<std::string>{"C tree_go_history*toc*0", "B+ tree_go_history*toc*1",
                                                      "A tree_go_history*toc*2"}));
    // A chosen item goes to its entry.
    Engine().GetMenu("all")->ItemAt(2)->trigger();
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*a.htm"});
}

// Adds an HTML view beside the tree, with a small course whose tree links use backslashes while
// the files are named with slashes.
class LinkedTreeTest : public TreeViewTest {
protected:
    std::string Page(const char* text) { return std::string("<html><body>") + text + "</body></html>"; }

    // viewFirst sets the order of the two sections. A control that names the other can then be
    // described after it, as both linking cases do.
    void BuildLinked(const std::string& treeKeys, const std::string& viewKeys, bool viewFirst)
    {
        const std::string tree = "[toc]\ntype=tree\nload=tree.txt\naction=open\n" + treeKeys;
        const std::string view = "[html]\ntype=html\n" + viewKeys;
        Build(kForm + (viewFirst ? view + tree : tree + view),
              {{"tree.txt", "Lessons\n One;lessons\\one.htm\n Two;lessons\\two.htm\nOutside;other.htm\n"},
               {"lessons/one.htm", Page("<a href='two.htm'>two</a>")},
               {"lessons/two.htm", Page("two")},
               {"other.htm", Page("other")}});
        HandOvers();
    }
};

TEST_F(LinkedTreeTest, TheViewSelectsTheNodeOfEveryPageItShows)
{
    struct Case {
        const char* name;
        std::string treeKeys;
        std::string viewKeys;
        bool viewFirst;
    };
    const Case cases[] = {
        {"LinkHtmlOnTheTree", "link_html=html\n", {}, true},
        {"LinkTreeOnTheView", {}, "link_tree=toc\n", false},
    };
    for (const Case& c : cases) {
        BuildLinked(c.treeKeys, c.viewKeys, c.viewFirst);
        auto& tree = Get<TreeView>("toc");
        // Case and kind of slash do not matter: this name matches the link lessons\one.htm. The
        // branch above has to open as well, as it does for tree_go.
        Engine().RunAction("html_load*html*LESSONS\\ONE.HTM");
        EXPECT_EQ(tree.SelectedItem(), Item(tree, "One")) << c.name;
        EXPECT_TRUE(Item(tree, "Lessons")->isExpanded()) << c.name;
        // A name that is no file of the course is taken relative to the page shown.
        Get<HtmlView>("html").SyncLinkedTree("two.htm");
        EXPECT_EQ(tree.SelectedItem(), Item(tree, "Two")) << c.name;
        // A full name inside the course folder.
        Engine().RunAction("html_load*html*" + ProgramFolder() + "lessons/one.htm");
        EXPECT_EQ(tree.SelectedItem(), Item(tree, "One")) << c.name;
        // Following the view adds to the history like a click but must not run the tree's action:
        // the page is already shown, and the action would only ask for it again.
        EXPECT_EQ(Captions(tree), (std::vector<std::string>{"One", "Two", "One"})) << c.name;
        EXPECT_TRUE(TakeActions().empty()) << c.name;
        EXPECT_TRUE(Messages().Texts().empty()) << c.name;
    }
}

TEST_F(LinkedTreeTest, APageThatNoNodeHasClearsTheSelection)
{
    BuildLinked("link_html=html\n", {}, true);
    auto& tree = Get<TreeView>("toc");
    Engine().RunAction("html_load*html*other.htm");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "Outside"));
    // The name fits no node, either as a course file or beside the page shown, so the old
    // selection must not stay as if it belonged to that page.
    Get<HtmlView>("html").SyncLinkedTree("nowhere.htm");
    EXPECT_EQ(tree.SelectedItem(), nullptr);
}

TEST_F(LinkedTreeTest, ANameThatIsNoTreeIsReported)
{
    // The view names itself here: the control exists but is no tree, and that is reported as a
    // control not found.
    BuildLinked({}, "link_tree=html\n", false);
    EXPECT_EQ(MessagesWith("GetComponent. Не найден контрол: html"), 1);
}

}  // namespace
}  // namespace lectern::test
