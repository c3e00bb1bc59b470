/*
 * Checks how a spin edit keeps its value within bounds and when it dispatches its action.
 * BuildSpin makes the control from keys, TypeNumber imitates the keyboard, and TakeActions returns
 * the actions dispatched since it was last called. In those actions the word insert is replaced by
 * the new value. Bounds set by keys move the value silently, whereas typing, stepping and setValue
 * dispatch.
 */
#include "controls/SpinEdit.h"

#include "ControlWindow.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace lectern::test {
namespace {

const std::string kForm = "[main]\ntype=form\nwidth=400\nheight=300\n";

class SpinEditTest : public ControlWindowTest {
protected:
    SpinEdit& BuildSpin(const std::string& keys)
    {
        Build(kForm + "[spin]\ntype=spin_edit\n" + keys);
        HandOvers();
        return Get<SpinEdit>("spin");
    }

    // Types the text over the box's text and presses Enter.
    static void TypeNumber(SpinEdit& spin, const QString& text)
    {
        // With everything selected the first character replaces the old number. Each press carries
        // its character as text, which is what the editor inserts, so the key code can stay 0.
        // Enter then ends the typing.
        spin.selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
            QCoreApplication::sendEvent(&spin, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&spin, &enter);
    }
};

TEST_F(SpinEditTest, WithoutBoundsTheValueStaysBetweenMinusOneAndAMillion)
{
    auto& spin = BuildSpin("action=page*insert\n");
    EXPECT_EQ(spin.value(), 0);
    spin.setValue(-5);
    EXPECT_EQ(spin.value(), -1);
    spin.setValue(2000000);
    EXPECT_EQ(spin.value(), 1000000);
    // The actions carry the limited values, not the -5 and 2000000 that were asked for.
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"page*-1", "page*1000000"}));
}

TEST_F(SpinEditTest, ATypedValueAboveTheMaximumIsLoweredAndDispatchedOnce)
{
    auto& spin = BuildSpin("max=10\naction=go*insert*page\n");
    // Both digits have to be accepted while typing even though 25 is above 10. The number is
    // lowered on Enter, and neither the passing 2 nor the 25 is dispatched.
    TypeNumber(spin, QStringLiteral("25"));
    EXPECT_EQ(spin.value(), 10);
    EXPECT_EQ(spin.text(), QStringLiteral("10"));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"go*10*page"});
}

TEST_F(SpinEditTest, DigitsTypedPastTheMinimumAreTakenWhenTypingEnds)
{
    auto& spin = BuildSpin("min=5\nmax=50\naction=go*insert\n");
    // After the first key the text is 1, below the minimum of 5. It has to be let through, or 12
    // could never be typed.
    TypeNumber(spin, QStringLiteral("12"));
    EXPECT_EQ(spin.value(), 12);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"go*12"});
}

TEST_F(SpinEditTest, BoundsMoveTheValueAtOnceWithoutDispatching)
{
    struct Case {
        std::string keys;
        int value;
    };
    // The value starts at 0 and moves to the nearest bound. A maximum of -3 wins over the default
    // minimum of -1, and when the minimum is above the maximum the maximum wins in either order of
    // the keys. The last row spans the whole int range and leaves 0 alone.
    const Case cases[] = {
        {"action=go*insert\nmin=5\n", 5},
        {"action=go*insert\nmax=-3\n", -3},
        {"action=go*insert\nmin=10\nmax=5\n", 5},
        {"action=go*insert\nmax=5\nmin=10\n", 5},
        {"action=go*insert\nmin=-2147483648\nmax=2147483647\n", 0},
    };
    for (const Case& c : cases) {
        auto& spin = BuildSpin(c.keys);
        EXPECT_EQ(spin.value(), c.value) << c.keys;
        EXPECT_TRUE(TakeActions().empty()) << c.keys;
    }
}

TEST_F(SpinEditTest, ANumberOutOfRangeInAKeyIsReported)
{
    // The first number does not fit an int and the second is no number. Each is reported once, and
    // both bounds keep their defaults.
    auto& spin = BuildSpin("min=99999999999999999999\nmax=abc\n");
    EXPECT_EQ(MessagesWith("SetProperty. Объект spin, ключ min"), 1);
    EXPECT_EQ(MessagesWith("SetProperty. Объект spin, ключ max"), 1);
    EXPECT_EQ(spin.Minimum(), SpinEdit::kDefaultMinimum);
    EXPECT_EQ(spin.Maximum(), SpinEdit::kDefaultMaximum);
}

TEST_F(SpinEditTest, TheArrowsStopAtTheBounds)
{
    auto& spin = BuildSpin("min=1\nmax=3\naction=go*insert\n");
    // The minimum has already raised the value to 1, so three steps give 2, 3 and no change; the
    // third dispatches nothing.
    spin.stepUp();
    spin.stepUp();
    spin.stepUp();
    EXPECT_EQ(spin.value(), 3);
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"go*2", "go*3"}));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&spin, &up);
    EXPECT_EQ(spin.value(), 3);
    EXPECT_TRUE(TakeActions().empty());
}

TEST_F(SpinEditTest, ADialogUsesItWithoutADescription)
{
    QWidget dialog;
    // The dialog is declared first so that the spin edit is destroyed before its parent. In the
    // other order the parent would delete a child that lives on the stack.
    SpinEdit pageNumber(dialog);
    pageNumber.SetMinimum(1);
    EXPECT_EQ(pageNumber.value(), 1);
    pageNumber.SetMaximum(7);
    pageNumber.setValue(9);
    EXPECT_EQ(pageNumber.value(), 7);
    pageNumber.setValue(3);
    EXPECT_EQ(pageNumber.value(), 3);
}

TEST_F(SpinEditTest, TheHintIsShown)
{
    EXPECT_EQ(BuildSpin("hint=Page\n").toolTip(), QStringLiteral("Page"));
}

}  // namespace
}  // namespace lectern::test
