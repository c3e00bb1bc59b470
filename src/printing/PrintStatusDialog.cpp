/*
 * Keeps a dialog responsive while a long job runs on the same thread. Run shows the dialog and
 * calls the job, the job calls Report for its pages, and Report processes the waiting events so
 * that a click on Cancel gets through between pages. Cancelling only raises a flag, which makes
 * Report answer false; the job then has to end by itself.
 */
#include "printing/PrintStatusDialog.h"

#include "engine/WindowPlacement.h"
#include "printing/PrinterSetup.h"
#include "resources/TextCodec.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace lectern {

PrintStatusDialog::PrintStatusDialog(QWidget* owner)
    : QDialog(owner), status_(new QLabel(QStringLiteral("XXXXXXXX"), this)),
      cancel_(new QPushButton(ToQString("Отмена"_cp), this))
{
    setObjectName(QStringLiteral("PrnStatusForm"));
    setWindowTitle(ToQString("Статус"_cp));
    setFixedSize(245, 94);
    status_->setGeometry(8, 24, 233, 13);
    status_->setAlignment(Qt::AlignCenter);
    cancel_->setGeometry(88, 56, 75, 25);
    connect(cancel_, &QPushButton::clicked, this, &PrintStatusDialog::reject);
}

std::string PrintStatusDialog::StatusText(int page)
{
    if (page == 0)
        return "Форматирование"_cp;
    return "Номер страницы "_cp + std::to_string(page);
}

bool PrintStatusDialog::Run(const std::function<bool(const PageReport& report)>& job)
{
    // Clearing the flag lets one dialog serve several runs. running_ is set before the first
    // events are processed, so a close at that moment already counts as a cancel.
    cancelRequested_ = false;
    running_ = true;
    // No loop of its own: the job runs now, and each page lets the events
    // through that paint the dialog and press its button.
    setWindowModality(Qt::ApplicationModal);
    PlaceOnScreen(*this, false);
    show();
    QCoreApplication::processEvents();
    // The result is the job's own answer, not the flag.
    const bool done = job([this](int page) { return Report(page); });
    running_ = false;
    hide();
    return !done;
}

bool PrintStatusDialog::Report(int page)
{
    // Catches a cancel that came before this report, such as one during the first event processing
    // in Run; the label then stays as it was.
    if (cancelRequested_)
        return false;
    status_->setText(ToQString(StatusText(page)));
    emit pageReported(page);
    repaint();
    QCoreApplication::processEvents();
    // The flag may have changed while the events were processed, and then the page just announced
    // is not begun.
    return !cancelRequested_;
}

void PrintStatusDialog::reject()
{
    // The job still reports to the dialog, so it must stay open until the job returns.
    if (running_) {
        cancelRequested_ = true;
        return;
    }
    QDialog::reject();
}

void PrintStatusDialog::closeEvent(QCloseEvent* event)
{
    if (running_) {
        cancelRequested_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool LayOutWithStatus(QWidget& owner, HtmlPrinter& printer)
{
    PrintStatusDialog dialog(&owner);
    dialog.Status().setFont(owner.font());
    return dialog.Run([&printer](const PageReport& report) { return printer.Layout(report); });
}

bool PrintWithStatus(QWidget& owner, const HtmlPrinter& printer, PrinterSetup& setup, const PageRange& range)
{
    PrintStatusDialog dialog(&owner);
    dialog.Status().setFont(owner.font());
    PrintOutcome outcome = PrintOutcome::Printed;
    // A failed printer is not an abandoned job: the lambda yields true and the caller gets false,
    // "not cancelled". The failure is told only after Run has hidden the dialog.
    const bool cancelled = dialog.Run([&](const PageReport& report) {
        outcome = printer.Print(setup.Printer(), range, report);
        return outcome != PrintOutcome::Abandoned;
    });
    if (outcome == PrintOutcome::PrinterFailed)
        setup.ReportFailure();
    return cancelled;
}

}  // namespace lectern
