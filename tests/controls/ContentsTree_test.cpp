/*
 * Feeds small form scripts and contents files to a ContentsTree and checks what comes out. The
 * tests look at the item tree (through Outline), at the link records with their check marks, at
 * the selection, and at the actions that selecting, clicking or ticking hands to the engine. Most
 * tests go through BuildTree, then drive the tree by engine actions such as treeex_go, by events
 * sent to the widget, or by direct calls. Actions pile up until TakeActions fetches them, so a
 * test that prepares a selection first empties that list before the step it is about.
 */
#include "controls/ContentsTree.h"
#include "ControlWindow.h"
#include "TreeTestSupport.h"
#include "controls/TreeFile.h"
#include "engine/Menus.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=400\nheight=300\n";
// Three items but two links: Numbers and its child Counting have one each, Review has none. The
// tests use Review as the item that must get no record, no box and no action.
const std::string kToc = "Numbers;lessons\\l1.htm\n Counting;lessons\\l1a.htm\nReview\n";

// Sends a bare press straight to the widget, so the result stands when the call returns and no
// real keyboard focus is needed. No release follows.
void Key(QWidget& widget, int key)
{
    // Space carries its text as a real key would; the other keys used here have none.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : QString());
    QCoreApplication::sendEvent(&widget, &press);
}

class ContentsTreeTest : public ControlWindowTest {
protected:
    // The text in more lands between the form's keys and the [toc] section, so it can both add
    // keys to [main] and open sections of its own. The text in keys ends up inside [toc] in the
    // order given, which matters because check= and load= act in sequence. The file is supplied as
    // toc.txt, but a test that wants it in the tree must still pass load=toc.txt.
    ContentsTree& BuildTree(const std::string& keys, const std::string& file = kToc,
                            const std::string& more = {})
    {
        Build(kForm + more + "[toc]\ntype=tree_ex\nwidth=300\nheight=250\n" + keys, {{"toc.txt", file}});
        HandOvers();
        Window().show();
        return Get<ContentsTree>("toc");
    }

    // One entry for each link record, in file order, so items without a link do not appear. For
    // kToc the result {1, 0} means Numbers is ticked and Counting is not; Review has no place in
    // it.
    static std::vector<int> Checks(const ContentsTree& tree)
    {
        std::vector<int> checks;
        for (const ContentsTree::ItemRecord& record : tree.Records())
            checks.push_back(record.check);
        return checks;
    }
};

// The outline is written as caption[link]{children}, with commas between siblings. A{B[z.htm],C}
// is thus an item A with two children, of which B has a link.
struct FormatCase {
    const char* name;
    std::string file;
    std::string outline;
    std::vector<std::string> links;  // the link records in file order
};

// GoogleTest finds this by the argument's type and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

// The fixture already derives from the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class ContentsTreeFormatTest : public ContentsTreeTest, public ::testing::WithParamInterface<FormatCase> {};

// Checks the shape of the tree and, apart from it, the records. The two can differ: an item shows
// one link while two records point at it.
TEST_P(ContentsTreeFormatTest, LinesBecomeItemsByTheirIndent)
{
    auto& tree = BuildTree("load=toc.txt\n", GetParam().file);
    EXPECT_EQ(Outline(tree), GetParam().outline);
    std::vector<std::string> links;
    for (const ContentsTree::ItemRecord& record : tree.Records()) {
        links.push_back(record.link);
        // Searching for a record's link must lead back to that record's item, even where a later
        // line has given the item another link.
        EXPECT_EQ(tree.FindNodeByLink(record.link), record.item);
    }
    EXPECT_EQ(links, GetParam().links);
}

