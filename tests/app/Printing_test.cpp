// Printing in the real player over the demo course: the preview of the
// journal, a lesson, a graded test, the rainfall grid and a photo, driven by
// script, every print job written to PDF with --print-to and read back with
// poppler's tools.
#include "PlayerRun.h"

#include "resources/TextCodec.h"
#include "support/JournalPages.h"

#include <QImage>
#include <QRegularExpression>

namespace lectern::test {
namespace {

// Plays scripts on the demo course with printing sent to PDF files, then reads those files back as
// text, page data or image lists. A test that needs a journal calls WriteJournal first, since Run
// starts the player on the same home and returns when it has ended. After that Text, Info and Tool
// look at the files Pdf names: the first print job is print.pdf, the second print-2.pdf. Home and
// output folder belong to one test, so jobs and journals do not mix between tests.
class PrintingRun : public ::testing::Test {
protected:
    // Builds a path without looking for the file, so it also serves to check that a job was not
    // written.
    QString Pdf(const char* name) const { return out.filePath(QLatin1String(name)); }

    PlayerRun Run(const QString& lines)
    {
        const QString script = out.filePath(QStringLiteral("script.txt"));
        QFile file(script);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(lines.toUtf8());
        // Closing writes out the buffered text; the player, started next, could otherwise read an
        // incomplete script.
        file.close();
        return Player({QStringLiteral(LECTERN_DEMO), QStringLiteral("--print-to"), Pdf("print.pdf"),
                       QStringLiteral("--script"), script},
                      &home);
    }
    // Puts the journal below the data folder that PlayerEnvironment hands the player as
    // XDG_DATA_HOME.
    void WriteJournal(int rows) const
    {
        const QString path = home.DataFile(QStringLiteral("Lectern/DemoWater/Journal.htm"));
        // QFile does not create missing folders, and the home starts out empty.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QByteArray::fromStdString(JournalPage(rows)));
    }
    static QString Tool(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // After a failure the caller still gets whatever output there was.
        EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << " (poppler-utils, scripts/setup.sh)";
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The dash makes pdftotext write to standard output, where Tool picks it up.
    static QString Text(const QString& pdf) { return Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}); }
    static QString Info(const QString& pdf) { return Tool(QStringLiteral("pdfinfo"), {pdf}); }

