/*
 * Checks a one-line edit box: which characters it accepts, what Enter hands to the application,
 * and how linked number boxes push a minimum to one another. Tests build the box from description
 * keys, then drive it with key events or call its number rule directly. Actions are seen only
 * through the recording callback of the base class, which has to be set anew for each window.
 */
#include "controls/EditBox.h"

#include "ControlWindow.h"
#include "resources/TextCodec.h"

#include <QKeyEvent>

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=400\nheight=300\n";

class EditBoxTest : public ControlWindowTest {
protected:
    EditBox& BuildBox(const std::string& keys)
    {
        Build(kForm + "[find]\ntype=edit_box\n" + keys);
        // Called for its side effect: it installs the callback before any key is sent, so no
        // action can go unrecorded.
        HandOvers();
        return Get<EditBox>("find");
    }
};

TEST_F(EditBoxTest, ANumbersOnlyBoxTakesDigitsAlone)
{
    struct Case {
        bool numbersOnly;
        QString typed;
        QString shown;
    };
    // The Arabic-Indic digit three is a digit to Unicode but is refused here; only 0 to 9 pass.
    const Case cases[] = {
        {true, QStringLiteral("1a-2 3"), QStringLiteral("123")},
        {true, QString::fromUtf8("я٣4"), QStringLiteral("4")},
        {false, QStringLiteral("1a-2"), QStringLiteral("1a-2")},
    };
    for (const Case& c : cases) {
        auto& box = BuildBox(std::string("only_number=") + (c.numbersOnly ? "true" : "false") + "\n");
        EXPECT_EQ(box.NumbersOnly(), c.numbersOnly);
        Type(box, c.typed);
        EXPECT_EQ(box.text(), c.shown) << c.typed.toStdString();
    }
}

TEST_F(EditBoxTest, PastedTextMustBeDigitsToo)
{
    auto& box = BuildBox("only_number=true\n");
    // An insertion is taken or refused as a whole: "12x" leaves nothing behind, whereas typing it
    // would keep the 12.
    box.insert(QStringLiteral("12x"));
    EXPECT_EQ(box.text(), QString());
    box.insert(QStringLiteral("12"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
}

TEST_F(EditBoxTest, BackspaceAndDeleteStillCorrectANumber)
{
    auto& box = BuildBox("only_number=true\n");
    Type(box, QStringLiteral("123"));
    // The key carries the control character \b as its text, which is no digit and must not be
    // filtered out.
    Press(box, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    Press(box, Qt::Key_Home);
    Press(box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("2"));
}

TEST_F(EditBoxTest, EnterDispatchesTheActionWithTheTextWhereItSaysInsert)
{
    struct Case {
        const char* action;
        int key;
        std::vector<std::string> dispatched;
    };
    // The word insert inside an action is replaced by the box's text, and the rest stays. An empty
    // action dispatches nothing, nor does Escape.
    const Case cases[] = {
        {"find_word", Qt::Key_Return, {"find_word"}},
        {"find*words\\insert.htm", Qt::Key_Enter, {"find*words\\пар.htm"_cp}},
        {"find_word", Qt::Key_Escape, {}},
        {"", Qt::Key_Return, {}},
    };
    for (const Case& c : cases) {
        auto& box = BuildBox(std::string("action=") + c.action + "\n");
        Type(box, QString::fromUtf8("пар"));
        // Typing alone must not dispatch; this also empties the record before the key.
        EXPECT_TRUE(TakeActions().empty());
        Press(box, c.key);
        EXPECT_EQ(TakeActions(), c.dispatched) << c.action;
    }
}

TEST_F(EditBoxTest, ALinkedBoxNeverStaysBelowTheFirst)
{
    Build(kForm + "[to]\ntype=edit_box\nonly_number=true\n[from]\ntype=edit_box\nonly_number=true\nmin_link=to\n"
                  "[plain]\ntype=edit_box\n[other]\ntype=edit_box\nonly_number=true\nmin_link=plain\n");
    auto& from = Get<EditBox>("from");
    auto& to = Get<EditBox>("to");
    EXPECT_EQ(from.LinkedBox(), &to);
    // The link is refused because plain is not a numbers-only box.
    EXPECT_EQ(Get<EditBox>("other").LinkedBox(), nullptr);
    to.setText(QStringLiteral("3"));
    from.setText(QStringLiteral("7"));
    // Setting the text does not run the rule, so the test calls it. It stores 7 as the minimum of
    // the other box and raises its 3 to 7.
    from.ApplyNumberRule();
    EXPECT_EQ(to.Minimum(), 7);
    EXPECT_EQ(to.text(), QStringLiteral("7"));
    to.setText(QStringLiteral("2"));
    to.ApplyNumberRule();
    EXPECT_EQ(to.text(), QStringLiteral("7"));
    to.setText(QStringLiteral("9"));
    to.ApplyNumberRule();
    EXPECT_EQ(to.text(), QStringLiteral("9"));
}

TEST_F(EditBoxTest, BoxesLinkedInACircleEndTheRule)
{
    Build(kForm + "[a]\ntype=edit_box\nonly_number=true\n[b]\ntype=edit_box\nonly_number=true\nmin_link=a\n");
    auto& a = Get<EditBox>("a");
    auto& b = Get<EditBox>("b");
    // Closes the circle: b already links to a. The rule must return instead of passing the minimum
    // round for ever.
    a.LinkMinimum(&b);
    a.setText(QStringLiteral("5"));
    b.setText(QStringLiteral("1"));
    a.ApplyNumberRule();
    EXPECT_EQ(b.text(), QStringLiteral("5"));
    EXPECT_EQ(a.text(), QStringLiteral("5"));
    EXPECT_EQ(a.Number(), 5);
    // Twenty digits exceed even a 64-bit integer, and such a number reads as 0.
    a.setText(QStringLiteral("99999999999999999999"));
    EXPECT_EQ(a.Number(), 0);
}

TEST_F(EditBoxTest, ANewBoxIsEmptyAndShowsItsHint)
{
    auto& box = BuildBox("hint=Слово из словаря\n"_cp);
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(box.toolTip(), QString::fromUtf8("Слово из словаря"));
    EXPECT_TRUE(box.hasFrame());
    EXPECT_EQ(box.focusPolicy(), Qt::StrongFocus);
}

}  // namespace
}  // namespace lectern::test
