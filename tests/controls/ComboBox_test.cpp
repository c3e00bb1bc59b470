/*
 * Checks the combo box: how lines of a file become items, when a choice sends the action, and how
 * a read-only box differs from an editable one in typing, repeated loads and an empty choice. A
 * line is split at its first semicolon into the text shown and a value, and the value replaces
 * insert in the action. BuildCombo makes the window with two list files, and TakeActions gives the
 * actions handed over since it was last asked. Tests therefore call it once after loading to drop
 * the action of the first choice.
 */
#include "controls/ComboBox.h"

#include "ControlWindow.h"
#include "controls/Label.h"
#include "resources/TextCodec.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=400\nheight=300\n";
const std::string kChapters = "Глава 1;content\\lesson01.htm\nГлава 2;content\\lesson04.htm\n"_cp;

class ComboBoxTest : public ControlWindowTest {
protected:
    ComboBox& BuildCombo(const std::string& keys, const std::string& file = kChapters)
    {
        // other.txt is there for tests that load a second list with a different first item.
        Build(kForm + "[combo]\ntype=combo_box\n" + keys, {{"combo.txt", file}, {"other.txt", "Third;c.htm\n"}});
        HandOvers();
        return Get<ComboBox>("combo");
    }
};

TEST_F(ComboBoxTest, EachLineGivesATextAndTheRestAsItsValue)
{
    // Five lines give three items, as the empty line and the one without a text are skipped. In
    // a;b;c only the first semicolon parts text from value.
    auto& combo = BuildCombo("load=combo.txt\n", "a;b;c\n;hidden\nplain\n\nlast;l.htm\n");
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("a"));
    EXPECT_EQ(combo.Value(0), "b;c");
    EXPECT_EQ(combo.itemText(1), QStringLiteral("plain"));
    EXPECT_EQ(combo.Value(1), "");
    EXPECT_EQ(combo.Value(2), "l.htm");
    // An index past the end gives an empty value.
    EXPECT_EQ(combo.Value(3), "");
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(ComboBoxTest, LoadingChoosesTheFirstItemWithTheActionReadBefore)
{
    // The window is still being built: the engine's own verb "label" shows
    // what was dispatched.
    const std::string label = "[shown]\ntype=label\n";
    Build(kForm + label + "[combo]\ntype=combo_box\naction=label*shown*insert\nload=combo.txt\n",
          {{"combo.txt", kChapters}});
    EXPECT_EQ(Get<Label>("shown").Caption(), "content\\lesson01.htm");
    // Now the action is read after the load: the first item is chosen just the same, but there was
    // nothing to send yet.
    Build(kForm + label + "[combo]\ntype=combo_box\nload=combo.txt\naction=label*shown*insert\n",
          {{"combo.txt", kChapters}});
    EXPECT_EQ(Get<Label>("shown").Caption(), "");
    EXPECT_EQ(Get<ComboBox>("combo").currentIndex(), 0);
}

TEST_F(ComboBoxTest, ComboLoadReportsEveryChoiceOfAReadOnlyBoxAndOnlyChangesOfAnEditableOne)
{
    for (const bool readOnly : {true, false}) {
        BuildCombo(std::string("read_only=") + (readOnly ? "true" : "false") + "\naction=open*insert\n");
        Engine().RunAction("combo_load*combo*combo.txt");
        EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*content\\lesson01.htm"}) << readOnly;
        Engine().RunAction("combo_load*combo*combo.txt");
        // Loading the same file again chooses the same first item. The read-only box reports it
        // once more, the editable one sees no change and is silent.
        EXPECT_EQ(TakeActions().size(), readOnly ? 1u : 0u) << readOnly;
        Engine().RunAction("combo_load*combo*other.txt");
        EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*c.htm"}) << readOnly;
    }
}

TEST_F(ComboBoxTest, TheValueGoesOnlyWhereTheActionSaysInsert)
{
    auto& combo = BuildCombo("read_only=true\naction=chapter_changed\nload=combo.txt\n");
    TakeActions();
    // The action has no insert, so the value is not appended, unlike the state of a check box.
    combo.setCurrentIndex(1);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"chapter_changed"});
}

TEST_F(ComboBoxTest, NothingChosenDispatchesOnlyInAnEditableBox)
{
    auto& readOnly = BuildCombo("read_only=true\naction=pick*insert*x\nload=combo.txt\n");
    TakeActions();
    readOnly.setCurrentIndex(-1);
    EXPECT_TRUE(TakeActions().empty());
    auto& editable = BuildCombo("action=pick*insert*x\nload=combo.txt\n");
    TakeActions();
    editable.setCurrentIndex(-1);
    // An empty value takes its star with it: pick*insert*x becomes pick*x, not pick**x.
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"pick*x"});
}

