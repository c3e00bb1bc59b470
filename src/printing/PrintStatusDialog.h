// The print status dialog ("Статус"): shown while a long job of the printing
// service runs (laying a document out into pages, printing pages), it tells
// which page is being worked on and lets the pupil cancel; the job stops at
// its next page.
#pragma once

#include "printing/HtmlPrinter.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace lectern {

class PrintStatusDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PrintStatusDialog(QWidget* owner);

    // Runs the job with the dialog shown; the job reports its pages through
    // the report it is given and yields false when a report abandoned it.
    // True when the job was cancelled.
    bool Run(const std::function<bool(const PageReport& report)>& job);

    QLabel& Status() const { return *status_; }
    QPushButton& CancelButton() const { return *cancel_; }
    bool CancelRequested() const { return cancelRequested_; }

    // The status of a page: "Форматирование" for page 0, else its number.
    static std::string StatusText(int page);

public slots:
    // Cancel, Escape and the close button ask the job to stop.
    void reject() override;

signals:
    // A page is about to be worked on; the label shows it already.
    void pageReported(int page);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool Report(int page);

    QLabel* status_;
    QPushButton* cancel_;
    bool running_ = false;
    bool cancelRequested_ = false;
};

class PrinterSetup;

// The two jobs of the preview, each with the dialog over owner (its status
// in the owner's font); each yields true when it was cancelled. A printer
// that would not take the job is reported.
bool LayOutWithStatus(QWidget& owner, HtmlPrinter& printer);
bool PrintWithStatus(QWidget& owner, const HtmlPrinter& printer, PrinterSetup& setup, const PageRange& range);

}  // namespace lectern