// A line one step deeper becomes a child. A line that jumps deeper makes no item: in "A;a.htm", "
// B;b.htm" the second line hands b.htm to A, yet both links stay as records. Going up returns to
// the matching level: with A, B, C, D at indents 0 to 3, an E at 2 stands beside C. An empty line
// is a top-level item without a caption, so a line indented by one after it becomes its child, as
// in A{B},{C}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentsTreeFormatTest,
    ::testing::Values(
        FormatCase{"ChildAndSibling", kToc,
                   "Numbers[lessons\\l1.htm]{Counting[lessons\\l1a.htm]},Review",
                   {"lessons\\l1.htm", "lessons\\l1a.htm"}},
        FormatCase{"TwoLevelJumpGivesItsLinkToTheCurrentItem", "A;a.htm\n  B;b.htm\nC\n", "A[b.htm],C",
                   {"a.htm", "b.htm"}},
        FormatCase{"JumpBelowAChild", "A\n B\n    Z;z.htm\n C\n", "A{B[z.htm],C}", {"z.htm"}},
        FormatCase{"EmptyLineAfterTopLevel", "A\n\nB\n", "A,,B", {}},
        FormatCase{"EmptyLineAfterChildIsTopLevel", "A\n B\n\n C\n", "A{B},{C}", {}},
        FormatCase{"LinkKeepsFurtherSemicolons", "Page;p.htm;extra\n", "Page[p.htm;extra]", {"p.htm;extra"}},
        FormatCase{"EmptyLinkMakesNoRecord", "X;\nY\n", "X,Y", {}},
        FormatCase{"TabsAndBlanksCountOneEach", "A\n\tB\n\t\tC\n \tD\n", "A{B{C,D}}", {}},
        FormatCase{"UpSeveralLevels", "A\n B\n  C\n   D\nE\n", "A{B{C{D}}},E", {}},
        FormatCase{"UpToAMiddleLevel", "A\n B\n  C\n   D\n  E\n B2\n", "A{B{C{D},E},B2}", {}},
        FormatCase{"FirstLineIsTopLevelWhateverItsIndent", "   A\n B\nC\n", "A{B},C", {}},
        FormatCase{"EmptyFile", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class ContentsTreeEncodingTest : public ContentsTreeTest, public ::testing::WithParamInterface<std::string> {};

// The same two lines arrive once through the _cp literal and once as a plain string; the captions
// must not differ.
TEST_P(ContentsTreeEncodingTest, CaptionsAreCyrillic)
{
    auto& tree = BuildTree("load=toc.txt\n", GetParam());
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QString::fromUtf8("Числа"));
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QString::fromUtf8("Счёт"));
    // Caption gives the text back in the _cp form, whichever form the file had.
    EXPECT_EQ(tree.Caption(tree.topLevelItem(0)), "Числа"_cp);
}

INSTANTIATE_TEST_SUITE_P(Encodings, ContentsTreeEncodingTest,
                         ::testing::Values("Числа;a.htm\n Счёт\n"_cp, std::string("Числа;a.htm\n Счёт\n")));

// Uses Build directly, since BuildTree would supply a file. The tree must still exist, empty, and
// the user must be told exactly once.
TEST_F(ContentsTreeTest, MissingFileIsReportedAndLeavesTheTreeEmpty)
{
    Build(kForm + "[toc]\ntype=tree_ex\nload=nowhere.txt\n");
    auto& tree = Get<ContentsTree>("toc");
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_TRUE(tree.Records().empty());
    EXPECT_EQ(MessagesWith("Не найден файл"), 1);
}

// Everything is ticked before the reload, so a mark or record left over from the first load would
// show up in the checks at the end.
TEST_F(ContentsTreeTest, LoadingAgainReplacesItemsAndRecords)
{
    auto& tree = BuildTree("check=true\nload=toc.txt\n");
    Engine().RunAction("treeex_check_all*toc");
    // No file of this name was handed to Build, so this load fails, and the failure must clear the
    // old items as well.
    tree.Load("second.txt");
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_TRUE(tree.Records().empty());
    tree.Load("toc.txt");
    EXPECT_EQ(Outline(tree), "Numbers[lessons\\l1.htm]{Counting[lessons\\l1a.htm]},Review");
    EXPECT_EQ(Checks(tree), (std::vector<int>{0, 0}));
    EXPECT_EQ(Item(tree, "Numbers")->checkState(0), Qt::Unchecked);
}

