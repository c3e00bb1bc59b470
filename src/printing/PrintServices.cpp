/*
 * Connects the engine's printing hooks to two paths that share one printer setup. The preview path
 * hands the view and the setup to a modal window; the direct path lays the page out, asks for a
 * range and prints it. Both do nothing for a widget that is not an HTML view.
 */
#include "printing/PrintServices.h"

#include "controls/HtmlScrollView.h"
#include "engine/EngineContext.h"
#include "engine/EngineUtilities.h"
#include "printing/HtmlPrinter.h"
#include "printing/PrintPreviewWindow.h"

#include <exception>

namespace lectern {

PrinterSetup& PrintServices::Setup()
{
    if (!setup_)
        setup_.emplace(printTo_);
    return *setup_;
}

void PrintServices::Register(EngineContext& context)
{
    // The hook keeps a reference to this very context, so a copy of the context would still
    // preview with the original one.
    context.previewPrint = [this, &context](QWidget& owner, QWidget& view) { Preview(context, owner, view); };
    context.printWithDialog = [this](QWidget& view) { PrintWithDialog(view); };
}

void PrintServices::Preview(const EngineContext& context, QWidget& owner, QWidget& view)
{
    auto* source = dynamic_cast<HtmlScrollView*>(&view);
    if (source == nullptr || context.headless)
        return;
    bool abandoned = false;
    PrintPreviewWindow preview(&owner, context, *source, Setup(), abandoned);
    if (abandoned)
        return;
    preview.SetPopupPrintMenu(false);
    preview.ShowModal();
}

void PrintServices::PrintWithDialog(QWidget& view)
{
    auto* source = dynamic_cast<HtmlScrollView*>(&view);
    if (source == nullptr)
        return;
    try {
        SetBusyCursor(true);
        HtmlPrinter printer(source->Renderer());
        // Geometry and scale go in before Layout, whose page count then bounds the range dialog.
        printer.SetGeometry(Setup().Geometry());
        printer.SetPrintScale(source->PrintScale());
        printer.Layout();
        SetBusyCursor(false);
        if (printer.PageCount() == 0)
            return;
        const std::optional<PageRange> range = Setup().AskPages(source->window(), printer.PageCount(), printer.Title());
        if (!range)
            return;
        SetBusyCursor(true);
        const PrintOutcome outcome = printer.Print(Setup().Printer(), *range);
        SetBusyCursor(false);
        if (outcome == PrintOutcome::PrinterFailed)
            Setup().ReportFailure();
    } catch (const std::exception&) {
        // An exception from the layout or the printing arrives with the busy cursor still on.
        SetBusyCursor(false);
        Setup().ReportFailure();
    }
}

}  // namespace lectern
