// A 4000 x 3000 photo fitted by the image control into a window's worth of
// room: read and decoded through the archive, resampled smoothly, and fitted
// again when its container changes size; and the two halves of that work
// apart.
#include "controls/ImageView.h"
#include "controls/StandardControls.h"
#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "engine/EngineContext.h"
#include "engine/EngineVerbs.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace lectern {
namespace {

// The photo and the room it is fitted into. The panel in PhotoCourse's description repeats the
// numbers of kRoom as text, so change both together, or the whole-path benchmark and
// BM_PhotoResampled will scale to different sizes.
const QSize kPhoto(4000, 3000);
const QSize kRoom(1282, 962);

// Sky, ground and grain, so that the JPEG is about as large as a photo's.
QImage Photo()
{
    QImage image(kPhoto, QImage::Format_RGB32);
    // The fixed seed makes each call draw the same picture, so the photo that is encoded and the
    // one that is only resampled are alike.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const bool sky = y < image.height() * 3 / 5;
        for (int x = 0; x < image.width(); ++x) {
            const int shade = grain(random);
            // qRgb keeps just the low 8 bits of a channel, so the sums have to stay within 0 to
            // 255. The highest is the sky's blue, 230 + 6 = 236; its green reaches 140 + 44 + 12 =
            // 196 at row 1799, and the lowest is the ground's blue, 50 - 12 = 38.
            line[x] = sky ? qRgb(90 + y / 40 + shade, 140 + y / 40 + shade, 230 + shade / 2)
                          : qRgb(70 + shade, 120 + x / 80 + shade, 50 + shade);
        }
    }
    return image;
}

// A course folder with the photo under two names (a name loaded again is not
// read again) and a window whose image fits pictures into a panel.
class PhotoCourse {
public:
    // The order matters: the program folder, the pictures and the description must be in place,
    // and the verbs and control types registered, before LoadDescription builds the window from
    // them.
    PhotoCourse()
    {
        SetProgramFolder(folder_.path().toStdString() + "/");
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        Photo().save(&buffer, "JPEG", 85);
        jpegBytes_ = jpeg.size();
        for (const char* name : {"a.jpg", "b.jpg"}) {
            QFile file(folder_.filePath(QLatin1String(name)));
            file.open(QIODevice::WriteOnly);
            file.write(jpeg);
        }
        QFile description(folder_.filePath(QStringLiteral("struct_photo.txt")));
        description.open(QIODevice::WriteOnly);
        // The image sits inside the panel and scales to it, which is what lets a benchmark refit
        // the photo by resizing the panel alone.
        description.write("[main]\ntype=form\nwidth=1400\nheight=1000\n"
                          "[box]\ntype=panel\nwidth=1282\nheight=962\n"
                          "[photo]\ntype=image\nmaster=box\nscale=true\n");
        description.close();
        RegisterEngineVerbs(context_);
        RegisterStandardControls(context_);
        context_.headless = true;
        window_ = std::make_unique<DialogWindow>(nullptr);
        engine_ = std::make_unique<DescriptionEngine>(*window_, "struct_photo.txt", context_);
        engine_->LoadDescription();
        window_->show();
    }
    // The engine goes first because it was made with a reference to the window. Both are reset by
    // hand so that they are gone before ClosePack runs, rather than after this body.
    ~PhotoCourse()
    {
        engine_.reset();
        window_.reset();
        ClosePack();
    }

    ImageView& Image() { return *engine_->Get<ImageView>("photo"); }
    DescribedControl& Box() { return *engine_->GetControl("box"); }
    qint64 JpegBytes() const { return jpegBytes_; }

private:
    QTemporaryDir folder_;
    RecordingSink quiet_;
    // Refers to quiet_, so it is declared after it and ends before it. Standing ahead of the
    // window and engine, it is in force while they are built.
    ScopedMessageSink scoped_{quiet_};
    EngineContext context_;
    std::unique_ptr<DialogWindow> window_;
    std::unique_ptr<DescriptionEngine> engine_;
    qint64 jpegBytes_ = 0;
};

PhotoCourse& Course()
{
    // Built on the first call and then shared, so the photo is drawn and encoded once, outside the
    // timed loops.
    static PhotoCourse course;
    return course;
}

void BM_PhotoLoadedAndFitted(benchmark::State& state)
{
    ImageView& image = Course().Image();
    bool second = false;
    for (auto _ : state) {
        image.LoadPicture(second ? "b.jpg" : "a.jpg");
        // Swaps the names between passes, so that a pass does not ask for the picture that the one
        // before it has just loaded.
        second = !second;
        benchmark::DoNotOptimize(image.Shown().constBits());
    }
    state.counters["jpeg_mb"] = static_cast<double>(Course().JpegBytes()) / (1024 * 1024);
    state.counters["fitted_w"] = image.Shown().width();
    state.counters["fitted_h"] = image.Shown().height();
}
BENCHMARK(BM_PhotoLoadedAndFitted)->Unit(benchmark::kMillisecond);

void BM_PhotoRefittedAsTheContainerChanges(benchmark::State& state)
{
    ImageView& image = Course().Image();
    // Loaded once ahead of the loop, so the passes time the refitting without reading or decoding.
    image.LoadPicture("a.jpg");
    DescribedControl& box = Course().Box();
    bool smaller = false;
    for (auto _ : state) {
        const QSize room = smaller ? QSize(962, 722) : kRoom;
        // The two sizes alternate because setting the same bounds again need not cause a new fit.
        // No events are processed, so the time covers what SetBounds and Shown do directly.
        box.SetBounds(QRect(QPoint(), room));
        smaller = !smaller;
        benchmark::DoNotOptimize(image.Shown().constBits());
    }
}
BENCHMARK(BM_PhotoRefittedAsTheContainerChanges)->Unit(benchmark::kMillisecond);

void BM_PhotoDecoded(benchmark::State& state)
{
    // Called for its effect: it sets the program folder and writes a.jpg, which this benchmark
    // needs even when a filter runs it alone.
    Course();
    for (auto _ : state) {
        const QImage photo = LoadPackBitmap("a.jpg");
        benchmark::DoNotOptimize(photo.constBits());
    }
}
BENCHMARK(BM_PhotoDecoded)->Unit(benchmark::kMillisecond);

void BM_PhotoResampled(benchmark::State& state)
{
    const QImage photo = Photo();
    const PictureFit fit = FitPictureSize(photo.size(), kRoom, {});
    for (auto _ : state) {
        // fit.size is already the final size, so scaled must take it as it is and not work out
        // proportions again.
        const QImage fitted = photo.scaled(fit.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(fitted.constBits());
    }
}
BENCHMARK(BM_PhotoResampled)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform while it is constructed. A value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
