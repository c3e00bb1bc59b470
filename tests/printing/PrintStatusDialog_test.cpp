/*
 * Runs the status dialog around layouts and prints of journal pages and checks what it shows, how
 * it stops and what is left behind. Run hands a report callback to the work; each report sets the
 * status text and then emits pageReported, so a handler sees the dialog in mid-run and can press a
 * button there. Run yields true when the work was stopped and false when it ran to its end.
 */
#include "PrintingTestSupport.h"

#include "printing/PrintStatusDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace lectern::test {
namespace {

using PrintStatusDialogTest = PrintingTest;

TEST_F(PrintStatusDialogTest, IsTheFixedStatusBoxWithItsCancelButton)
{
    PrintStatusDialog dialog(nullptr);
    EXPECT_EQ(FromQString(dialog.windowTitle()), "Статус"_cp);
    EXPECT_EQ(dialog.size(), QSize(245, 94));
    EXPECT_EQ(FromQString(dialog.CancelButton().text()), "Отмена"_cp);
    EXPECT_EQ(dialog.Status().text(), QStringLiteral("XXXXXXXX"));
    // Number 0 selects the formatting text; 12 is put into the page text as it stands.
    EXPECT_EQ(Cp1251ToUtf8(PrintStatusDialog::StatusText(0)), "Форматирование");
    EXPECT_EQ(Cp1251ToUtf8(PrintStatusDialog::StatusText(12)), "Номер страницы 12");
}

TEST_F(PrintStatusDialogTest, ALayoutShowsFormattingThenEachPage)
{
    ShowJournal(100);
    HtmlPrinter printer(view.Renderer());
    printer.SetGeometry(setup.Geometry());
    PrintStatusDialog dialog(nullptr);
    std::vector<std::string> shown;
    QObject::connect(&dialog, &PrintStatusDialog::pageReported, [&](int) {
        // Reads the label, not the signal's argument, which shows that the text is already set
        // when the signal arrives.
        shown.push_back(Cp1251ToUtf8(FromQString(dialog.Status().text())));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isModal());
    });
    EXPECT_FALSE(dialog.Run([&printer](const PageReport& report) { return printer.Layout(report); }));
    EXPECT_FALSE(dialog.isVisible());
    // One report for the formatting comes before those of the pages, so 3 pages give 4 texts.
    ASSERT_EQ(static_cast<int>(shown.size()), printer.PageCount() + 1);
    EXPECT_EQ(shown[0], "Форматирование");
    EXPECT_EQ(shown[1], "Номер страницы 1");
    EXPECT_EQ(shown[2], "Номер страницы 2");
}

// Each way of asking to stop, pressed at page 2 of a long layout.
struct StopCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer: the lambdas of the cases can't capture, so the dialog is passed
    // in.
    void (*stop)(PrintStatusDialog&);
};

class PrintStatusCancelTest : public PrintingTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PrintStatusCancelTest, StopsTheLayoutBeforeItsLastPage)
{
    ShowJournal(300);
    HtmlPrinter printer(view.Renderer());
    printer.SetGeometry(setup.Geometry());
    PrintStatusDialog dialog(nullptr);
    int last = 0;
    QObject::connect(&dialog, &PrintStatusDialog::pageReported, [&](int page) {
        last = page;
        if (page == 2)
            GetParam().stop(dialog);
    });
    EXPECT_TRUE(dialog.Run([&printer](const PageReport& report) { return printer.Layout(report); }));
    // No report follows the one during which the stop was asked for.
    EXPECT_EQ(last, 2);
    // A stopped layout keeps none of the pages it had already made.
    EXPECT_EQ(printer.PageCount(), 0);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PrintStatusCancelTest,
    ::testing::Values(StopCase{"CancelButton", [](PrintStatusDialog& d) { d.CancelButton().click(); }},
                      StopCase{"Escape",
                               [](PrintStatusDialog& d) {
                                   QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                   // sendEvent delivers the key at once, within the report of page
                                   // 2, and needs no keyboard focus.
                                   QCoreApplication::sendEvent(&d, &escape);
                               }},
                      StopCase{"CloseButton", [](PrintStatusDialog& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintStatusDialogTest, ACancelledPrintWritesNoFileAndAFinishedOneIsNoCancel)
{
    ShowJournal(100);
    const auto printer = LaidOut();
    QWidget owner;
    setup.AskPages(nullptr, printer->PageCount(), {});
    const QString first = setup.Printer().outputFileName();
    EXPECT_FALSE(PrintWithStatus(owner, *printer, setup, {1, 9999}));
    EXPECT_EQ(PdfPageCount(first), printer->PageCount());

    // Moves the printer on to the next file of the series. The name is read only afterwards, so
    // the check at the end can't meet the first PDF.
    setup.AskPages(nullptr, printer->PageCount(), {});
    const QString second = setup.Printer().outputFileName();
    PrintStatusDialog dialog(nullptr);
    QObject::connect(&dialog, &PrintStatusDialog::pageReported, [&](int page) {
        if (page == 2)
            dialog.CancelButton().click();
    });
    EXPECT_TRUE(dialog.Run([&](const PageReport& report) {
        // Only Abandoned counts as stopped; a printer failure would not pass for a cancel.
        return printer->Print(setup.Printer(), {1, 9999}, report) != PrintOutcome::Abandoned;
    }));
    EXPECT_FALSE(QFile::exists(second));
}

TEST_F(PrintStatusDialogTest, APrinterThatFailsIsReported)
{
    ShowJournal(10);
    const auto printer = LaidOut();
    QWidget owner;
    setup.Printer().setOutputFileName(Pdf("no-such-folder/out.pdf"));
    // A failure is no cancel, so the result is false and the message alone tells of it.
    EXPECT_FALSE(PrintWithStatus(owner, *printer, setup, {1, 1}));
    ASSERT_EQ(messages.Utf8().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(messages.Utf8()[0]).startsWith(QStringLiteral("Не удаётся напечатать: ")));
}

}  // namespace
}  // namespace lectern::test