// The keys are applied in their order, so the same two keys swapped make a different case.
struct CheckCase {
    const char* name;
    std::string keys;
    bool boxes;
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class ContentsTreeCheckTest : public ContentsTreeTest, public ::testing::WithParamInterface<CheckCase> {};

// A box needs two things: a link on the item and check being on when the item was loaded. Both the
// tree's own answer and the check state the item offers to the view are compared, as the view
// draws from the latter.
TEST_P(ContentsTreeCheckTest, OnlyLinkedItemsLoadedWhileCheckIsOnGetBoxes)
{
    auto& tree = BuildTree(GetParam().keys);
    QTreeWidgetItem* numbers = Item(tree, "Numbers");
    QTreeWidgetItem* review = Item(tree, "Review");
    EXPECT_EQ(tree.ShowsCheckBox(numbers), GetParam().boxes);
    EXPECT_EQ(numbers->data(0, Qt::CheckStateRole).isValid(), GetParam().boxes);
    EXPECT_EQ(Item(tree, "Counting")->data(0, Qt::CheckStateRole).isValid(), GetParam().boxes);
    EXPECT_FALSE(tree.ShowsCheckBox(review));
    EXPECT_FALSE(review->data(0, Qt::CheckStateRole).isValid());

    // Space, a double click and check all tick only items that show a box.
    tree.setCurrentItem(numbers);
    Key(tree, Qt::Key_Space);
    EXPECT_EQ(Checks(tree), (std::vector<int>{GetParam().boxes ? 1 : 0, 0}));
    // Back to no marks before the double click; otherwise it would flip the 1 left by Space to 0.
    Engine().RunAction("treeex_un_check_all*toc");
    ClickRow(tree, numbers, true);
    EXPECT_EQ(Checks(tree), (std::vector<int>{GetParam().boxes ? 1 : 0, 0}));
    Engine().RunAction("treeex_check_all*toc");
    // The parentheses matter: this is two entries of the same value, {1, 1} with boxes and {0, 0}
    // without.
    EXPECT_EQ(Checks(tree), (std::vector<int>(2, GetParam().boxes ? 1 : 0)));
    EXPECT_FALSE(review->data(0, Qt::CheckStateRole).isValid());
}

// CheckAfterLoad shows that turning check on does not give boxes to items already loaded.
// SwitchedOffAfterLoad shows the other direction: turning it off takes away boxes that were there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentsTreeCheckTest,
    ::testing::Values(CheckCase{"CheckBeforeLoad", "check=true\nload=toc.txt\n", true},
                      CheckCase{"CheckAfterLoad", "load=toc.txt\ncheck=true\n", false},
                      CheckCase{"NoCheckKey", "load=toc.txt\n", false},
                      CheckCase{"CheckFalse", "check=false\nload=toc.txt\n", false},
                      CheckCase{"SwitchedOffAfterLoad", "check=true\nload=toc.txt\ncheck=false\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The mark has to outlive its box. While boxes are off the item offers no check state at all, but
// the record still holds the 1, and switching on again brings it back.
TEST_F(ContentsTreeTest, BoxesSwitchedOffAndOnAgainKeepTheirMarks)
{
    auto& tree = BuildTree("check=true\nload=toc.txt\n");
    QTreeWidgetItem* counting = Item(tree, "Counting");
    counting->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Checks(tree), (std::vector<int>{0, 1}));
    tree.SetShowCheckBoxes(false);
    EXPECT_FALSE(counting->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(Checks(tree), (std::vector<int>{0, 1}));
    tree.SetShowCheckBoxes(true);
    EXPECT_EQ(counting->checkState(0), Qt::Checked);
    EXPECT_EQ(Item(tree, "Numbers")->checkState(0), Qt::Unchecked);
}

TEST_F(ContentsTreeTest, SpaceFlipsTheSelectedItemsMarkAndDispatchesNothing)
{
    auto& tree = BuildTree("check=true\nload=toc.txt\naction=open\n");
    QTreeWidgetItem* numbers = Item(tree, "Numbers");
    tree.setCurrentItem(numbers);
    // Drops the action that selecting Numbers has just dispatched, so that the empty list below
    // speaks for Space alone.
    TakeActions();
    Key(tree, Qt::Key_Space);
    EXPECT_EQ(numbers->checkState(0), Qt::Checked);
    EXPECT_EQ(Checks(tree), (std::vector<int>{1, 0}));
    Key(tree, Qt::Key_Space);
    EXPECT_EQ(numbers->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Checks(tree), (std::vector<int>{0, 0}));
    EXPECT_TRUE(TakeActions().empty());
    // An item without a link has no box to flip.
    tree.setCurrentItem(Item(tree, "Review"));
    Key(tree, Qt::Key_Space);
    EXPECT_FALSE(Item(tree, "Review")->data(0, Qt::CheckStateRole).isValid());
}

// A double click holds two presses; a flip on each would cancel out and leave 0. One flip per
// double click gives 1 after the first and 0 after the second.
TEST_F(ContentsTreeTest, DoubleClickFlipsTheMarkOnce)
{
    auto& tree = BuildTree("check=true\nload=toc.txt\n");
    QTreeWidgetItem* numbers = Item(tree, "Numbers");
    ClickRow(tree, numbers, true);
    EXPECT_EQ(numbers->checkState(0), Qt::Checked);
    EXPECT_EQ(Checks(tree), (std::vector<int>{1, 0}));
    ClickRow(tree, numbers, true);
    EXPECT_EQ(Checks(tree), (std::vector<int>{0, 0}));
}

TEST_F(ContentsTreeTest, AClickOnTheBoxTicksItWithoutSelectingOrDispatching)
{
    auto& tree = BuildTree("check=true\nload=toc.txt\naction=open\n");
    QTreeWidgetItem* numbers = Item(tree, "Numbers");
    // The place of the box depends on the style, so the style is asked for it. It needs the row's
    // rectangle, the caption and the flag for a check indicator to lay the row out as the view
    // does.
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.rect = tree.visualItemRect(numbers);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = numbers->text(0);
    const QPoint box =
        tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree).center();
    Mouse(*tree.viewport(), QEvent::MouseButtonPress, box);
    Mouse(*tree.viewport(), QEvent::MouseButtonRelease, box);
    EXPECT_EQ(numbers->checkState(0), Qt::Checked);
    EXPECT_EQ(Checks(tree), (std::vector<int>{1, 0}));
    // Nothing was selected before the click, so a null here means the click on the box left the
    // selection alone.
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    EXPECT_TRUE(TakeActions().empty());
}

// The three top-level rows share one caption, so a difference can come only from what stands
// beside it: row 0 has a box, row 1 nothing, row 2 a child and therefore an arrow.
TEST_F(ContentsTreeTest, CaptionsOfALevelStartAlikeWithOrWithoutABoxAndChaptersShowAnArrow)
{
    auto& tree = BuildTree("check=true\nload=toc.txt\n", "Same;a.htm\nSame\nSame\n Inner;b.htm\n");
    const auto width = [&tree](int row) {
        QStyleOptionViewItem option;
        option.initFrom(tree.viewport());
        return tree.itemDelegate()->sizeHint(option, tree.model()->index(row, 0)).width();
    };
    EXPECT_EQ(width(0), width(1));  // a box, and no box
    EXPECT_EQ(width(0), width(2));  // a box, and a chapter's arrow
    // Draws a single row through the tree's delegate into a white image of the row's size,
    // starting at the image's own corner, so that rows from different heights can be compared
    // pixel by pixel.
    const auto paint = [&tree](int row) {
        QImage image(tree.visualItemRect(tree.topLevelItem(row)).size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(tree.viewport());
        option.rect = image.rect();
        tree.itemDelegate()->paint(&painter, option, tree.model()->index(row, 0));
        return image;
    };
    // The chapter's row differs from the plain row of the same caption: its
    // arrow, turning when the chapter opens.
    const QImage closed = paint(2);
    // Row 1 is painted as the plain counterpart; equal images would mean that the arrow is
    // missing.
    EXPECT_NE(closed, paint(1));
    tree.topLevelItem(2)->setExpanded(true);
    EXPECT_NE(paint(2), closed);
}

// Marks changed in bulk and a mark changed on one item directly must both reach the records, here
// {1, 1}, then {1, 0}, then {0, 0}.
TEST_F(ContentsTreeTest, CheckAllAndUncheckAllFollowIntoTheRecords)
{
    auto& tree = BuildTree("check=true\nload=toc.txt\n");
    Engine().RunAction("treeex_check_all*toc");
    EXPECT_EQ(Item(tree, "Numbers")->checkState(0), Qt::Checked);
    EXPECT_EQ(Item(tree, "Counting")->checkState(0), Qt::Checked);
    EXPECT_EQ(Checks(tree), (std::vector<int>{1, 1}));
    Item(tree, "Counting")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Checks(tree), (std::vector<int>{1, 0}));
    Engine().RunAction("treeex_un_check_all*toc");
    EXPECT_EQ(Item(tree, "Numbers")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Checks(tree), (std::vector<int>{0, 0}));
}

// The action holds no insert, so the link is added at its end after a star: open becomes
// open*lessons\l1a.htm. An item without a link dispatches nothing at all.
TEST_F(ContentsTreeTest, SelectingAnItemDispatchesTheActionWithItsLink)
{
    auto& tree = BuildTree("load=toc.txt\naction=open\n");
    tree.setCurrentItem(Item(tree, "Counting"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*lessons\\l1a.htm"});
    tree.setCurrentItem(Item(tree, "Review"));
    EXPECT_TRUE(TakeActions().empty());
}

// With insert in the action the link takes its place and is not added at the end too. The rest,
// with its //nil, stays as written, and the whole comes out as one string.
TEST_F(ContentsTreeTest, TheLinkReplacesInsertInTheTemplate)
{
    auto& tree = BuildTree("load=toc.txt\naction=show*insert*page//nil\n");
    tree.setCurrentItem(Item(tree, "Numbers"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"show*lessons\\l1.htm*page//nil"});
}

// The first click changes the selection and must not count twice, once as a selection and once as
// a click. The second click changes nothing and must still dispatch.
TEST_F(ContentsTreeTest, EveryClickDispatchesOnceWhetherOrNotItChangesTheSelection)
{
    auto& tree = BuildTree("load=toc.txt\naction=open\n");
    ClickRow(tree, Item(tree, "Numbers"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*lessons\\l1.htm"});
    ClickRow(tree, Item(tree, "Numbers"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*lessons\\l1.htm"});
    ClickRow(tree, Item(tree, "Review"));
    EXPECT_TRUE(TakeActions().empty());
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "Review"));
}

TEST_F(ContentsTreeTest, ADragDispatchesEachItemItSelectsAndItsReleaseNothingMore)
{
    auto& tree = BuildTree("load=toc.txt\naction=open\n");
    QWidget& area = *tree.viewport();
    Mouse(area, QEvent::MouseButtonPress, tree.visualItemRect(Item(tree, "Numbers")).center());
    // Each rectangle is read only when its step comes: the press has selected Numbers and so
    // opened its branch, and before that Counting had no place on the screen.
    Mouse(area, QEvent::MouseMove, tree.visualItemRect(Item(tree, "Counting")).center());
    Mouse(area, QEvent::MouseMove, tree.visualItemRect(Item(tree, "Numbers")).center());
    Mouse(area, QEvent::MouseButtonRelease, tree.visualItemRect(Item(tree, "Numbers")).center());
    EXPECT_EQ(TakeActions(),
              (std::vector<std::string>{"open*lessons\\l1.htm", "open*lessons\\l1a.htm", "open*lessons\\l1.htm"}));
}

TEST_F(ContentsTreeTest, ArrowKeysStillMoveTheSelection)
{
    auto& tree = BuildTree("load=toc.txt\naction=open\n");
    tree.setCurrentItem(Item(tree, "Numbers"));
    TakeActions();
    // Selecting Numbers opened its branch, so the next row down is its child Counting and not
    // Review.
    Key(tree, Qt::Key_Down);
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "Counting"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*lessons\\l1a.htm"});
}

TEST_F(ContentsTreeTest, GoFindsTheLinkWithoutRegardToCaseOrSeparator)
{
    auto& tree = BuildTree("load=toc.txt\naction=open\n");
    // Differs from the link in the file by case alone. The item lies in a closed branch, which has
    // to open for it.
    Engine().RunAction("treeex_go*toc*LESSONS\\L1A.HTM");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "Counting"));
    EXPECT_TRUE(Item(tree, "Numbers")->isExpanded());
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*lessons\\l1a.htm"});
    EXPECT_EQ(tree.FindNodeByLink("Lessons/L1.htm"), Item(tree, "Numbers"));
    // Case and the kind of slash are overlooked, a trailing blank is not.
    EXPECT_EQ(tree.FindNodeByLink("lessons\\l1.htm "), nullptr);
    EXPECT_TRUE(SameLink("a/B\\c.htm", "A\\b/C.HTM"));
    EXPECT_FALSE(SameLink("a.htm", "a.html"));
}

// A link is found first, so that the failed search has a selection to clear; staying on the old
// item would be wrong.
TEST_F(ContentsTreeTest, GoToAnUnknownLinkSelectsAndDispatchesNothing)
{
    auto& tree = BuildTree("load=toc.txt\naction=open\n");
    Engine().RunAction("treeex_go*toc*lessons\\l1.htm");
    TakeActions();
    Engine().RunAction("treeex_go*toc*lessons\\missing.htm");
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    EXPECT_EQ(tree.SelectedLink(), "");
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(ContentsTreeTest, GoInATreeWithoutLinksSelectsAndDispatchesNothing)
{
    auto& tree = BuildTree("load=toc.txt\naction=open\n", "A\n B\nC\n");
    // Two searches in one string, joined by //. The second has an empty link, which must not match
    // the items that have none.
    Engine().RunAction("treeex_go*toc*a//treeex_go*toc*");
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(ContentsTreeTest, OnlyOneTopLevelBranchIsOpen)
{
    auto& tree = BuildTree("load=toc.txt\n", "A\n A1\n  A11;x.htm\nB\n B1;b1.htm\n");
    QTreeWidgetItem* a = Item(tree, "A");
    QTreeWidgetItem* b = Item(tree, "B");
    tree.setCurrentItem(a);
    EXPECT_TRUE(a->isExpanded());
    tree.setCurrentItem(b);
    EXPECT_TRUE(b->isExpanded());
    EXPECT_FALSE(a->isExpanded());
    // However a branch opens, the other closes.
    a->setExpanded(true);
    EXPECT_FALSE(b->isExpanded());
    // Showing a deep item opens its branches from the top down.
    Engine().RunAction("treeex_go*toc*x.htm");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A11"));
    EXPECT_TRUE(a->isExpanded());
    EXPECT_TRUE(Item(tree, "A1")->isExpanded());
    tree.setCurrentItem(b);
    EXPECT_FALSE(a->isExpanded());
    // Closing goes all the way down: A1, opened on the way to A11, is closed as well and not
    // merely hidden inside A.
    EXPECT_FALSE(Item(tree, "A1")->isExpanded());
}

TEST_F(ContentsTreeTest, NextAndPreviousWalkVisibleItemsWithoutOpeningBranches)
{
    auto& tree = BuildTree("load=toc.txt\naction=open\n", "A;a.htm\nB;b.htm\n B1;b1.htm\nC;c.htm\n");
    // Nothing selected: nothing to step from.
    Engine().RunAction("treeex_next*toc");
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    tree.setCurrentItem(Item(tree, "A"));
    TakeActions();
    Engine().RunAction("treeex_next*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "B"));
    // B stays closed when a step lands on it, unlike when it is selected directly; that is why the
    // next step reaches C and not B1.
    EXPECT_FALSE(Item(tree, "B")->isExpanded());
    Engine().RunAction("treeex_next*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "C"));
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"open*b.htm", "open*c.htm"}));
    // The last visible item has no next.
    Engine().RunAction("treeex_next*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "C"));
    EXPECT_TRUE(TakeActions().empty());
    // The steps must leave automatic opening switched on, for the direct selection of B below
    // depends on it.
    EXPECT_TRUE(tree.AutoExpand());

    tree.setCurrentItem(Item(tree, "B"));
    EXPECT_TRUE(Item(tree, "B")->isExpanded());
    Engine().RunAction("treeex_next*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "B1"));
    // With B open the rows are A, B, B1, C. From B1 the four steps go to C, B1, B and A.
    Engine().RunAction("treeex_next*toc//treeex_prev*toc//treeex_prev*toc//treeex_prev*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A"));
    TakeActions();
    // The first item has no previous.
    Engine().RunAction("treeex_prev*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A"));
    EXPECT_TRUE(TakeActions().empty());
}

// The selected item is itself out of sight here, so a step counts from the closed branch around
// it: forward from A1 gives B, passing over the hidden A2, and back from A2 gives A.
TEST_F(ContentsTreeTest, NextFromAnItemInAClosedBranchGoesToTheNextVisibleItem)
{
    auto& tree = BuildTree("load=toc.txt\n", "A\n A1;a1.htm\n A2;a2.htm\nB\n");
    tree.setCurrentItem(Item(tree, "A1"));
    Item(tree, "A")->setExpanded(false);
    Engine().RunAction("treeex_next*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "B"));
    tree.setCurrentItem(Item(tree, "A2"));
    Item(tree, "A")->setExpanded(false);
    Engine().RunAction("treeex_prev*toc");
    EXPECT_EQ(tree.SelectedItem(), Item(tree, "A"));
}

TEST_F(ContentsTreeTest, ShowOrHideTogglesTheTree)
{
    auto& tree = BuildTree("load=toc.txt\n");
    Engine().RunAction("treeex_show_or_hide*toc");
    EXPECT_TRUE(tree.isHidden());
    Engine().RunAction("treeex_show_or_hide*toc");
    EXPECT_FALSE(tree.isHidden());
}

// The first added line still belongs to [main]; the favourites menu follows as its own section.
// Review has no link and must leave the list empty, and without a message. Counting is stored as
// caption=link.
TEST_F(ContentsTreeTest, AddFavoriteTakesTheCaptionAndTheLink)
{
    auto& tree = BuildTree("load=toc.txt\n", kToc,
                           "reg_dat=Software\\LecternTests\\TreeEx\n"
                           "[favs]\ntype=pop_menu\nfavorite=true\nglob_action=treeex_go*toc\n");
    tree.setCurrentItem(Item(tree, "Review"));
    Engine().RunAction("treeex_add_favorite*toc");
    EXPECT_TRUE(Engine().Favorites().Entries().empty());
    tree.setCurrentItem(Item(tree, "Counting"));
    Engine().RunAction("treeex_add_favorite*toc");
    EXPECT_EQ(Engine().Favorites().Entries(), std::vector<std::string>{"Counting=lessons\\l1a.htm"});
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ContentsTreeTest, LookKeys)
{
    auto& tree = BuildTree("bordur=false\ncolor_bg=#FF0000\ncolor_text=#00FF00\n"
                           "color_bg_select=#0000FF\ncolor_text_select=#FFFF00\ncolor_track=#00FFFF\n"
                           "color_scroll=#808080\nmin_width=120\nmin_height=90\nlink_html=page\n");
    EXPECT_EQ(tree.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(tree.palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(tree.TrackColour(), QColor(0, 255, 255));
    EXPECT_EQ(tree.verticalScrollBar()->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(tree.minimumWidth(), 120);
    EXPECT_EQ(tree.minimumHeight(), 90);
    EXPECT_EQ(tree.LinkedHtmlName(), "page");

    // The selection takes its colours only while the tree has the focus.
    const QColor standard = QApplication::palette(&tree).color(QPalette::Active, QPalette::Highlight);
    // The focus events are sent by hand, so the test does not hang on the window system giving the
    // window the focus.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&tree, &in);
    EXPECT_EQ(tree.palette().color(QPalette::Active, QPalette::Highlight), QColor(0, 0, 255));
    EXPECT_EQ(tree.palette().color(QPalette::Active, QPalette::HighlightedText), QColor(255, 255, 0));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&tree, &out);
    EXPECT_EQ(tree.palette().color(QPalette::Active, QPalette::Highlight), standard);
    // Losing the focus puts back the selection's colours alone; the background from color_bg
    // stays.
    EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(255, 0, 0));
}

// The counterpart of the test above: no keys beyond type and size, so these are the defaults, and
// toc.txt is not loaded.
TEST_F(ContentsTreeTest, ANewTreeHasABorderAndNoBoxes)
{
    auto& tree = BuildTree("");
    EXPECT_EQ(tree.frameShape(), QFrame::StyledPanel);
    EXPECT_FALSE(tree.ShowsCheckBoxes());
    EXPECT_TRUE(tree.isHeaderHidden());
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::SingleSelection);
}

}  // namespace
}  // namespace lectern::test
