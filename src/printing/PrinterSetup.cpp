/*
 * Holds the one QPrinter of the session and settles where each job goes. The constructor chooses
 * between a file series, a PDF file and the default printer, and that choice decides which later
 * calls open a dialog. A job that asks goes through AskPages; jobs that do not ask need
 * ReadyUnaskedJobs once and then NextUnaskedJob before each of them. Geometry reflects the
 * printer's present layout, so it must be read again after the orientation changes.
 */
#include "printing/PrinterSetup.h"

#include "platform/MessageSink.h"
#include "resources/TextCodec.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>

namespace lectern {
namespace {

// Where a PDF goes unless the pupil says otherwise: the documents folder,
// under the page's title.
QString SuggestedFile(const std::string& title)
{
    // A slash would be taken for a folder, so the title "Тема 1/2" gives "Тема 1-2.pdf". An empty
    // title, or one with a leading dot that would make a hidden file, becomes "lectern.pdf".
    QString name = ToQString(title).simplified();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("lectern");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

}  // namespace

PrinterSetup::PrinterSetup(const QString& printTo)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // A given series wins even where the system has a printer.
    if (!printTo.isEmpty()) {
        runSeries_.emplace(printTo);
        printer_->setOutputFormat(QPrinter::PdfFormat);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        // No file name is set yet; RunDialog suggests one when it first needs it.
        printer_->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer_->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
    }
    // The painter's origin is the corner of the sheet; the margins are the
    // page's own.
    printer_->setFullPage(true);
    printer_->setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                       kMarginMillimetres),
                             QPageLayout::Millimeter);
}

PrinterSetup::~PrinterSetup() = default;

PageGeometry PrinterSetup::Geometry() const
{
    const QPageLayout layout = printer_->pageLayout();
    const int dpi = printer_->resolution();
    // The full rectangle follows the orientation, so width and height change places in landscape.
    // The content is the sheet less its margins: at 600 dpi, 20 mm are about 472 dots, so it
    // begins near (472, 472).
    const QSize sheet = layout.fullRectPixels(dpi).size();
    const QRect content = QRect(QPoint(0, 0), sheet).marginsRemoved(layout.marginsPixels(dpi));
    return {sheet, content, dpi, dpi};
}

bool PrinterSetup::Landscape() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void PrinterSetup::SetLandscape(bool landscape)
{
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrinterSetup::PrintsToFile() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat;
}

bool PrinterSetup::RunDialog(QWidget* owner, int pageCount, bool rangeChoice, const std::string& title)
{
    // Only an empty name gets a suggestion; a file chosen for an earlier job is kept, whatever the
    // new title is.
    if (PrintsToFile() && printer_->outputFileName().isEmpty())
        printer_->setOutputFileName(SuggestedFile(title));
    QPrintDialog dialog(printer_.get(), owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, rangeChoice);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // With no pages the range would run from 1 to 0, so it ends at 1 at least.
    const int last = std::max(1, pageCount);
    dialog.setMinMax(1, last);
    dialog.setFromTo(1, last);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<PageRange> PrinterSetup::AskPages(QWidget* owner, int pageCount, const std::string& title)
{
    if (runSeries_) {
        printer_->setOutputFileName(runSeries_->Next());
        return PageRange{1, kAllPages};
    }
    if (!RunDialog(owner, pageCount, true, title))
        return std::nullopt;
    // The page fields count only when the pupil chose a range; any other choice prints everything.
    if (printer_->printRange() == QPrinter::PageRange)
        return PageRange{printer_->fromPage(), printer_->toPage()};
    return PageRange{1, kAllPages};
}

bool PrinterSetup::ReadyUnaskedJobs(QWidget* owner, const std::string& title)
{
    // Dropped first, so that after a cancel or a switch to a real printer NextUnaskedJob does not
    // go on with the files of an earlier batch.
    unaskedSeries_.reset();
    if (runSeries_ || !PrintsToFile())
        return true;
    if (!RunDialog(owner, 1, false, title))
        return false;
    // The pupil may have chosen a printer after all.
    if (PrintsToFile())
        unaskedSeries_.emplace(printer_->outputFileName());
    return true;
}

void PrinterSetup::NextUnaskedJob()
{
    // With neither series the printer is left as it is and the job goes to it.
    if (runSeries_)
        printer_->setOutputFileName(runSeries_->Next());
    else if (unaskedSeries_)
        printer_->setOutputFileName(unaskedSeries_->Next());
}

void PrinterSetup::ReportFailure() const
{
    // The target is read from the printer as it is now, so a failure must be reported before
    // NextUnaskedJob moves on to another file.
    const QString target = PrintsToFile() ? printer_->outputFileName() : printer_->printerName();
    Messages().Show(ToQString("Не удаётся напечатать: "_cp) + target, MessageKind::Error);
}

}  // namespace lectern
