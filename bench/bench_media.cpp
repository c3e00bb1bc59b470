// Opening and starting a sound: from the open call until the backend has
// begun to play it (its position moves), for a file on disk and for one held
// only in the archive. Needs an audio output (scripts/test.sh starts a null
// one; without any the benchmarks report an error).
#include "platform/MediaPlayback.h"
#include "resources/ArchiveFile.h"
#include "resources/CourseMedia.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <string>

namespace lectern {
namespace {

std::string Le(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// Two seconds of a tone, 8-bit mono at 8000 samples a second.
std::string ToneWav()
{
    constexpr std::uint32_t kSamples = 16'000;
    std::string data;
    for (std::uint32_t i = 0; i < kSamples; ++i)
        data += static_cast<char>(128 + static_cast<int>(40 * std::sin(i * 0.345)));
    return "RIFF" + Le(36 + kSamples, 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4)
        + Le(8000, 4) + Le(1, 2) + Le(8, 2) + "data" + Le(kSamples, 4) + data;
}

// A course folder with the tone on disk and in its archive.
class BenchCourse {
public:
    BenchCourse()
    {
        folder_ = IncludeSlash(dir_.path().toStdString());
        const std::string tone = ToneWav();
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
