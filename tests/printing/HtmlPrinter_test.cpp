#include "PrintingTestSupport.h"

#include "printing/PrintStatusDialog.h"

#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace lectern::test {
namespace {

using HtmlPrinterTest = PrintingTest;

// The content of an A4 sheet lies 20 mm (56.7 points) inside its edges.
constexpr double kMarginPoints = 20 / 25.4 * 72;

TEST_F(HtmlPrinterTest, EveryJournalRowIsPrintedOnceAcrossThePages)
{
    ShowJournal(150);
    const auto printer = LaidOut();
    ASSERT_GE(printer->PageCount(), 3);
    const QString file = PrintAll(*printer);
    EXPECT_EQ(PdfPageCount(file), printer->PageCount());
    const QStringList pages = PdfPageTexts(file);
    ASSERT_EQ(pages.size(), printer->PageCount());
    // Exactly one occurrence rules out both a row dropped at a page break and a row repeated on
    // the next page.
    for (int row = 1; row <= 150; ++row)
        EXPECT_EQ(Occurrences(pages, ToQString(JournalRowTime(row))), 1) << "row " << row;
    // The table begins under the title, on the first page.
    EXPECT_TRUE(pages[0].contains(ToQString(JournalRowTime(1))));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(HtmlPrinterTest, NoTextLineIsCutAcrossAPageBreak)
{
    std::string words;
    // Numbered words make each one findable, and every 97th ends a paragraph: 1500 words hold 15
    // multiples of 97, so the text is 16 paragraphs.
    for (int i = 1; i <= 1500; ++i)
        words += "w" + std::to_string(i) + (i % 97 == 0 ? "</p><p>" : " ");
    Show("<html><body><p>" + words + "</p></body></html>");
    const auto printer = LaidOut();
    ASSERT_GE(printer->PageCount(), 2);
    const QString file = PrintAll(*printer);
    const QSizeF sheet = PdfPageSize(file);
    const std::vector<PdfWord> printed = PdfWords(file);
    ASSERT_EQ(printed.size(), 1500u);
    for (const PdfWord& word : printed) {
        EXPECT_GE(word.box.top(), kMarginPoints - 1) << word.text.toStdString();
        EXPECT_LE(word.box.bottom(), sheet.height() - kMarginPoints + 1) << word.text.toStdString();
    }
}

TEST_F(HtmlPrinterTest, LandscapePagesAreWiderThanTall)
{
    ShowJournal(60);
    const int portrait = LaidOut()->PageCount();
    setup.SetLandscape(true);
    const auto printer = LaidOut();
    // A landscape sheet is shorter, so the same 60 rows need more pages.
    EXPECT_GT(printer->PageCount(), portrait);
    const QString file = PrintAll(*printer);
    const QSizeF size = PdfPageSize(file);
    EXPECT_GT(size.width(), size.height());
    const QStringList pages = PdfPageTexts(file);
    for (int row = 1; row <= 60; ++row)
        EXPECT_EQ(Occurrences(pages, ToQString(JournalRowTime(row))), 1) << "row " << row;
}

TEST_F(HtmlPrinterTest, TheHeaderDrawsOnEveryPageAboveTheContent)
{
    ShowJournal(100);
    auto printer = std::make_unique<HtmlPrinter>(view.Renderer());
    printer->SetGeometry(setup.Geometry());
    printer->SetPageHeader([](QPainter& painter, int number, int width, double) {
        painter.drawText(QRect(0, 20, width, 20), Qt::AlignRight, QStringLiteral("Page%1").arg(number));
    });
    ASSERT_TRUE(printer->Layout());
    const QString file = PrintAll(*printer);
    const std::vector<PdfWord> words = PdfWords(file);
    for (int page = 1; page <= printer->PageCount(); ++page) {
        // The whole word is compared, so Page1 is not found in Page10.
        const auto number = std::find_if(words.begin(), words.end(), [page](const PdfWord& w) {
            return w.text == QStringLiteral("Page%1").arg(page);
        });
        ASSERT_NE(number, words.end()) << page;
        EXPECT_EQ(number->page, page);
        EXPECT_LT(number->box.bottom(), kMarginPoints);
        // A4 is about 595 points wide, so a right edge beyond 400 shows the text was aligned to
        // the right of the width handed over.
        EXPECT_GT(number->box.right(), 400);
    }
}

TEST_F(HtmlPrinterTest, APageWiderThanThePaperPrintsWholeAndSmaller)
{
    std::string cells;
    // Twenty cells of 100 pixels need 2000, while the 170 mm between the margins hold about 643 at
    // 96 pixels per inch, so the page fits only when shrunk.
    for (int i = 1; i <= 20; ++i)
        cells += "<td width=100>cell" + std::to_string(i) + "</td>";
    Show("<html><body><table width=2000><tr>" + cells + "</tr></table></body></html>");
    const auto printer = LaidOut();
    EXPECT_EQ(printer->PageCount(), 1);
    const QString file = PrintAll(*printer);
    const QSizeF sheet = PdfPageSize(file);
    const std::vector<PdfWord> words = PdfWords(file);
    ASSERT_EQ(words.size(), 20u);
    for (const PdfWord& word : words)
        EXPECT_LE(word.box.right(), sheet.width() - kMarginPoints + 1) << word.text.toStdString();
}

struct ScaleCase {
    double given;
    double kept;
};

class PrintScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PrintScaleTest, ScalesAreKeptSane)
{
    EXPECT_DOUBLE_EQ(HtmlPrinter::ValidScale(GetParam().given), GetParam().kept);
}

// Positive finite scales are held between kMinScale and kMaxScale; zero, negatives, NaN and
// infinity fall back to 1. Infinity thus gives 1 and not the maximum, while 1e9 gives the maximum.
INSTANTIATE_TEST_SUITE_P(Cases, PrintScaleTest,
                         ::testing::Values(ScaleCase{1.25, 1.25}, ScaleCase{0, 1}, ScaleCase{-2, 1},
                                           ScaleCase{std::numeric_limits<double>::quiet_NaN(), 1},
                                           ScaleCase{std::numeric_limits<double>::infinity(), 1},
                                           ScaleCase{0.001, HtmlPrinter::kMinScale},
                                           ScaleCase{1e9, HtmlPrinter::kMaxScale}));

TEST_F(HtmlPrinterTest, ALargerScalePrintsSmallerOnFewerPages)
{
    ShowJournal(200);
    const int normal = LaidOut(1)->PageCount();
    const int smaller = LaidOut(2)->PageCount();
    // Scale 2 fits about twice as many rows on a page, so half the pages are enough; the extra one
    // covers a count that does not halve evenly.
    EXPECT_LE(smaller, normal / 2 + 1);
    EXPECT_EQ(LaidOut(-1)->PageCount(), normal);
}

TEST_F(HtmlPrinterTest, ARangeEndsWithTheLastPageAndARangePastItPrintsNothing)
{
    ShowJournal(100);
    const auto printer = LaidOut();
    const int count = printer->PageCount();
    ASSERT_GE(count, 3);
    // The end is cut to the last page, so starting from page 2 leaves out just page 1.
    EXPECT_EQ(PdfPageCount(PrintAll(*printer, {2, 9999})), count - 1);

    const QString past = Pdf("past.pdf");
    setup.Printer().setOutputFileName(past);
    // Neither a range beyond the last page nor a reversed one may start the job, since starting it
    // would leave a file behind.
    EXPECT_EQ(printer->Print(setup.Printer(), {count + 1, count + 5}), PrintOutcome::NothingToPrint);
    EXPECT_EQ(printer->Print(setup.Printer(), {3, 2}), PrintOutcome::NothingToPrint);
    EXPECT_FALSE(QFile::exists(past));
}

TEST_F(HtmlPrinterTest, AnAbandonedLayoutKeepsThePagesThereWere)
{
    ShowJournal(100);
    const auto printer = LaidOut();
    const int pages = printer->PageCount();
    // Layout reports 0 before the first page, so stopping at 0 gives up before page 1. The old
    // pages stay until a new layout finishes, while the new print scale is kept, so count and
    // scale disagree until then.
    for (const int stop : {0, 1, 2}) {
        std::vector<int> reported;
        printer->SetPrintScale(2);
        EXPECT_FALSE(printer->Layout([&](int page) {
            reported.push_back(page);
            return page != stop;
        }));
        EXPECT_EQ(reported.back(), stop);
        EXPECT_EQ(printer->PageCount(), pages);
        EXPECT_DOUBLE_EQ(printer->PrintScale(), 2);
    }
}

TEST_F(HtmlPrinterTest, AnAbandonedPrintStopsAtThatPage)
{
    ShowJournal(100);
    const auto printer = LaidOut();
    setup.Printer().setOutputFileName(Pdf("abandoned.pdf"));
    std::vector<int> reported;
    // Returning false at page 2 ends the job there: page 3 is never reported although the range
    // includes it.
    EXPECT_EQ(printer->Print(setup.Printer(), {1, 3},
                             [&](int page) {
                                 reported.push_back(page);
                                 return page < 2;
                             }),
              PrintOutcome::Abandoned);
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
    // What the job had written is no document: it is gone.
    EXPECT_FALSE(QFile::exists(Pdf("abandoned.pdf")));
}

// A PDF cut short by a full disk is no document: the job fails (the pupil
// is told so) and the cut file goes.
TEST_F(HtmlPrinterTest, APdfOnAFullDiskFailsTheJob)
{
    const std::string diskFolder = folder.Path() + "disk";
    const SmallDisk disk(diskFolder, 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    ShowJournal(100);
    const auto printer = LaidOut();
    const QString file = QString::fromStdString(diskFolder) + QStringLiteral("/journal.pdf");
    setup.Printer().setOutputFileName(file);
    ASSERT_EQ(printer->Print(setup.Printer(), {1, 1}), PrintOutcome::Printed);
    ASSERT_TRUE(QFile::exists(file));
    QFile::remove(file);
    disk.Fill(8192);
    EXPECT_EQ(printer->Print(setup.Printer(), {1, 3}), PrintOutcome::PrinterFailed);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(HtmlPrinterTest, FormFieldsPrintWhatThePupilEntered)
{
    Show("<html><body><p>Ответ: <input type=text id=a size=20></p>"
         "<p><input type=checkbox id=b> отмечено</p></body></html>");
    const std::vector<HtmlFormControl*> fields = view.Renderer().FormControls();
    ASSERT_EQ(fields.size(), 2u);
    // The value is entered before LaidOut, since the layout records what the fields show at that
    // moment.
    fields[0]->SetText("Париж"_cp);
    const QString file = PrintAll(*LaidOut());
    EXPECT_TRUE(PdfPageTexts(file).join(QString()).contains(QStringLiteral("Париж")));
}

// Pages are recorded drawings, so a long journal takes little memory, and
// its layout stops at the page where the status dialog is cancelled.
TEST_F(HtmlPrinterTest, ALongJournalIsRecordedSmallAndCanBeAbandoned)
{
    ShowJournal(10000);
    messages.Clear();
    HtmlPrinter printer(view.Renderer());
    printer.SetGeometry(setup.Geometry());
    PrintStatusDialog status(nullptr);
    int last = 0;
    QObject::connect(&status, &PrintStatusDialog::pageReported, [&](int page) {
        last = page;
        if (page == 3)
            status.CancelButton().click();
    });
    // Run returns true for the cancelled job, while Layout itself returns false when its report
    // does.
    EXPECT_TRUE(status.Run([&printer](const PageReport& report) { return printer.Layout(report); }));
    EXPECT_EQ(last, 3);
    EXPECT_EQ(printer.PageCount(), 0);

    ShowJournal(1000);
    HtmlPrinter shorter(view.Renderer());
    shorter.SetGeometry(setup.Geometry());
    ASSERT_TRUE(shorter.Layout());
    // PagePicture counts from 0, unlike the page numbers in ranges and reports.
    for (int page = 0; page < shorter.PageCount(); ++page)
        EXPECT_LT(shorter.PagePicture(page).size(), 256u * 1024) << page;
}

}  // namespace
}  // namespace lectern::test
