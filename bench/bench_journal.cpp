// The pupil's journal on the screen: the demo course's journal with rows as
// grading writes them, in a view of 800 x 600 pixels. How soon its first
// screen is there after the page is given, and how long one screen takes to
// paint from the middle of the page (a scroll step).
#include "controls/HtmlScrollView.h"
#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlResources.h"
#include "platform/MessageSink.h"
#include "resources/TextCodec.h"
#include "support/JournalPages.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace lectern {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// From the page's text to its first screen painted: filter, parse, layout
// and paint, as the view does them when the journal is shown.
void BM_JournalFirstScreen(benchmark::State& state)
{
    const std::string page = test::JournalPage(static_cast<int>(state.range(0)));
    const std::string folder = test::JournalFolder();
    RecordingSink messages;
    ScopedMessageSink scoped(messages);
    HtmlScrollView view;
    view.resize(kWidth, kHeight);
    QImage screen(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.Renderer().LoadBuffer(page, folder);
        view.render(&screen);
    }
    state.counters["page_kb"] = static_cast<double>(page.size()) / 1024;
    state.counters["height_px"] = view.Renderer().Document()->Height();
    // A journal too large for the renderer is cut, and says so.
    state.counters["cut"] = messages.Messages().empty() ? 0 : 1;
}
BENCHMARK(BM_JournalFirstScreen)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_JournalPaintScreen(benchmark::State& state)
{
    HtmlMasterSheet master(MasterStyleSheet());
    HtmlDocument document(master, Cp1251ToUtf8(test::JournalPage(static_cast<int>(state.range(0)))),
                          test::JournalFolder(), HtmlAppearance{}, HtmlContainerHooks{});
    document.Layout(kWidth, kHeight);
    QImage screen(kWidth, kHeight, QImage::Format_RGB32);
    const QPoint origin(0, -document.Height() / 2);
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.fillRect(screen.rect(), Qt::white);
        document.Paint(painter, origin, screen.rect());
    }
    state.counters["height_px"] = document.Height();
}
BENCHMARK(BM_JournalPaintScreen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern
