// Printing a journal: a journal of 1,000 and of 10,000 rows laid out into
// printed pages for A4, the first page painted as the preview shows it, and
// the whole preview window made from the demo's "struct_print.txt" and
// painted with its first page.
#include "controls/HtmlScrollView.h"
#include "controls/StandardControls.h"
#include "engine/EngineContext.h"
#include "engine/EngineVerbs.h"
#include "platform/MessageSink.h"
#include "printing/HtmlPrinter.h"
#include "printing/PrintPreviewWindow.h"
#include "printing/PrinterSetup.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "support/JournalPages.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace lectern {
namespace {

// The journal shown in a view that is never shown, as the main window has it;
// a journal beyond the renderer's budget is cut, and says so here.
std::unique_ptr<HtmlScrollView> JournalView(int rows)
{
    RecordingSink messages;
    ScopedMessageSink scoped(messages);
    auto view = std::make_unique<HtmlScrollView>();
    view->resize(800, 600);
    view->Renderer().LoadBuffer(test::JournalPage(rows), test::JournalFolder());
    return view;
}

void BM_JournalIntoPages(benchmark::State& state)
{
    const auto view = JournalView(static_cast<int>(state.range(0)));
    PrinterSetup setup;
    int pages = 0;
    double recorded = 0;
    for (auto _ : state) {
        HtmlPrinter printer(view->Renderer());
        printer.SetGeometry(setup.Geometry());
        printer.Layout();
        pages = printer.PageCount();
        recorded = 0;
        for (int page = 0; page < pages; ++page)
            recorded += printer.PagePicture(page).size();
    }
    state.counters["pages"] = pages;
    // The pages are recorded drawings, not pictures of pixels.
    state.counters["recorded_kb"] = recorded / 1024;
}
BENCHMARK(BM_JournalIntoPages)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalIntoPages)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first page at the preview's whole-page zoom on a 900 x 640 window.
void BM_FirstPagePainted(benchmark::State& state)
{
    const auto view = JournalView(1000);
    PrinterSetup setup;
    HtmlPrinter printer(view->Renderer());
    printer.SetGeometry(setup.Geometry());
    printer.Layout();
    QImage box(380, 537, QImage::Format_RGB32);
    for (auto _ : state) {
        box.fill(Qt::white);
        QPainter painter(&box);
        printer.PaintPage(painter, 0, QRectF(box.rect()));
    }
}
BENCHMARK(BM_FirstPagePainted)->Unit(benchmark::kMillisecond);

// The preview as "print" opens it: its pages laid out, its window built
// and painted with the first page.
void BM_PreviewOpened(benchmark::State& state)
{
    SetProgramFolder(FromQString(QStringLiteral(LECTERN_DEMO_SOURCE "/")));
    EngineContext context;
    RegisterEngineVerbs(context);
    RegisterStandardControls(context);
    context.headless = true;
    const auto view = JournalView(1000);
    PrinterSetup setup;
    for (auto _ : state) {
        bool abandoned = false;
        PrintPreviewWindow preview(nullptr, context, *view, setup, abandoned);
        benchmark::DoNotOptimize(preview.grab());
    }
}
BENCHMARK(BM_PreviewOpened)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern
