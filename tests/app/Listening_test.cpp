// Sounds and videos in the demo course, played by script: the recording of a
// test question heard twice and then refused, and the clip of a lesson
// moving while it plays and standing while paused.
#include "PlayerRun.h"

#include "support/MediaSupport.h"

#include <QImage>

namespace lectern::test {
namespace {

class ListeningRun : public ::testing::Test {
protected:
    QTemporaryDir files;
    QString FilePath(const QString& name) const { return files.filePath(name); }
    static QString Demo() { return QStringLiteral(LECTERN_DEMO); }
};

TEST_F(ListeningRun, TheRecordingOfAQuestionCanBeHeardTwice)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    // Variant 2 holds the question with the recording; the script clicks
    // its link as the pupil would, three times.
    QString script = QStringLiteral("@key Ctrl+2\n@page %1\n").arg(FilePath(QStringLiteral("test.htm")));
    for (int i = 1; i <= 3; ++i) {
        script += QStringLiteral("@link $play*test\\sound\\drops.wav\n@screenshot %1\n")
                      .arg(FilePath(QStringLiteral("%1.png").arg(i)));
        if (i < 3)
            script += QStringLiteral("@click but_play\n@wait 100\n");
    }
    // Time for the backend to report a recording it could not play.
    script += QStringLiteral("@wait 1200\n");
    const PlayerRun run = ScriptOn(Demo(), script);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QStringList{QStringLiteral("message: Количество прослушиваний закончилось")});
    const QString page = ReadText(FilePath(QStringLiteral("test.htm")));
    EXPECT_TRUE(page.contains(QStringLiteral("$play*test\\sound\\drops.wav"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Прослушать запись")));
    // Two prompts, then no prompt: the third screenshot is the main window.
    const QImage first(FilePath(QStringLiteral("1.png")));
    const QImage second(FilePath(QStringLiteral("2.png")));
    const QImage third(FilePath(QStringLiteral("3.png")));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);  // "2 раза", then "1 раз"
    EXPECT_GT(third.width(), first.width());
    EXPECT_GT(third.height(), first.height());
}

TEST_F(ListeningRun, TheClipOfALessonPlaysAndPauses)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    QString script = QStringLiteral("html_load*html*content\\lesson06.htm\n@page %1\n@link $form_show*struct_clip.txt\n")
                         .arg(FilePath(QStringLiteral("lesson.htm")));
    for (const char* shot : {"playing1", "playing2"})
        script += QStringLiteral("@wait 600\n@screenshot %1\n").arg(FilePath(QLatin1String(shot) + QStringLiteral(".png")));
    script += QStringLiteral("media_pause*media_clip\n@wait 300\n");
    for (const char* shot : {"paused1", "paused2"})
        script += QStringLiteral("@screenshot %1\n@wait 400\n").arg(FilePath(QLatin1String(shot) + QStringLiteral(".png")));
    script += QStringLiteral("media_stop*media_clip\nmedia_play*media_clip\n@wait 300\n@close\n");
    const PlayerRun run = ScriptOn(Demo(), script);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadText(FilePath(QStringLiteral("lesson.htm"))).contains(QStringLiteral("$form_show*struct_clip.txt")));
    const QImage playing1(FilePath(QStringLiteral("playing1.png")));
    ASSERT_FALSE(playing1.isNull());
    EXPECT_NE(playing1, QImage(FilePath(QStringLiteral("playing2.png"))));
    EXPECT_EQ(QImage(FilePath(QStringLiteral("paused1.png"))), QImage(FilePath(QStringLiteral("paused2.png"))));
}

}  // namespace
}  // namespace lectern::test
