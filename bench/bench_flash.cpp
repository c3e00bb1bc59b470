// How soon a movie shows its first frame on the Flash plugin: the first movie
// of the process (the web engine starts), a movie in a new control (a new
// page and emulator), and the next movie in the same control. The time runs
// from the load to the movie's first-frame command.
#include "controls/flash/MovieBackend.h"
#include "controls/flash/MovieBackendSource.h"
#include "swf/SwfWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace lectern {
namespace {

// The action is added before the first ShowFrame, so it belongs to frame one and its "shown"
// command tells that this frame was reached. The other 23 frames carry no action.
MovieData FirstFrameMovie()
{
    swf::SwfWriter writer(320, 240, 12);
    const int box = writer.DefineRectangle(40, 40, {200, 0, 0});
    writer.Place(box, 1, 60, 60);
    writer.AddActions({swf::CommandAction("shown", "1")});
    for (int i = 0; i < 24; ++i)
        writer.ShowFrame();
    const std::string bytes = writer.Finish(swf::Compression::Zlib);
    // QByteArray copies the bytes, so the result does not depend on the local string.
    return {QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), QStringLiteral("movie.swf"),
            QStringLiteral("/tmp/")};
}

struct Stage {
    // The window is declared before the surface so that it is destroyed after it; the surface is
    // created inside this window.
    QWidget window;
    std::unique_ptr<MovieSurface> surface;
    bool shown = false;

    explicit Stage(MovieBackendSource& source)
    {
        window.resize(320, 240);
        MovieEvents events;
        // The handler ignores its arguments, so any command counts as the first frame. It captures
        // this, so the Stage must stay where it was built.
        events.command = [this](const QString&, const QString&) { shown = true; };
        surface = source.Backend()->CreateSurface(window, source.PlayerFolder(), events);
        surface->View().resize(320, 240);
        window.show();
    }

    // Seconds until the movie's first frame, or a negative figure.
    double Load(const MovieData& movie)
    {
        // Cleared before loading, or the command of the previous movie would end the wait at once.
        shown = false;
        QElapsedTimer clock;
        clock.start();
        surface->Load(movie, true);
        // Waiting has to keep processing events so that the command can be delivered. The short
        // sleep avoids a busy loop and adds about half a millisecond of error. After 20 seconds
        // the wait gives up and returns -1.
        while (!shown && clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(500);
        }
        return shown ? clock.nsecsElapsed() / 1e9 : -1;
    }
};

MovieBackendSource& Source()
{
    static const auto source = MovieBackendSource::BesidePlayer();
    return *source;
}

void Report(benchmark::State& state, double seconds)
{
    // The benchmarks use manual time, so the figure from Load() is what gets reported; building a
    // Stage is not counted.
    if (seconds < 0)
        state.SkipWithError("the movie never showed");
    else
        state.SetIterationTime(seconds);
}

void BM_FirstMovieOfTheProcess(benchmark::State& state)
{
    const MovieData movie = FirstFrameMovie();
    for (auto _ : state) {
        Stage stage(Source());
        Report(state, stage.Load(movie));
    }
}
// Benchmarks run in the order registered, and only the first load is a cold one, hence one
// iteration and the first place.
BENCHMARK(BM_FirstMovieOfTheProcess)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MovieInANewControl(benchmark::State& state)
{
    const MovieData movie = FirstFrameMovie();
    for (auto _ : state) {
        Stage stage(Source());
        Report(state, stage.Load(movie));
    }
}
BENCHMARK(BM_MovieInANewControl)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_NextMovieInTheSameControl(benchmark::State& state)
{
    const MovieData movie = FirstFrameMovie();
    Stage stage(Source());
    // This untimed load warms the control up, so the loop measures only later movies.
    stage.Load(movie);
    for (auto _ : state)
        Report(state, stage.Load(movie));
}
BENCHMARK(BM_NextMovieInTheSameControl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern

int main(int argc, char** argv)
{
    // Qt reads the variable while QApplication is built, so it is set beforehand; a value already
    // present is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication removes the arguments it knows from argc and argv, leaving the rest to the
    // benchmark library.
    QApplication app(argc, argv);
    if (!lectern::Source().Available()) {
        std::fputs("bench_flash: the Flash plugin is not built\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
