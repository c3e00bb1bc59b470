// Opening and starting a sound: from the open call until the backend has
// begun to play it (its position moves), for a file on disk and for one held
// only in the archive. Needs an audio output (scripts/test.sh starts a null
// one; without any the benchmarks report an error).
#include "platform/MediaPlayback.h"
#include "resources/ArchiveFile.h"
#include "resources/CourseMedia.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "support/ToneWav.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

namespace lectern {
namespace {

// A course folder with the tone on disk and in its archive.
class BenchCourse {
public:
    BenchCourse()
    {
        folder_ = IncludeSlash(dir_.path().toStdString());
        const std::string tone = test::ToneWav(2000);
        QFile disk(QString::fromStdString(folder_ + "disk.wav"));
        disk.open(QIODevice::WriteOnly);
        disk.write(tone.data(), static_cast<qint64>(tone.size()));
        disk.close();
        SavePack(ToFsPath(folder_ + "interface.dat"), {{"packed.wav", tone, false}}, ScrambleKey());
        SetProgramFolder(folder_);
        OpenPack(folder_ + "interface.dat");
    }
    const std::string& Folder() const { return folder_; }

private:
    QTemporaryDir dir_;
    std::string folder_;
};

const BenchCourse& Course()
{
    static const BenchCourse course;
    return course;
}

// Runs events until the playback's position has moved; false after 5 s.
bool WaitForSound(MediaPlayback& playback)
{
    QTimer tick;
    tick.start(1);
    QElapsedTimer clock;
    clock.start();
    while (playback.Position() <= 0) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void OpenAndStart(benchmark::State& state, const std::string& name)
{
    if (!AudioOutputAvailable()) {
        state.SkipWithError("no audio output");
        return;
    }
    MediaPlayback playback;
    const std::string full = Course().Folder() + name;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        OpenCourseMedia(playback, full);
        playback.Play();
        if (!WaitForSound(playback)) {
            state.SkipWithError("the sound did not start");
            return;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        playback.Close();
    }
}

void BM_OpenAndStartFromDisk(benchmark::State& state)
{
    OpenAndStart(state, "disk.wav");
}
BENCHMARK(BM_OpenAndStartFromDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenAndStartFromArchive(benchmark::State& state)
{
    OpenAndStart(state, "packed.wav");
}
BENCHMARK(BM_OpenAndStartFromArchive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace lectern

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
