// What the printing tests share: a view showing a page, a printer that
// writes PDF files into a folder of the test, and the real PDF tools
// (poppler-utils) to read the files back.
#pragma once

#include "controls/HtmlScrollView.h"
#include "printing/HtmlPrinter.h"
#include "printing/PrinterSetup.h"
#include "resources/TextCodec.h"
#include "support/JournalPages.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lectern::test {

// The standard output of a poppler tool; the test fails when it cannot run.
inline QString PdfTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed (poppler-utils, scripts/setup.sh): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString& file)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(PdfTool(QStringLiteral("pdfinfo"), {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The size of page 1 in points.
inline QSizeF PdfPageSize(const QString& file)
{
    const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto match = size.match(PdfTool(QStringLiteral("pdfinfo"), {file}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The text of each page, in order.
inline QStringList PdfPageTexts(const QString& file)
{
    QStringList pages = PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct PdfWord {
    int page = 0;  // from 1
    QString text;
    QRectF box;  // in points from the top left of the page
};

inline std::vector<PdfWord> PdfWords(const QString& file)
{
    const QString html = PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    const QRegularExpression item(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, match.captured(5),
                         QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
    }
    return words;
}

// How many times the text stands in the whole file.
inline int Occurrences(const QStringList& pages, const QString& text)
{
    int count = 0;
    for (const QString& page : pages)
        count += static_cast<int>(page.count(text));
    return count;
}

// A view that shows a page, as the views that print have it, and a printer
// that writes into the test's folder.
class PrintingTest : public ::testing::Test {
protected:
    PrintingTest() : setup(Pdf("out.pdf")) { view.resize(800, 600); }

    QString Pdf(const char* name) const { return ToQString(folder.Path()) + QLatin1String(name); }
    void Show(const std::string& page, const std::string& base = {})
    {
        view.Renderer().LoadBuffer(page, base);
    }
    void ShowJournal(int rows) { Show(JournalPage(rows), JournalFolder()); }
    std::unique_ptr<HtmlPrinter> LaidOut(double scale = 1)
    {
        auto printer = std::make_unique<HtmlPrinter>(view.Renderer());
        printer->SetGeometry(setup.Geometry());
        printer->SetPrintScale(scale);
        EXPECT_TRUE(printer->Layout());
        return printer;
    }
    // Prints the range into the next file of the series; yields that file.
    QString PrintAll(const HtmlPrinter& printer, PageRange range = {1, PrinterSetup::kAllPages})
    {
        setup.AskPages(nullptr, printer.PageCount(), {});
        const QString file = setup.Printer().outputFileName();
        EXPECT_EQ(printer.Print(setup.Printer(), range), PrintOutcome::Printed);
        return file;
    }

    TempFolder folder;
    MessageRecorder messages;
    PrinterSetup setup;
    HtmlScrollView view;
};

}  // namespace lectern::test
