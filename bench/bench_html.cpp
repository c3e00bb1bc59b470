// Parsing and layout of pages by the HTML renderer, at 800 pixels wide: a
// typical lesson page and journal-like pages of many table rows.
#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlResources.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace lectern {
namespace {

constexpr int kWidth = 800;

std::string LessonPage()
{
    std::string page =
        "<html><head><title>Урок 3. Обыкновенные дроби</title>"
        "<style>h1 { color: #003366 } .note { background: #ffffe0; border: 1px solid #c0c0a0 }"
        " td.head { font-weight: bold }</style></head>"
        "<body bgcolor=\"#ffffff\"><h1 align=\"center\">Обыкновенные дроби</h1>";
    for (int section = 1; section <= 6; ++section) {
        page += "<h2><a name=\"s" + std::to_string(section) + "\"></a>Раздел "
            + std::to_string(section) + "</h2>";
        for (int paragraph = 0; paragraph < 4; ++paragraph)
            page += "<p>Дробь показывает, <b>сколько</b> равных частей единицы взято. Числитель "
                    "пишут над "
                    "чертой, знаменатель — под чертой. <i>Например</i>, в дроби три пятых "
                    "числитель равен трём, "
                    "а знаменатель — пяти. Смотрите <a href=\"l4.htm#s1\">следующий урок</a>.</p>";
        page +=
            "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"90%\" "
            "align=\"center\">"
            "<tr><td class=\"head\">Дробь</td><td class=\"head\">Числитель</td><td class=\"head\">"
            "Знаменатель</td></tr>";
        for (int row = 1; row <= 5; ++row)
            page += "<tr><td>" + std::to_string(row) + "/7</td><td align=\"center\">"
                + std::to_string(row) + "</td><td align=\"center\">7</td></tr>";
        page += "</table><ul><li>правильные дроби</li><li>неправильные дроби</li><li>смешанные "
                "числа</li></ul>"
                "<div class=\"note\"><img src=\"img/note.gif\" width=\"32\" height=\"32\" "
                "align=\"left\">"
                "Запомните правило сокращения дробей.</div>";
    }
    return page + "</body></html>";
}

std::string JournalPage(int rows)
{
    std::string page =
        "<html><head><title>Журнал</title></head><body><h2>Журнал результатов</h2>"
        "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"100%\">\r\n"
        "<tr "
        "bgcolor=\"#e0e0e0\"><th>Дата</th><th>Тест</th><th>Результат</th><th>Оценка</th></tr>\r\n";
    for (int row = 0; row < rows; ++row)
        page += "<tr><td>12.03.2024 10:" + std::to_string(10 + row % 50) + "</td><td>Тема "
            + std::to_string(row % 12 + 1) + ". Дроби и проценты</td><td align=\"center\">"
            + std::to_string(row % 20) + " из 20</td><td align=\"center\"><b>"
            + std::to_string(2 + row % 4) + "</b></td></tr>\r\n";
    return page + "<insert>\r\n</table></body></html>";
}

void ParseAndLayout(benchmark::State& state, const std::string& page)
{
    HtmlMasterSheet master(MasterStyleSheet());
    for (auto _ : state) {
        HtmlDocument document(master, page, {}, HtmlAppearance{}, HtmlContainerHooks{});
        document.Layout(kWidth, 600);
        benchmark::DoNotOptimize(document.Height());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations())
                            * static_cast<int64_t>(page.size()));
    state.counters["page_kb"] = static_cast<double>(page.size()) / 1024;
    // Pages beyond the renderer's budget are cut; the height shows how much stayed.
    HtmlDocument document(master, page, {}, HtmlAppearance{}, HtmlContainerHooks{});
    document.Layout(kWidth, 600);
    state.counters["height_px"] = document.Height();
}

void BM_LessonPage(benchmark::State& state)
{
    ParseAndLayout(state, LessonPage());
}
BENCHMARK(BM_LessonPage)->Unit(benchmark::kMillisecond);

void BM_JournalPage(benchmark::State& state)
{
    ParseAndLayout(state, JournalPage(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_JournalPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A page already parsed, laid out again for a new width (a resize).
void BM_JournalRelayout(benchmark::State& state)
{
    HtmlMasterSheet master(MasterStyleSheet());
    HtmlDocument document(master, JournalPage(static_cast<int>(state.range(0))), {},
                          HtmlAppearance{}, HtmlContainerHooks{});
    int width = kWidth;
    for (auto _ : state) {
        width = width == kWidth ? kWidth - 1 : kWidth;
        document.Layout(width, 600);
        benchmark::DoNotOptimize(document.Height());
    }
}
BENCHMARK(BM_JournalRelayout)->Arg(1000)->Unit(benchmark::kMillisecond);

// One screen of a long page, painted from its middle (a scroll step).
void BM_JournalPaintScreen(benchmark::State& state)
{
    HtmlMasterSheet master(MasterStyleSheet());
    HtmlDocument document(master, JournalPage(static_cast<int>(state.range(0))), {},
                          HtmlAppearance{}, HtmlContainerHooks{});
    document.Layout(kWidth, 600);
    QImage screen(kWidth, 600, QImage::Format_RGB32);
    const QPoint origin(0, -document.Height() / 2);
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.fillRect(screen.rect(), Qt::white);
        document.Paint(painter, origin, screen.rect());
    }
}
BENCHMARK(BM_JournalPaintScreen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern
