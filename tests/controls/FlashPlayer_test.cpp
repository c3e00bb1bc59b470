/*
 * Drives the Flash player control with a movie backend that has no plugin to find, so loading,
 * frame counts, the track bar, viewing and stacking are checked without real playback. Tests build
 * a window with a generated movie.swf beside its description, run action texts through the engine
 * and read the control, the messages or the desktop's records. A movie's start is deferred, so a
 * test that depends on it lets the event loop run first.
 */
#include "controls/FlashPlayer.h"
#include "controls/MovieWindow.h"
#include "ControlWindow.h"
#include "controls/Label.h"
#include "controls/TrackBar.h"
#include "controls/flash/MovieBackendSource.h"
#include "controls/flash/MoviePlaceholder.h"
#include "engine/WindowPlacement.h"
#include "platform/SettingsStore.h"
#include "resources/Paths.h"
#include "swf/SwfWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace lectern::test {
namespace {

// The box is placed once and never moved, so only the number of frames tells one movie from
// another.
std::string SmallMovie(int frames)
{
    swf::SwfWriter writer(320, 240, 12);
    const int box = writer.DefineRectangle(20, 20, {0, 0, 255});
    writer.Place(box, 1, 10, 10);
    for (int i = 0; i < frames; ++i)
        writer.ShowFrame();
    return writer.Finish(swf::Compression::Zlib);
}

// Looks among the files mapped into this process, which Linux lists under /proc. The answer is for
// the whole process, not for one player, and is also false when the list cannot be opened.
bool WebEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
}

const std::string kForm = "[main]\ntype=form\nwidth=640\nheight=480\n";
const std::string kTrack = "[track]\ntype=track_bar\nleft=0\ntop=420\nwidth=300\n";

// Flash controls whose plugin is never found: they show the placeholder.
class FlashPlayerTest : public ControlWindowTest {
protected:
    // Runs after context_ has registered the standard controls and before any Build, so these
    // windows get the player with the empty plugin list.
    FlashPlayerTest()
    {
        RegisterFlashPlayer(context_.Get(), std::make_shared<MovieBackendSource>(QStringList{}));
        context_.Get().headless = false;
    }

    // The keys join the flash section; more must open with a section header of its own. The
    // reference holds until the next build, which destroys the window.
    FlashPlayer& BuildPlayer(const std::string& keys, const std::string& more = {})
    {
        Build(kForm + kTrack + "[flash]\ntype=flash\nwidth=320\nheight=240\n" + keys + more,
              {{"movie.swf", SmallMovie(24)}});
        return Get<FlashPlayer>("flash");
    }

    // Lets the deferred start of a movie happen.
    static void Settle() { QCoreApplication::processEvents(); }

    TempFolder files_;
};

TEST_F(FlashPlayerTest, TheLoadKeyShowsTheMoviesNameAndFrameCount)
{
    FlashPlayer& player = BuildPlayer("track_bar=track\nload=movie.swf\n");
    Settle();
    EXPECT_EQ(player.TotalFrames(), 24);
    EXPECT_EQ(player.MovieSize(), QSize(320, 240));
    ASSERT_TRUE(player.ShowsPlaceholder());
    auto* placeholder = dynamic_cast<MoviePlaceholder*>(player.Surface());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->Text().contains(QStringLiteral("movie.swf")));
    EXPECT_TRUE(placeholder->Text().contains(QStringLiteral("кадров: 24")));
    EXPECT_EQ(player.LinkedTrackBar(), &Get<TrackBar>("track"));
    EXPECT_EQ(Get<TrackBar>("track").maximum(), 24);
    EXPECT_TRUE(player.FrameTimerActive());
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_FALSE(WebEngineLoaded());
}

TEST_F(FlashPlayerTest, MissingAndBrokenMoviesAreReportedAndTheShownMovieStays)
{
    FlashPlayer& player = BuildPlayer("load=movie.swf\n");
    // Begins with the signature of a compressed movie, so the first letters alone do not give it
    // away; page.swf lacks even those.
    const std::string broken = files_.Write("broken.swf", "CWS\x08\xff\x00\x00\x00garbage");
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"absent.swf", "Не найден файл absent.swf"},
        {broken, "Файл не является фильмом Flash или повреждён: " + broken},
        {files_.Write("page.swf", "<html></html>"), "Файл не является фильмом Flash"},
    };
    for (const auto& entry : cases) {
        // The third text is also the start of the second message: without clearing, its count
        // would be 2.
        Messages().Clear();
        Engine().RunAction("flash_load*flash*" + entry.name);
        EXPECT_EQ(MessagesWith(entry.message), 1) << entry.name;
        EXPECT_EQ(player.MovieName(), ProgramFilePath("movie.swf"));
    }
}