    PlayerHome home;
    QTemporaryDir out;
};

TEST_F(PrintingRun, TheJournalIsPagedTurnedAndPrintedWithEveryRow)
{
    // Enough rows to need more than one page, which the page count below confirms.
    WriteJournal(80);
    const PlayerRun run = Run(QStringLiteral(
        "go_diary\n"
        "print\n"
        "next_page\n"
        "next_page\n"
        "two_page\n"
        "orient_page\n"
        "@screenshot %1\n"
        "@print\n"
        "@close\n").arg(out.filePath(QStringLiteral("preview.png"))));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Script actions that fail print message lines, so an empty output means they all went
    // through.
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    const QString info = Info(Pdf("print.pdf"));
    const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
    const auto match = size.match(info);
    ASSERT_TRUE(match.hasMatch()) << info.toStdString();
    // Wider than high, as with 842 x 595, shows that orient_page reached the printed file and not
    // just the preview.
    EXPECT_GT(match.captured(1).toDouble(), match.captured(2).toDouble());
    // The newline right after the 1 matters: without it, 12 pages would match too.
    EXPECT_FALSE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString text = Text(Pdf("print.pdf"));
    // A row lost at a page break would count 0 and one repeated on the next page 2. This needs a
    // time text of its own for each row.
    for (int row = 1; row <= 80; ++row)
        EXPECT_EQ(text.count(ToQString(JournalRowTime(row))), 1) << "row " << row;
    EXPECT_FALSE(QImage(out.filePath(QStringLiteral("preview.png"))).isNull());
}

TEST_F(PrintingRun, ALessonAndAGradedTestPrintFromTheirPreviews)
{
    // Each preview is closed before the script goes on. The doubled backslash reaches the script
    // as a single one.
    const PlayerRun run = Run(QStringLiteral(
        "html_load*html*content\\lesson03.htm\n"
        "print\n"
        "@print\n"
        "@close\n"
        "go_examen\n"
        "test_examen\n"
        "html_preview*html\n"
        "@print\n"
        "@close\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Text(Pdf("print.pdf")).contains(QStringLiteral("Испарение")));
    EXPECT_TRUE(Text(Pdf("print-2.pdf")).contains(QStringLiteral("Часть A. Ваши ответы")));
    // Two @print lines must make exactly two jobs, so opening a preview may not print by itself.
    EXPECT_FALSE(QFile::exists(Pdf("print-3.pdf")));
}

TEST_F(PrintingRun, HtmlPrintWritesThePageWithoutAPreview)
{
    // No page is loaded first, so the text looked for below is that of the page the demo course
    // opens with.
    const PlayerRun run = Run(QStringLiteral("html_print*html\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(Text(Pdf("print.pdf")).contains(QStringLiteral("Как устроен курс")));
}

TEST_F(PrintingRun, TheRainfallGridAndAPhotoPrintThroughThePreview)
{
    // After each print the first @close ends the preview and the second the window that form_show
    // opened.
    const PlayerRun run = Run(QStringLiteral(
        "form_show*struct_weather.txt\n"
        "grid_print*grid\n"
        "@print\n"
        "@close\n"
        "@close\n"
        "form_show*struct_gallery.txt\n"
        "img_print*photo\n"
        "@print\n"
        "@close\n"
        "@close\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    const QString grid = Text(Pdf("print.pdf"));
    EXPECT_TRUE(grid.contains(QStringLiteral("Якутск"))) << grid.toStdString();
    EXPECT_TRUE(grid.contains(QStringLiteral("Месяц")));
    const QString images = Tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Pdf("print-2.pdf")});
    // pdfimages starts its list with two heading lines, so three lines mean at least one image.
    // The photo has no text to search for.
    EXPECT_GE(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3) << images.toStdString();
}

TEST_F(PrintingRun, TheGoToPageDialogTakesTheScriptsKeysAndNoActions)
{
    WriteJournal(80);
    // The first @geometry measures the dialog, and the second, after Esc, the preview behind it.
    // The next_page between them is sent while the dialog is in front and must be refused.
    const PlayerRun run = Run(QStringLiteral(
        "go_diary\n"
        "print\n"
        "goto_page\n"
        "@geometry\n"
        "next_page\n"
        "@key Esc\n"
        "@geometry\n"
        "@close\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.output.size(), 2) << run.output.join(QLatin1Char('\n')).toStdString();
    // Skips the position, which may be negative, and captures width and height: "geometry: 10 20
    // 300 150 in " gives 300 and 150.
    const QRegularExpression frame(QStringLiteral("^geometry: -?\\d+ -?\\d+ (\\d+) (\\d+) in "));
    const auto dialog = frame.match(run.output[0]);
    const auto preview = frame.match(run.output[1]);
    ASSERT_TRUE(dialog.hasMatch() && preview.hasMatch()) << run.output.join(QLatin1Char('\n')).toStdString();
    // The limits tell the two windows apart: the dialog stays under 400 x 300, the preview is
    // wider than 400.
    EXPECT_LT(dialog.captured(1).toInt(), 400);
    EXPECT_LT(dialog.captured(2).toInt(), 300);
    EXPECT_GT(preview.captured(1).toInt(), 400);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("next_page needs a window of the course")))
        << run.errors.toStdString();
}

TEST_F(PrintingRun, PrintWithoutAPreviewIsNoted)
{
    const PlayerRun run = Run(QStringLiteral("@print\n"));
    // A script line that cannot be carried out is noted in the error text and leaves the status at
    // 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("@print needs an open print preview")));
}

}  // namespace
}  // namespace lectern::test
