// Parsing and layout of pages by the HTML renderer, at 800 pixels wide: a
// typical lesson page and journal-like pages of many table rows.
#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlResources.h"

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

// Hostile style text, at about the size of the largest page the renderer
// takes (a megabyte): the page filter must keep each within the layout
// budget of two seconds.
std::string Repeat(const std::string& part, std::size_t bytes)
{
    std::string text;
    while (text.size() + part.size() <= bytes)
        text += part;
    return text;
}

std::string StylePage(const std::string& sheet, const std::string& body)
{
    return "<html><head><style>" + sheet + "</style></head><body>" + body + "</body></html>";
}

constexpr std::size_t kMegabyte = 1 << 20;

// One selector of very many descendant parts.
void BM_StyleLongSelector(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    ParseAndLayout(state, StylePage(Repeat("div ", bytes) + "p { color: red }", "<div><p>text</p></div>"));
}
BENCHMARK(BM_StyleLongSelector)->Arg(24000)->Arg(kMegabyte)->Unit(benchmark::kMillisecond)->Iterations(1);

// One compound selector of very many classes and attributes.
void BM_StyleLongCompound(benchmark::State& state)
{
    ParseAndLayout(state, StylePage("p" + Repeat(".c[title]", kMegabyte) + " { color: red }",
                                    Repeat("<p class=\"c\" title=\"t\">text</p>", 4000)));
}
BENCHMARK(BM_StyleLongCompound)->Unit(benchmark::kMillisecond)->Iterations(1);

// A megabyte of rules with short selectors over a page of many elements.
void BM_StyleManyRules(benchmark::State& state)
{
    const auto elements = static_cast<std::size_t>(state.range(0));
    std::string sheet;
    for (int rule = 0; sheet.size() < kMegabyte / 2; ++rule)
        sheet += ".c" + std::to_string(rule) + " td p { color: red }\n";
    ParseAndLayout(state, StylePage(sheet, Repeat("<p class=\"c1\">text</p>", elements * 20)));
}
BENCHMARK(BM_StyleManyRules)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Rules of class selectors alone over a page of many elements: each rule
// tests the class of every element.
void BM_StyleClassRules(benchmark::State& state)
{
    std::string sheet;
    for (int rule = 0; sheet.size() < kMegabyte / 2; ++rule)
        sheet += ".c" + std::to_string(rule) + " { color: red }\n";
    std::string body;
    for (int element = 0; element < 10000; ++element)
        body += "<div class=\"c" + std::to_string(element) + "\"><p class=\"d\">text</p></div>";
    ParseAndLayout(state, StylePage(sheet, body));
}
BENCHMARK(BM_StyleClassRules)->Unit(benchmark::kMillisecond)->Iterations(1);

// A selector list of very many selectors in one rule.
void BM_StyleLongSelectorList(benchmark::State& state)
{
    ParseAndLayout(state, StylePage(Repeat("div p, ", kMegabyte / 2) + "p { color: red }",
                                    Repeat("<div><p>text</p></div>", 10000)));
}
BENCHMARK(BM_StyleLongSelectorList)->Unit(benchmark::kMillisecond)->Iterations(1);

// A short selector of descendant parts that never matches, over deeply
// nested elements: each part looks at every element above.
void BM_StyleDeepDescendants(benchmark::State& state)
{
    const auto parts = static_cast<std::size_t>(state.range(0));
    std::string selector = "span";
    for (std::size_t part = 0; part < parts; ++part)
        selector += " div";
    ParseAndLayout(state, StylePage(selector + " { color: red }", Repeat("<div>", 2000) + "text"));
}
BENCHMARK(BM_StyleDeepDescendants)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// A megabyte of selectors with as many parts as are kept, over a small page.
void BM_StyleLongestKeptSelectors(benchmark::State& state)
{
    std::string selector = "div";
    for (int part = 1; part < 32; ++part)
        selector += part % 2 ? " > div" : " div";
    ParseAndLayout(state, StylePage(Repeat(selector + " p, ", kMegabyte), Repeat("<div><p>text</p></div>", 2000)));
}
BENCHMARK(BM_StyleLongestKeptSelectors)->Unit(benchmark::kMillisecond)->Iterations(1);

// Compound selectors of many attribute tests that every element passes.
void BM_StyleHeavyCompounds(benchmark::State& state)
{
    std::string selector = "p";
    std::string element = "<p";
    for (int test = 0; selector.size() < 500; ++test) {
        selector += "[a" + std::to_string(test) + "]";
        element += " a" + std::to_string(test);
    }
    ParseAndLayout(state, StylePage(Repeat(selector + " { color: red }\n", kMegabyte / 2),
                                    Repeat(element + ">text</p>", kMegabyte / 2)));
}
BENCHMARK(BM_StyleHeavyCompounds)->Unit(benchmark::kMillisecond)->Iterations(1);

// A journal of the largest size the renderer lays out, under a sheet of many
// rules for its cells.
void BM_StyleOnALargeJournal(benchmark::State& state)
{
    std::string sheet;
    for (int rule = 0; sheet.size() < 64 * 1024; ++rule)
        sheet += "table tr td b, td.c" + std::to_string(rule) + " { color: red; margin: 1px; padding: 2px }\n";
    std::string page = JournalPage(6500);
    page.insert(page.find("<title>"), "<style>" + sheet + "</style>");
    ParseAndLayout(state, page);
}
BENCHMARK(BM_StyleOnALargeJournal)->Unit(benchmark::kMillisecond)->Iterations(1);

// One rule of very many different declarations over many elements.
void BM_StyleManyDeclarations(benchmark::State& state)
{
    std::string block;
    for (int name = 0; block.size() < kMegabyte / 2; ++name)
        block += "x" + std::to_string(name) + ": 1; ";
    ParseAndLayout(state, StylePage("p { " + block + "}", Repeat("<p>text</p>", static_cast<std::size_t>(state.range(0)) * 11)));
}
BENCHMARK(BM_StyleManyDeclarations)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// Long style attributes on many elements.
void BM_StyleAttributes(benchmark::State& state)
{
    const std::string style = Repeat("color: red; margin: 1px 2px; ", 2000);
    ParseAndLayout(state, StylePage({}, Repeat("<p style=\"" + style + "\">text</p>", kMegabyte)));
}
BENCHMARK(BM_StyleAttributes)->Unit(benchmark::kMillisecond)->Iterations(1);

// One style attribute of a megabyte of different declarations.
void BM_StyleAttributeOfManyNames(benchmark::State& state)
{
    std::string style;
    for (int name = 0; style.size() < kMegabyte; ++name)
        style += "x" + std::to_string(name) + ": 1; ";
    ParseAndLayout(state, StylePage({}, "<p style=\"" + style + "\">text</p>"));
}
BENCHMARK(BM_StyleAttributeOfManyNames)->Unit(benchmark::kMillisecond)->Iterations(1);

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

}  // namespace
}  // namespace lectern