TEST_F(FlashPlayerTest, ARelativeNameIsTriedInTheWorkingFolderThenTheCourseFolder)
{
    FlashPlayer& player = BuildPlayer("");
    TempFolder working;
    working.Write("here.swf", SmallMovie(3));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(working.Path()));
    Engine().RunAction("flash_load*flash*here.swf");
    EXPECT_EQ(player.TotalFrames(), 3);
    Engine().RunAction("flash_load*flash*movie.swf");
    EXPECT_EQ(player.TotalFrames(), 24);
    // The current folder belongs to the whole process. The checks above are EXPECT, not ASSERT, so
    // a failed one still reaches this line.
    QDir::setCurrent(previous);
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(FlashPlayerTest, EveryVerbIsAcceptedAndTheTrackBarReleaseIsAnAction)
{
    FlashPlayer& player = BuildPlayer("track_bar=track\nload=movie.swf\n");
    // Sets the callback before the first action, so the single record counted below also shows
    // that none of the four verbs was handed over.
    HandOvers();
    Settle();
    for (const char* verb : {"flash_play*flash", "flash_pause*flash", "flash_pause*flash", "flash_stop*flash"})
        Engine().RunAction(verb);
    Settle();
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_FALSE(player.Playing());

    TrackBar& bar = Get<TrackBar>("track");
    bar.setSliderDown(true);
    EXPECT_FALSE(player.FrameTimerActive());
    // The bar counts one ahead of the movie: released at 8, it gives frame 7.
    bar.setValue(8);
    bar.setSliderDown(false);
    EXPECT_TRUE(player.FrameTimerActive());
    ASSERT_EQ(HandOvers().size(), 1u);
    EXPECT_EQ(HandOvers().back().action, "flash_track*7");
    EXPECT_EQ(player.CurrentFrame(), 7);
}

TEST_F(FlashPlayerTest, ViewingHandsTheMovieToTheViewerSettingOrTheDesktop)
{
    FlashPlayer& player = BuildPlayer("load=movie.swf\n");
    Engine().RunAction("flash_view*flash");
    ASSERT_EQ(context_.Desktop().shell.size(), 1u);
    EXPECT_EQ(context_.Desktop().shell[0].file, player.MovieName());
    EXPECT_EQ(context_.Desktop().shell[0].verb, "open");

    SettingsStore().Write(QString::fromLatin1(kViewerSettingsPath), QStringLiteral("ViewFlash"),
                          QStringLiteral("/opt/viewer"));
    Engine().RunAction("flash_view*flash");
    // Removed before the next ASSERT, which could leave the test early and let the setting reach
    // later tests.
    SettingsStore().Remove(QString::fromLatin1(kViewerSettingsPath), QStringLiteral("ViewFlash"));
    ASSERT_EQ(context_.Desktop().shell.size(), 2u);
    EXPECT_EQ(context_.Desktop().shell[1].file, "/opt/viewer");
    EXPECT_EQ(context_.Desktop().shell[1].parameters, "\"" + player.MovieName() + "\" \"1\"");
}

TEST_F(FlashPlayerTest, ControlsDescribedInsideStandOverTheMovie)
{
    FlashPlayer& player =
        BuildPlayer("load=movie.swf\n", "[cap]\ntype=label\nmaster=flash\ncaption=over\nleft=4\ntop=4\n");
    Settle();
    QWidget& label = Get<Label>("cap").Widget();
    EXPECT_EQ(label.parentWidget(), &player);
    // Qt paints sibling widgets in the order of this list, so the higher index lies on top.
    const QObjectList children = player.children();
    EXPECT_GT(children.indexOf(&label), children.indexOf(&player.Surface()->View()));
}

TEST_F(FlashPlayerTest, AMovieLinkOpensItsWindowOverThePageAndOnTheScreen)
{
    BuildPlayer("");
    const QRect area = WorkAreaOf(Window());
    // Starting 100 left of the middle and 640 wide, the window has its centre 220 to the right of
    // it, so centring over the page differs from centring on the screen.
    Window().move(area.left() + area.width() / 2 - 100, area.top() + 20);
    Window().show();
    Engine().RunAction("swf*movie.swf");
    auto* movie = Window().findChild<MovieWindow*>();
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->isVisible());
    const QRect frame = movie->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << " " << frame.y();
    // Over the page's window as far as the screen allows (the layout may
    // settle its size by a pixel or two once shown).
    const QRect centred = FitInside(CentredOver(frame.size(), Window().frameGeometry()), area);
    // The length adds both directions: 2 across and 2 down pass, 3 and 2 do not.
    EXPECT_LE((frame.center() - centred.center()).manhattanLength(), 4) << frame.x() << " " << frame.y();
    EXPECT_TRUE(Messages().Texts().empty());
}

}  // namespace
}  // namespace lectern::test
