/*
 * Drives the page-number dialog without a modal loop: fields are set, buttons clicked and keys
 * sent directly, then the result and the chosen page are read back.
 */
#include "printing/GoToPageDialog.h"

#include "controls/SpinEdit.h"
#include "resources/TextCodec.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

TEST(GoToPageDialogTest, AsksForAPageBetweenOneAndTheLast)
{
    GoToPageDialog dialog(nullptr, 7, 3);
    EXPECT_EQ(FromQString(dialog.windowTitle()), "Перейти на страницу"_cp);
    EXPECT_EQ(FromQString(dialog.Prompt().text()), "Перейти на страницу"_cp);
    EXPECT_EQ(dialog.OkButton().text(), QStringLiteral("Ok"));
    EXPECT_EQ(FromQString(dialog.CancelButton().text()), "Отмена"_cp);
    EXPECT_EQ(dialog.size(), QSize(231, 138));
    EXPECT_EQ(dialog.PageField().Minimum(), 1);
    EXPECT_EQ(dialog.PageField().Maximum(), 7);
    EXPECT_EQ(dialog.Page(), 3);
    // Numbers outside 1 to 7 are pulled to the nearer end, so 99 reads back as 7 and -4 as 1.
    dialog.PageField().setValue(99);
    EXPECT_EQ(dialog.Page(), 7);
    dialog.PageField().setValue(-4);
    EXPECT_EQ(dialog.Page(), 1);
}

TEST(GoToPageDialogTest, OkConfirmsTheNumberAndEscapeCancels)
{
    GoToPageDialog confirmed(nullptr, 5, 1);
    confirmed.PageField().setValue(3);
    confirmed.OkButton().click();
    EXPECT_EQ(confirmed.result(), QDialog::Accepted);
    EXPECT_EQ(confirmed.Page(), 3);

    GoToPageDialog escaped(nullptr, 5, 1);
    escaped.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the number field, as it would with the focus there, so the field must let
    // Escape through to the dialog.
    QCoreApplication::sendEvent(&escaped.PageField(), &escape);
    // Rejected is also the result of a dialog nobody has closed, so the visibility check is what
    // proves that Escape ended it.
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    EXPECT_FALSE(escaped.isVisible());
}

}  // namespace
}  // namespace lectern::test