TEST_F(ComboBoxTest, AReadOnlyBoxTakesNoTypingButItsArrows)
{
    auto& combo = BuildCombo("read_only=true\naction=open*insert\nload=combo.txt\n");
    EXPECT_TRUE(combo.ReadOnly());
    EXPECT_FALSE(combo.isEditable());
    TakeActions();
    // A Qt list box would normally search its items for typed letters, and both items begin with
    // this one.
    Press(combo, Qt::Key_G, QString::fromUtf8("Г"));
    Press(combo, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_TRUE(TakeActions().empty());
    Press(combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*content\\lesson04.htm"});
}

TEST_F(ComboBoxTest, TheWheelNeverChangesTheChoice)
{
    auto& combo = BuildCombo("read_only=true\nload=combo.txt\n");
    // -120 is one notch downwards, which would normally go on to the second item.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&combo, &wheel);
    EXPECT_EQ(combo.currentIndex(), 0);
    // Left unaccepted, the event can go on to the parent widget.
    EXPECT_FALSE(wheel.isAccepted());
}

TEST_F(ComboBoxTest, AnEditableBoxChoosesTheItemOfTheTypedTextOnEnter)
{
    auto& combo = BuildCombo("action=open*insert\nload=combo.txt\n");
    TakeActions();
    QLineEdit& edit = *combo.lineEdit();
    edit.clear();
    // Typed in lower case, while the item is written with a capital: the match disregards case.
    // Nothing is sent before Enter.
    Type(edit, QString::fromUtf8("глава 2"));
    EXPECT_TRUE(TakeActions().empty());
    Press(edit, Qt::Key_Return);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*content\\lesson04.htm"});
    // Qt adds a typed text as a new item by default; here the list must keep its two.
    EXPECT_EQ(combo.count(), 2);
    // Choosing after typing still dispatches.
    combo.setCurrentIndex(0);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"open*content\\lesson01.htm"});
}

TEST_F(ComboBoxTest, CountLineSetsTheLinesOfTheDropDownList)
{
    EXPECT_EQ(BuildCombo("count_line=4\n").maxVisibleItems(), 4);
    // Less than one line is raised to 1.
    EXPECT_EQ(BuildCombo("count_line=-3\n").maxVisibleItems(), 1);
    BuildCombo("count_line=many\n");
    EXPECT_EQ(MessagesWith("SetProperty. Объект combo, ключ count_line"), 1);
}

TEST_F(ComboBoxTest, AMissingFileIsReportedAndLeavesTheBoxAsItWas)
{
    auto& combo = BuildCombo("load=combo.txt\n");
    Engine().RunAction("combo_load*combo*nowhere.txt");
    EXPECT_EQ(MessagesWith("Не найден файл"), 1);
    // The file is looked for before the old items are dropped.
    EXPECT_EQ(combo.count(), 2);
}

TEST_F(ComboBoxTest, ItemsSetByProgramAreChosenAsByAPupil)
{
    auto& combo = BuildCombo("read_only=true\naction=zoom*insert\n");
    // Three texts but two values: the last item has an empty value, so choosing it sends zoom
    // alone. Unlike loading a file, SetItems chooses nothing.
    combo.SetItems({"Страница целиком"_cp, "По ширине страницы"_cp, "25%"}, {"fit", "width"});
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(TakeActions().empty());
    combo.setCurrentIndex(1);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"zoom*width"});
    combo.setCurrentIndex(2);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"zoom"});
}

TEST_F(ComboBoxTest, FindComboByVerbLooksAtTheWrittenAction)
{
    Build(kForm + "[first]\ntype=combo_box\naction=other*insert\n[zoom_box]\ntype=combo_box\nread_only=true\n"
                  "action=ZOOM*insert\n");
    // Only the part before the first star counts, without regard to case. Hence insert, though it
    // stands in both actions, finds nothing, and a miss gives null without a message.
    EXPECT_EQ(Engine().FindComboByVerb("zoom"), &Get<ComboBox>("zoom_box"));
    EXPECT_EQ(Engine().FindComboByVerb("insert"), nullptr);
    EXPECT_EQ(Engine().FindComboByVerb("missing"), nullptr);
    EXPECT_TRUE(Messages().Texts().empty());
}

}  // namespace
}  // namespace lectern::test
