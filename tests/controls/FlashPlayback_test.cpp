// Movies played by the real Flash plugin (Ruffle in the web engine), on the
// offscreen platform.
#include "controls/FlashPlayer.h"
#include "ControlWindow.h"
#include "controls/HtmlView.h"
#include "controls/TrackBar.h"
#include "resources/TextCodec.h"
#include "swf/SwfWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace lectern::test {
namespace {

using swf::CommandAction;

// Milliseconds. A wait ends as soon as its condition holds, so a passing test does not spend them
// all.
constexpr int kPatience = 8000;

// Lets the web engine work until the condition holds or time runs out.
template <class Condition>
bool WaitFor(Condition condition, int milliseconds = kPatience)
{
    // The condition is asked before the clock, so one that already holds returns true with no
    // event handled. A timeout gives false, which ASSERT_TRUE turns into a failure.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        // The player's answers arrive as events of this thread, so they must be handled here. The
        // sleep leaves processor time to the engine's own processes between turns.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The condition cannot hold, so this lasts its full time and the false from WaitFor is dropped.
void Pump(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

// A box that moves right one step a frame.
std::string Animation()
{
    swf::SwfWriter writer(200, 100, 24);
    writer.SetBackground({255, 255, 255});
    const int box = writer.DefineRectangle(30, 30, {200, 0, 0});
    writer.Place(box, 1, 20, 50);
    // 48 frames at 24 a second make two seconds. The box stands at 20 in the first frame and at 20
    // + 47 * 3 = 161 in the last; Move names the same 1 that Place was given.
    for (int i = 0; i < 48; ++i) {
        writer.Move(1, 20 + i * 3, 50);
        writer.ShowFrame();
    }
    return writer.Finish(swf::Compression::Zlib);
}

// Each frame reports its number: "frame*N".
std::string CountingMovie(int frames, double rate)
{
    swf::SwfWriter writer(100, 100, rate);
    for (int i = 0; i < frames; ++i) {
        writer.AddActions({CommandAction("frame", std::to_string(i))});
        writer.ShowFrame();
    }
    return writer.Finish();
}

std::string OneFrame(const std::vector<swf::MovieAction>& actions)
{
    swf::SwfWriter writer(100, 100, 12);
    writer.AddActions(actions);
    writer.ShowFrame();
    return writer.Finish();
}

const std::string kForm = "[main]\ntype=form\nwidth=640\nheight=480\n";

class FlashPlaybackTest : public ControlWindowTest {
protected:
    FlashPlaybackTest()
    {
        context_.Get().headless = false;
        context_.Get().AddVerb("frame", [this](DescriptionEngine&, const VerbCall& call) {
            reports_.push_back(std::stoi(call.first));
            return VerbResult::Continue;
        });
        context_.Get().AddVerb("reports_sent", [this](DescriptionEngine&, const VerbCall&) {
            marked_ = true;
            return VerbResult::Continue;
        });
    }

    FlashPlayer& BuildPlayer(const std::vector<std::pair<std::string, std::string>>& files)
    {
        Build(kForm +
                  "[track]\ntype=track_bar\nleft=0\ntop=430\nwidth=300\n"
                  "[page]\ntype=html\nleft=300\ntop=0\nwidth=300\nheight=300\n"
                  "[flash]\ntype=flash\nwidth=200\nheight=100\ntrack_bar=track\n",
              files);
        Window().show();
        return Get<FlashPlayer>("flash");
    }

    // Waits until every frame report the movie sent before this call has
    // come, then forgets them: what comes later was sent after the steps
    // taken so far (a pause among them). The page sends a mark on the
    // movie's own channel, behind those reports, once the scripts asked of
    // it before (the pause) have run.
    void ForgetReportsSentSoFar(FlashPlayer& player)
    {
        auto* view = qobject_cast<QWebEngineView*>(&player.Surface()->View());
        ASSERT_NE(view, nullptr);
        marked_ = false;
        view->page()->runJavaScript(QStringLiteral("bridge.command('reports_sent', '')"));
        ASSERT_TRUE(WaitFor([this] { return marked_; }));
        reports_.clear();
    }

    bool Reported(int frame) const { return std::ranges::find(reports_, frame) != reports_.end(); }

    // The first frame reported after a report of frame 0, or -1.
    // The pupil drags the track bar to frame and lets it go; the reports
    // from then on are the movie's after the release.
    void ReleaseTrackBarAt(TrackBar& bar, FlashPlayer& player, int frame)
    {
        bar.setSliderDown(true);
        ForgetReportsSentSoFar(player);
        bar.setValue(frame);
        bar.setSliderDown(false);
        ASSERT_TRUE(WaitFor([this] { return FirstReportAfterTheStart() >= 0; }));
    }

    int FirstReportAfterTheStart() const
    {
        const auto start = std::ranges::find(reports_, 0);
        const auto next = start == reports_.end() ? start : std::find_if(start, reports_.end(), [](int f) { return f > 0; });
        return next == reports_.end() ? -1 : *next;
    }

    // The frame numbers the movie reported, in the order they came.
    std::vector<int> reports_;
    bool marked_ = false;
};

TEST_F(FlashPlaybackTest, AMovieAppearsQuicklyAndItsFramesAdvance)
{
    FlashPlayer& player = BuildPlayer({{"anim.swf", Animation()}});
    QElapsedTimer clock;
    clock.start();
    Engine().RunAction("flash_load*flash*anim.swf");
    // Red alone will not do, since the white background has it at 255 too; low green tells the
    // box, drawn as 200, 0, 0, from the white.
    auto boxShown = [&] {
        const QImage image = player.grab().toImage();
        return image.pixelColor(40, 50).red() > 150 && image.pixelColor(40, 50).green() < 80;
    };
    ASSERT_TRUE(WaitFor(boxShown));
    std::printf("first frame %lld ms after flash_load\n", static_cast<long long>(clock.elapsed()));
    const QImage first = player.grab().toImage();
    Pump(400);
    const QImage later = player.grab().toImage();
    EXPECT_NE(first, later);
    EXPECT_TRUE(player.Playing());
    EXPECT_FALSE(player.ShowsPlaceholder());
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains("WebEngine"));
}

TEST_F(FlashPlaybackTest, AMovieCommandLoadsAPageIntoTheView)
{
    BuildPlayer({{"go.swf", OneFrame({CommandAction("html_load", "page*lesson2.htm")})},
                 {"lesson2.htm", "<html><body><p>Second lesson</p></body></html>"}});
    Engine().RunAction("flash_load*flash*go.swf");
    HtmlView& page = Get<HtmlView>("page");
    ASSERT_TRUE(WaitFor([&] { return page.Renderer().CurrentFile().find("lesson2.htm") != std::string::npos; }));
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(FlashPlaybackTest, AClickOnAButtonOfTheMovieSendsItsCommand)
{
    swf::SwfWriter writer(200, 100, 12);
    const int shape = writer.DefineRectangle(200, 100, {0, 120, 0});
    writer.Place(writer.DefineButton(shape, {CommandAction("frame", "77")}), 1, 100, 50);
    writer.AddActions({swf::StopAction()});
    writer.ShowFrame();
    FlashPlayer& player = BuildPlayer({{"button.swf", writer.Finish()}});
    Engine().RunAction("flash_load*flash*button.swf");
    ASSERT_TRUE(WaitFor([&] { return player.grab().toImage().pixelColor(100, 50) == QColor(0, 120, 0); }));
    QWidget& view = player.Surface()->View();
    QWidget* input = view.focusProxy() != nullptr ? view.focusProxy() : &view;
    const QPoint centre(100, 50);
    Mouse(*input, QEvent::MouseMove, centre, Qt::NoButton);
    Mouse(*input, QEvent::MouseButtonPress, centre);
    Mouse(*input, QEvent::MouseButtonRelease, centre);
    ASSERT_TRUE(WaitFor([&] { return Reported(77); }));
}

TEST_F(FlashPlaybackTest, PauseStopAndTheTrackBarSteerTheMovie)
{
    FlashPlayer& player = BuildPlayer({{"count.swf", CountingMovie(40, 10)}});
    Engine().RunAction("flash_load*flash*count.swf");
    ASSERT_TRUE(WaitFor([&] { return Reported(3); }));

    // Paused, the movie sends nothing more.
    Engine().RunAction("flash_pause*flash");
    EXPECT_FALSE(player.Playing());
    ForgetReportsSentSoFar(player);
    Pump(400);
    EXPECT_EQ(reports_, std::vector<int>{});

    // Stop, then play: from the first frame again.
    Engine().RunAction("flash_stop*flash");
    Engine().RunAction("flash_play*flash");
    ForgetReportsSentSoFar(player);
    ASSERT_TRUE(WaitFor([&] { return !reports_.empty(); }));
    EXPECT_EQ(reports_.front(), 0);

    // A release of the track bar plays on from its frame. The movie starts
    // again there: the actions of its first frame run before it jumps.
    TrackBar& bar = Get<TrackBar>("track");
    EXPECT_EQ(bar.maximum(), 40);
    ASSERT_NO_FATAL_FAILURE(ReleaseTrackBarAt(bar, player, 31));
    EXPECT_GE(FirstReportAfterTheStart(), 30);
    EXPECT_LE(FirstReportAfterTheStart(), 32);

    // Without loop the movie stops at its last frame.
    ASSERT_TRUE(WaitFor([&] { return Reported(39); }));
    Pump(400);
    EXPECT_EQ(reports_.back(), 39);
    EXPECT_EQ(std::ranges::count(reports_, 39), 1);
    EXPECT_FALSE(player.Playing());
    // The frame timer moves the track bar to the end.
    EXPECT_TRUE(WaitFor([&] { return bar.value() == 39; }));
}

TEST_F(FlashPlaybackTest, ALoopingMoviePlayedOnFromTheTrackBarComesBackToItsFirstFrames)
{
    Build(kForm + "[track]\ntype=track_bar\nwidth=300\n"
                  "[flash]\ntype=flash\nwidth=200\nheight=100\ntrack_bar=track\nloop=true\n",
          {{"count.swf", CountingMovie(10, 10)}});
    Window().show();
    FlashPlayer& player = Get<FlashPlayer>("flash");
    Engine().RunAction("flash_load*flash*count.swf");
    ASSERT_TRUE(WaitFor([&] { return Reported(3); }));
    ASSERT_NO_FATAL_FAILURE(ReleaseTrackBarAt(Get<TrackBar>("track"), player, 7));
    EXPECT_EQ(FirstReportAfterTheStart(), 6);
    // Past its last frame the movie starts again from its first one.
    ASSERT_TRUE(WaitFor([&] { return Reported(3); }));
}

TEST_F(FlashPlaybackTest, AMovieStoppedWhileLoadingWaitsAtItsFirstFrame)
{
    FlashPlayer& player = BuildPlayer({{"count.swf", CountingMovie(40, 10)}});
    Engine().RunAction("flash_load*flash*count.swf//flash_pause*flash");
    ASSERT_TRUE(WaitFor([&] { return !reports_.empty(); }));
    Pump(500);
    EXPECT_EQ(reports_, std::vector<int>{0});
    EXPECT_FALSE(player.Playing());
    Engine().RunAction("flash_play*flash");
    ASSERT_TRUE(WaitFor([&] { return Reported(3); }));
    EXPECT_TRUE(player.Playing());
}

TEST_F(FlashPlaybackTest, AFloodOfCommandsIsCutOffAndACommandMayCloseTheWindow)
{
    std::vector<swf::MovieAction> flood;
    // The number must exceed MovieCommandQueue::kPerSecond, or nothing would be cut off.
    for (int i = 0; i < 300; ++i)
        flood.push_back(CommandAction("count", std::to_string(i)));
    int counted = 0;
    context_.Get().AddVerb("count", [&counted](DescriptionEngine&, const VerbCall&) {
        ++counted;
        return VerbResult::Continue;
    });
    BuildPlayer({{"flood.swf", OneFrame(flood)}, {"close.swf", OneFrame({CommandAction("form_close", "1")})}});
    Engine().RunAction("flash_load*flash*flood.swf");
    ASSERT_TRUE(WaitFor([&] { return counted > 0; }));
    Pump(300);
    EXPECT_EQ(counted, MovieCommandQueue::kPerSecond);
    EXPECT_EQ(MessagesWith("слишком много команд"), 1);

    Engine().RunAction("flash_load*flash*close.swf");
    ASSERT_TRUE(WaitFor([&] { return !Window().isVisible(); }));
}

pid_t ParentOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The name in parentheses may itself hold spaces and parentheses, so the split starts two
    // characters after the last one. From "812 (a) b) S 640 1" come S, 640 and 1, and the parent
    // is field 1.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? static_cast<pid_t>(fields[1].toInt()) : 0;
}

// The web engine's renderer processes under this process: forked from its
// zygote, so grandchildren of this process.
std::vector<pid_t> RendererProcesses()
{
    std::vector<pid_t> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const auto pid = static_cast<pid_t>(entry.toInt(&number));
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!number || !command.open(QIODevice::ReadOnly) || !command.readAll().contains("QtWebEngineProcess") ||
            ParentOf(pid) == getpid())
            continue;
        // Climbs until it meets this process or runs out of parents; a process that has ended
        // gives parent 0. With this process 100 and the zygote 120, a renderer 150 goes 150, 120,
        // 100 and is kept, while 120 was skipped above as a direct child.
        for (pid_t up = ParentOf(pid); up > 1; up = ParentOf(up)) {
            if (up == getpid()) {
                found.push_back(pid);
                break;
            }
        }
    }
    return found;
}

TEST_F(FlashPlaybackTest, AFailingPlayerIsReportedAndTheNextMovieStillPlays)
{
    BuildPlayer({{"count.swf", CountingMovie(400, 10)}});
    Engine().RunAction("flash_load*flash*count.swf");
    ASSERT_TRUE(WaitFor([&] { return Reported(1); }));
    const std::vector<pid_t> renderers = RendererProcesses();
    ASSERT_FALSE(renderers.empty());
    for (pid_t pid : renderers)
        kill(pid, SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return MessagesWith("не удалось показать") == 1; }));
    // Reports still on their way from the stopped player are past frame 0.
    reports_.clear();
    Engine().RunAction("flash_load*flash*count.swf");
    ASSERT_TRUE(WaitFor([&] { return FirstReportAfterTheStart() >= 1; }));
}

}  // namespace
}  // namespace lectern::test
