// Flash movies in the real player: a course without one never loads the web
// engine, a movie link plays and its command leads the page view, and a
// player built without the plugin says so when checking a course.
#include "PlayerRun.h"
#include "swf/SwfWriter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>

namespace lectern::test {
namespace {

// Checks Flash playback from outside the player, through its pages, messages and screenshots and
// through the libraries mapped into its process. The movies for the link tests are built in
// memory, so that a movie's command and the page it should load are known beforehand. Tests that
// need playback are skipped when the plugin is not built; those of a missing movie and a missing
// plugin run either way.
std::string MovieLoading(const std::string& page)
{
    swf::SwfWriter writer(200, 100, 12);
    // For "second.htm" the movie sends html_load with "html*second.htm", the same command a script
    // would write as html_load*html*second.htm.
    writer.AddActions({swf::CommandAction("html_load", "html*" + page)});
    // Actions in a movie belong to the frame that the next ShowFrame closes, so they have to be
    // added before it.
    writer.ShowFrame();
    return writer.Finish(swf::Compression::Zlib);
}

// Whether the web engine's libraries were in the player at some moment of
// a run of the script.
bool WebEngineLoadedDuring(const QString& course, const QString& script)
{
    // Holds the script and the player's settings and data. It is declared before the process and
    // so removed after it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("script.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(script.toUtf8());
    // Closing writes the buffered text out before the player starts to read it.
    file.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LECTERN_PLAYER), {course, QStringLiteral("--script"), path});
    bool loaded = false;
    QElapsedTimer clock;
    clock.start();
    // The limit of thirty seconds keeps a player that hangs from blocking the tests.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 30000) {
        // The list of mapped files exists only while the process does and grows as libraries are
        // loaded, so it is opened anew on each pass. A failed opening just skips one look.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
        if (maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore"))
            loaded = true;
        // Sets the pace of the looks, about one in 50 ms, and also lets QProcess notice the
        // player's end; no event loop runs here to update its state.
        process.waitForFinished(50);
    }
    process.waitForFinished(5000);
    return loaded;
}

TEST(FlashRun, ACourseWithoutAMovieNeverLoadsTheWebEngine)
{
    // Opens the lesson about movies but plays none. The wait of 1500 ms leaves time for some
    // thirty looks at the process.
    EXPECT_FALSE(WebEngineLoadedDuring(QStringLiteral(LECTERN_DEMO),
                                       QStringLiteral("treeex_go*tree*content\\lesson_movies.htm\n@wait 1500\n")));
}

class MovieLinkRun : public ::testing::Test {
protected:
    MovieLinkRun()
    {
        course.CopyFrom(Fixture("links").toStdString() + "/");
        course.Write("movie.swf", MovieLoading("second.htm"));
    }
    QString Course() const { return QString::fromStdString(course.Path()); }

    TempFolder course;
    QTemporaryDir pages;
};

TEST_F(MovieLinkRun, AMovieLinkPlaysTheMovieAndItsCommandLoadsAPage)
{
    if (!QFile::exists(QStringLiteral(LECTERN_FLASH_PLUGIN)))
        GTEST_SKIP() << "the Flash plugin is not built";
    const QString shown = pages.filePath(QStringLiteral("shown.htm"));
    // Nothing in the script loads the second page, so if it is shown after the wait, the movie's
    // command reached the page view.
    const PlayerRun run = ScriptOn(Course(), QStringLiteral("swf*movie.swf\n@wait 2500\n@page %1\n").arg(shown));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadText(shown).contains(QStringLiteral("The second page.")));
    // The counterpart of the test without a movie: it proves that the look into the process does
    // find the engine once it is loaded.
    EXPECT_TRUE(WebEngineLoadedDuring(Course(), QStringLiteral("swf*movie.swf\n@wait 1500\n")));
}

TEST(FlashRun, TheDemoMovieLessonPlaysItsAnimation)
{
    if (!QFile::exists(QStringLiteral(LECTERN_FLASH_PLUGIN)))
        GTEST_SKIP() << "the Flash plugin is not built";
    QTemporaryDir shots;
    const QString first = shots.filePath(QStringLiteral("1.png"));
    const QString later = shots.filePath(QStringLiteral("2.png"));
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO),
                                   QStringLiteral("treeex_go*tree*content\\lesson_movies.htm\n"
                                                  "form_show*struct_movie.txt\n@wait 1500\n@screenshot %1\n"
                                                  "@wait 600\n@screenshot %2\n@close\n")
                                       .arg(first, later));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    const QImage one(first);
    const QImage two(later);
    ASSERT_FALSE(one.isNull());
    // Images of different sizes compare unequal, so the sizes are checked first; the difference
    // below then lies in the picture, which moved on within about 600 ms.
    EXPECT_EQ(one.size(), two.size());
    EXPECT_NE(one, two);
}

TEST_F(MovieLinkRun, AMissingMovieIsReported)
{
    // Needs no plugin: the missing file is reported whether or not playback was built. It is a
    // message to the pupil and not a failure of the run, hence the exit code 0.
    const PlayerRun run = ScriptOn(Course(), QStringLiteral("swf*absent.swf\n"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(QStringLiteral("message: Не найден файл absent.swf")))
        << run.output.join(QLatin1Char('\n')).toStdString();
}

TEST(FlashCheck, APlayerWithoutThePluginSaysSoOnceAndStillChecksClean)
{
    // The player alone in a folder of its own has no plugin beside it.
    QTemporaryDir alone;
    const QString player = alone.filePath(QStringLiteral("lectern"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LECTERN_PLAYER), player));
    TempFolder course;
    course.CopyFrom(Fixture("links").toStdString() + "/");
    course.Write("movie.swf", MovieLoading("second.htm"));
    // Two flash parts, one with a movie and one without, so that a notice given once per part
    // would be counted twice below.
    course.Write("struct_main.txt", "[main]\ntype=form\nwidth=500\nheight=400\n[html]\ntype=html\nalign=client\n"
                                    "[label_timer]\ntype=label\n[menu_html]\ntype=pop_menu\ncaption=x\naction=nil\n"
                                    "[one]\ntype=flash\nload=movie.swf\n[two]\ntype=flash\n");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(player, {QString::fromStdString(course.Path()), QStringLiteral("--check")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    // A missing plugin is a remark on the error stream and does not make the course fail its
    // check.
    EXPECT_EQ(process.exitCode(), 0) << QString::fromUtf8(process.readAllStandardOutput()).toStdString();
    EXPECT_EQ(errors.count(QStringLiteral("Flash playback is not built in")), 1) << errors.toStdString();
}

}  // namespace
}  // namespace lectern::test
