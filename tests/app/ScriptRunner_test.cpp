// Keys of a script as the window system delivers them: the press and the
// release each go to whatever has the focus at that moment.
#include "app/ScriptRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

// A field that a key press replaces, as a hot key that hands in a test
// replaces the page with its fields.
class ReplacedOnPress final : public QLineEdit {
public:
    ReplacedOnPress(QWidget& window, QLineEdit& successor) : QLineEdit(&window), successor_(successor) {}

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        successor_.setFocus();
        delete this;
    }

private:
    QLineEdit& successor_;
};

// Counts the key releases it is given.
class ReleaseCounter final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int releases = 0;

protected:
    void keyReleaseEvent(QKeyEvent* event) override
    {
        ++releases;
        QLineEdit::keyReleaseEvent(event);
    }
};

TEST(PressShortcut, TheReleaseGoesToTheControlThatHasTheFocusAfterThePress)
{
    QWidget window;
    auto* successor = new ReleaseCounter(&window);
    QPointer<QLineEdit> replaced = new ReplacedOnPress(window, *successor);
    window.show();
    QApplication::setActiveWindow(&window);
    replaced->setFocus();
    ASSERT_EQ(window.focusWidget(), replaced.data());
    EXPECT_TRUE(PressShortcut(window, QStringLiteral("F6")));
    EXPECT_TRUE(replaced.isNull());
    EXPECT_EQ(successor->releases, 1);
}

}  // namespace
}  // namespace lectern::test
