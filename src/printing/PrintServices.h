// What the printing layer gives the engine: the print preview and the
// printing of an HTML view through the print dialog, on the printer of the
// session. The player makes one and registers it in the engine's context.
#pragma once

#include "printing/PrinterSetup.h"

#include <QString>

#include <optional>

class QWidget;

namespace lectern {

struct EngineContext;

class PrintServices {
public:
    // printTo: the first PDF file of the run's print jobs; empty for the
    // printer and the system's print dialog.
    explicit PrintServices(const QString& printTo = {}) : printTo_(printTo) {}

    // Fills the context's printing hooks; the services outlive the context's use.
    void Register(EngineContext& context);

    // Made at the first use: looking up the system's printers takes longer
    // than the rest of the start-up, and most sessions print nothing.
    PrinterSetup& Setup();

    // The preview of a view's page, shown modally unless its first layout
    // was cancelled; nothing where the context shows no windows.
    void Preview(const EngineContext& context, QWidget& owner, QWidget& view);
    // Counts the view's pages, asks which to print, prints them; nothing
    // that goes wrong on the way escapes.
    void PrintWithDialog(QWidget& view);

private:
    QString printTo_;
    std::optional<PrinterSetup> setup_;
};

}  // namespace lectern
