// The printer of a session and where its jobs go. The printer is the
// system's default printer among those CUPS offers; where there is none, a
// PDF file stands in and the print dialog asks where it goes. With a file
// series (lectern --print-to) every job writes the next file of the series
// and nothing is asked. Paper, orientation and margins stay for the session.
#pragma once

#include "printing/HtmlPrinter.h"
#include "printing/PdfFileSeries.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace lectern {

class PrinterSetup {
public:
    // The margins round the content of every page.
    static constexpr double kMarginMillimetres = 20;
    // "All pages" as the print dialog gives it.
    static constexpr int kAllPages = 9999;

    // printTo: the first file of the run's series; empty for the printer
    // and the system's print dialog.
    explicit PrinterSetup(const QString& printTo = {});
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    QPrinter& Printer() { return *printer_; }
    PageGeometry Geometry() const;
    bool Landscape() const;
    void SetLandscape(bool landscape);
    // The jobs go to PDF files rather than to a printer.
    bool PrintsToFile() const;

    // The pages of a document of pageCount pages to print in one job: what
    // the pupil chooses in the system's print dialog (nullopt when
    // cancelled), or every page, in the next file of the run's series.
    std::optional<PageRange> AskPages(QWidget* owner, int pageCount, const std::string& title);
    // Readies jobs that ask nothing (even or odd pages, a job per page):
    // where a PDF file is the printer, the print dialog asks once where
    // they go. False when the pupil cancelled.
    bool ReadyUnaskedJobs(QWidget* owner, const std::string& title);
    // Before each of those jobs: the next file, where they go to files.
    void NextUnaskedJob();
    // Tells the pupil that the printer or the file would not take the job.
    void ReportFailure() const;

private:
    bool RunDialog(QWidget* owner, int pageCount, bool rangeChoice, const std::string& title);

    std::unique_ptr<QPrinter> printer_;
    std::optional<PdfFileSeries> runSeries_;
    std::optional<PdfFileSeries> unaskedSeries_;
};

}  // namespace lectern
