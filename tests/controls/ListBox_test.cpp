/*
 * Fills a list box from a text file and checks how lines turn into rows, what a chosen row
 * dispatches and when a row shows its own hint. BuildList writes the file next to a small form,
 * builds the window and returns the list. Tests then click, press keys or reload, and compare the
 * actions taken from the engine or the rows left in the list.
 */
#include "controls/ListBox.h"

#include "ControlWindow.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=400\nheight=300\n";

class ListBoxTest : public ControlWindowTest {
protected:
    // The file text is always written, but the list reads it just when the keys name it with
    // load=list.txt. A further call builds a new window, so use the reference from the latest
    // call.
    ListBox& BuildList(const std::string& keys, const std::string& file)
    {
        Build(kForm + "[list]\ntype=list_box\nwidth=200\nheight=150\n" + keys, {{"list.txt", file}});
        HandOvers();
        Window().show();
        return Get<ListBox>("list");
    }

    static std::vector<std::string> Texts(const ListBox& list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.count(); ++i)
            texts.push_back(FromQString(list.item(i)->text()));
        return texts;
    }
};

TEST_F(ListBoxTest, EachLineGivesATextAndAValueAfterTheMarker)
{
    struct Case {
        std::string line;
        std::string text;
        std::string value;
    };
    // The first "#;#" splits the line: "x#;#y#;#z" gives the text "x" and the value "y#;#z". An
    // incomplete marker, as in "half#;", stays part of the text.
    const Case cases[] = {
        {"Lesson 1#;#lessons\\l1.htm", "Lesson 1", "lessons\\l1.htm"},
        {"a;b", "a;b", ""},
        {"", "", ""},
        {"#;#only value", "", "only value"},
        {"x#;#y#;#z", "x", "y#;#z"},
        {"half#;", "half#;", ""},
    };
    std::string file;
    for (const Case& c : cases)
        file += c.line + "\n";
    auto& list = BuildList("load=list.txt\n", file);
    // The empty line keeps its row, and the newline after the last line adds none: six lines, six
    // rows.
    ASSERT_EQ(list.count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(FromQString(list.item(i)->text()), cases[i].text) << cases[i].line;
        EXPECT_EQ(list.Value(i), cases[i].value) << cases[i].line;
    }
    // Rows before the first and past the last give an empty value instead of failing.
    EXPECT_EQ(list.Value(-1), "");
    EXPECT_EQ(list.Value(list.count()), "");
}

TEST_F(ListBoxTest, ADoubleClickDispatchesTheValue)
{
    struct Case {
        const char* action;
        int row;
        std::vector<std::string> dispatched;
    };
    // A plain action gets the value appended after "*", while a part reading "insert" is replaced
    // by it. A row without a value dispatches nothing.
    const Case cases[] = {
        {"open", 0, {"open*lessons\\l1.htm"}},
        {"show*insert*now", 0, {"show*lessons\\l1.htm*now"}},
        {"open", 1, {}},
    };
    for (const Case& c : cases) {
        auto& list = BuildList(std::string("action=") + c.action + "\nload=list.txt\n",
                               "Lesson 1#;#lessons\\l1.htm\nNo value\n");
        ClickRow(list, list.visualItemRect(list.item(c.row)), true);
        EXPECT_EQ(TakeActions(), c.dispatched) << c.action << " " << c.row;
    }
}

TEST_F(ListBoxTest, NoItemChosenDispatchesNothing)
{
    auto& list = BuildList("action=open\nload=list.txt\n", "A#;#a.htm\n");
    list.setCurrentRow(-1);
    // Called directly, since with no current row there is no item to click on.
    Engine().ControlClick(list);
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(ListBoxTest, EnterActsAsADoubleClickOnTheFocusedItem)
{
    auto& list = BuildList("action=open\nload=list.txt\nmultiselect=true\n", "A#;#a.htm\nB#;#b.htm\nC#;#c.htm\n");
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    list.item(0)->setSelected(true);
    list.item(2)->setSelected(true);
    // NoUpdate moves the current row without touching the selection. Rows 0 and 2 stay selected
    // while row 1 is current, so "open*b.htm" proves that Enter goes by the current item and
    // dispatches once.
    list.setCurrentRow(1, QItemSelectionModel::NoUpdate);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &enter);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*b.htm"});
}

TEST_F(ListBoxTest, AFileWithoutLinesLeavesTheListAsItWas)
{
    auto& list = BuildList("load=list.txt\n", "A#;#a\nB#;#b\n");
    list.Load("nowhere.txt");
    EXPECT_EQ(MessagesWith("Не найден файл"), 1);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"A", "B"}));
    // The second case needs a file that exists but has no lines. The list is fetched anew because
    // the earlier reference belongs to the previous window.
    Build(kForm + "[list]\ntype=list_box\nload=list.txt\n", {{"list.txt", "A#;#a\n"}, {"empty.txt", ""}});
    Get<ListBox>("list").Load("empty.txt");
    EXPECT_EQ(Texts(Get<ListBox>("list")), std::vector<std::string>{"A"});
    EXPECT_EQ(Get<ListBox>("list").Value(0), "a");
}

TEST_F(ListBoxTest, TheHintRuleMeasuresAgainstTheWidthLess25)
{
    // At width 200 the limit is 200 - 25 = 175: a text of 175 still fits, one of 176 needs the
    // hint. A width of 20 leaves no room, so even 1 pixel needs it.
    EXPECT_FALSE(NeedsItemHint(175, 200));
    EXPECT_TRUE(NeedsItemHint(176, 200));
    EXPECT_TRUE(NeedsItemHint(1, 20));
}

TEST_F(ListBoxTest, ALongItemShowsItsWholeTextOverTheItem)
{
    const std::string longText = "Урок 4. Испарение: как вода становится паром и поднимается высоко в небо"_cp;
    auto& list = BuildList("load=list.txt\n", "Short\n" + longText + "\n");
    list.setToolTip(QStringLiteral("the box's own hint"));
    QWidget& viewport = *list.viewport();
    const QRect row = list.visualItemRect(list.item(1));
    // Item views receive tooltip events through their viewport, so the event goes there and its
    // position is in viewport coordinates.
    QHelpEvent over(QEvent::ToolTip, row.center(), viewport.mapToGlobal(row.center()));
    QCoreApplication::sendEvent(&viewport, &over);
    EXPECT_EQ(QToolTip::text(), ToQString(longText));
    QWidget* tip = nullptr;
    // QTipLabel is a private class of Qt, so the tip window can be found just by its class name
    // among the top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            tip = window;
    ASSERT_NE(tip, nullptr);
    // The tip lies over the row, shifted 2 left and 1 up: a row starting at (100, 50) on the
    // screen puts it at (98, 49).
    EXPECT_EQ(tip->pos(), viewport.mapToGlobal(row.topLeft()) - QPoint(2, 1));
    // Hides the tip so that its text can't leak into the check of the short item.
    QToolTip::hideText();

    // A short item keeps the box's own hint.
    const QRect first = list.visualItemRect(list.item(0));
    QHelpEvent shortOne(QEvent::ToolTip, first.center(), viewport.mapToGlobal(first.center()));
    QCoreApplication::sendEvent(&viewport, &shortOne);
    EXPECT_NE(QToolTip::text(), ToQString(longText));
    QToolTip::hideText();
}

}  // namespace
}  // namespace lectern::test
