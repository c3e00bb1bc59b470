// The content controls with many values: a grid of 1,000 rows by 50 columns
// made, filled from the lines of its cells file and painted, and a diagram of 1,000 stripes loaded and
// painted whole.
#include "controls/CellTable.h"
#include "controls/Diagram.h"
#include "controls/Grid.h"
#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace lectern {
namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 50;
constexpr int kStripes = 1000;

// The lines of a cells file of kRows by kColumns.
std::vector<std::string> CellsFile()
{
    std::vector<std::string> lines{std::to_string(kRows) + "#" + std::to_string(kColumns)};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            lines.push_back("Ячейка " + std::to_string(r) + ":" + std::to_string(c));
    }
    return lines;
}

// A window and an engine for the controls to live in, never loaded.
struct Host {
    EngineContext context;
    DialogWindow window{nullptr};
    DescriptionEngine engine{window, "bench.txt", context};
};

void BM_GridFill(benchmark::State& state)
{
    Host host;
    const std::vector<std::string> lines = CellsFile();
    for (auto _ : state) {
        Grid grid(host.engine, host.window, "grid");
        grid.LoadCells(ParseCellTable(lines));
    }
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond);

// Argument 1: the grid colours its cells itself.
void BM_GridPaint(benchmark::State& state)
{
    Host host;
    Grid grid(host.engine, host.window, "grid");
    grid.LoadCells(ParseCellTable(CellsFile()));
    grid.SetOwnDrawing(state.range(0) == 1);
    grid.resize(1024, 768);
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GridPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::vector<std::string> DiagramLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < kStripes; ++i)
        lines.push_back("Месяц " + std::to_string(i) + "=" + std::to_string((i * 37) % 250) + ",5");
    return lines;
}

void BM_DiagramLoad(benchmark::State& state)
{
    Host host;
    Diagram diagram(host.engine, host.window, "chart");
    const std::vector<std::string> lines = DiagramLines();
    for (auto _ : state)
        diagram.LoadLines(lines);
}
BENCHMARK(BM_DiagramLoad)->Unit(benchmark::kMillisecond);

void BM_DiagramPaint(benchmark::State& state)
{
    Host host;
    Diagram diagram(host.engine, host.window, "chart");
    diagram.resize(600, 0);
    diagram.LoadLines(DiagramLines());
    QImage image(diagram.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        diagram.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DiagramPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern
