// Checking the demo course as "lectern --check" does, within one process:
// every description built, every action, page and question file looked at,
// and a test generated of every file and variant. The goal is under 2 s.
#include "app/CourseCheck.h"
#include "app/Player.h"
#include "engine/EngineContext.h"
#include "printing/PrintServices.h"
#include "resources/Paths.h"

#include <benchmark/benchmark.h>

namespace lectern {
namespace {

void BM_CheckTheDemoCourse(benchmark::State& state)
{
    SetProgramFolder(LECTERN_DEMO "/");
    for (auto _ : state) {
        EngineContext context;
        PrintServices printing;
        RegisterPlayer(context, printing);
        const CheckReport report = CheckCourse(context);
        if (!report.Problems().empty()) {
            state.SkipWithError("the demo course does not check clean");
            break;
        }
        benchmark::DoNotOptimize(report.pages);
    }
}
BENCHMARK(BM_CheckTheDemoCourse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern
