// The course authors' guide, docs/authoring.md, taken at its word: its
// examples are the files of examples/ as they stand, its reference is what
// "lectern --reference" prints, and the courses made from its examples alone
// check clean and take their tests.
#include "PlayerRun.h"

#include <QDirIterator>
#include <QFileInfo>

#include <map>

namespace lectern::test {
namespace {

// ReadGuide compares whole lines with these two markers, so a marker in the guide with extra
// spaces is not found. Without the end marker the skipping runs to the end of the guide.
constexpr const char* kReferenceStart = "<!-- Written by \"lectern --reference\"; a test compares the two. -->";
constexpr const char* kReferenceEnd = "<!-- End of the reference. -->";

// An empty name gives the source folder itself, which ShowsEveryTextFileOfItsCourses uses as the
// base of its relative paths.
QString Source(const QString& relative)
{
    return QStringLiteral(LECTERN_SOURCE "/") + relative;
}

// A file that cannot be opened reads as empty text, so a filled block that names a missing file
// shows up as a difference in the comparison.
QString ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The folders above the file are made first, because opening a QFile for writing does not create
// them.
void WriteFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
}

// The guide: its fenced blocks, each naming its file after the language
// ("```ini examples/skeleton/struct_main.txt"), and the guide as it should
// be, with every block and the reference as they are now.
struct Guide {
    std::map<QString, QString> examples;  // file under the source folder -> text
    QStringList unnamed;                  // first lines of blocks that name no file
    QString expected;
};

// One pass fills both sides: examples takes each block's text from the guide, while expected takes
// the same block's text from disk. The guide is up to date when expected equals it.
Guide ReadGuide(const QString& reference)
{
    Guide guide;
    const QStringList lines = ReadFile(Source(QStringLiteral("docs/authoring.md"))).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The reference must end with a newline, or the end marker would not start its own line.
        // Skipping stops just before that marker, and the loop's own step then copies it as an
        // ordinary line.
        if (line == QLatin1String(kReferenceStart)) {
            guide.expected += line + QLatin1Char('\n') + reference;
            while (i + 1 < lines.size() && lines[i + 1] != QLatin1String(kReferenceEnd))
                ++i;
            continue;
        }
        // The last piece of the split gets no newline: "a\nb\n" splits into "a", "b" and "", and
        // is put together again as the same text.
        guide.expected += line + (i + 1 < lines.size() ? QStringLiteral("\n") : QString());
        if (!line.startsWith(QLatin1String("```")) || line == QLatin1String("```"))
            continue;
        // "```ini examples/skeleton/struct_main.txt" gives the path after the first space;
        // "```ini" alone gives an empty name.
        const QString file = line.section(QLatin1Char(' '), 1, 1);
        QString text;
        // This leaves i on the closing fence, which the outer loop then steps over, so the fence
        // has to be added to expected by hand below.
        while (++i < lines.size() && lines[i] != QLatin1String("```"))
            text += lines[i] + QLatin1Char('\n');
        if (file.isEmpty()) {
            guide.unnamed << line;
            continue;
        }
        guide.examples[file] = text;
        guide.expected += ReadFile(Source(file)) + QStringLiteral("```\n");
    }
    return guide;
}

// Whatever is not .png or .wav counts as text. Another binary kind in examples/ must be added
// here, or it would need a block in the guide and MakeCourse would not copy it.
bool IsText(const QString& file)
{
    return !file.endsWith(QLatin1String(".png")) && !file.endsWith(QLatin1String(".wav"));
}

// A course made of the guide's examples of those folders (later ones
// replacing earlier ones) and of the pictures and sounds beside them.
void MakeCourse(const Guide& guide, const QStringList& folders, const QString& target)
{
    for (const QString& folder : folders) {
        // The slash at the end keeps one folder from matching another whose name merely begins the
        // same, and makes "examples/skeleton/struct_main.txt" come out as "struct_main.txt" in the
        // course.
        const QString prefix = QStringLiteral("examples/") + folder + QLatin1Char('/');
        for (const auto& [file, text] : guide.examples) {
            if (file.startsWith(prefix))
                WriteFile(target + QLatin1Char('/') + file.mid(prefix.size()), text);
        }
        QDirIterator binaries(Source(prefix), QDir::Files, QDirIterator::Subdirectories);
        while (binaries.hasNext()) {
            const QString path = binaries.next();
            const QString relative = QDir(Source(prefix)).relativeFilePath(path);
            // Text comes from the guide alone. A text file the guide does not show is therefore
            // absent from the course, and the player meets the gap as a reader of the guide would.
            if (!IsText(relative)) {
                // QFile::copy makes no folders, and a folder that holds only pictures or sounds
                // has not been made by WriteFile.
                QDir().mkpath(QFileInfo(target + QLatin1Char('/') + relative).absolutePath());
                QFile::copy(path, target + QLatin1Char('/') + relative);
            }
        }
    }
}

class GuideTest : public ::testing::Test {
protected:
    // This runs before each test of the fixture, and a failed assertion here keeps the test's body
    // from running with an empty guide.
    void SetUp() override
    {
        QProcess reference;
        reference.setProcessEnvironment(PlayerEnvironment());
        reference.start(QStringLiteral(LECTERN_PLAYER), {QStringLiteral("--reference")});
        ASSERT_TRUE(reference.waitForFinished(30000));
        ASSERT_EQ(reference.exitCode(), 0);
        guide_ = ReadGuide(QString::fromUtf8(reference.readAllStandardOutput()));
    }

    Guide guide_;
};

TEST_F(GuideTest, HoldsItsExamplesAndTheReferenceAsTheyAre)
{
    EXPECT_TRUE(guide_.unnamed.isEmpty()) << "blocks that name no file: "
                                          << guide_.unnamed.join(QLatin1String(", ")).toStdString();
    const QString guide = ReadFile(Source(QStringLiteral("docs/authoring.md")));
    // On a difference the corrected guide is left in the build folder, ready to be compared with
    // docs/authoring.md or copied over it.
    if (guide != guide_.expected) {
        const QString fixed = QStringLiteral(LECTERN_BUILD "/authoring.md");
        WriteFile(fixed, guide_.expected);
        ADD_FAILURE() << "docs/authoring.md differs from the files of its examples or from lectern --reference; "
                         "the guide with them as they are now is "
                      << fixed.toStdString();
    }
}

// The opposite direction of the test above: that one starts from the blocks and finds outdated
// text, this one starts from the files and finds those without a block.
TEST_F(GuideTest, ShowsEveryTextFileOfItsCourses)
{
    for (const char* folder : {"examples/skeleton", "examples/guide"}) {
        QDirIterator files(Source(QLatin1String(folder)), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = QDir(Source({})).relativeFilePath(files.next());
            if (IsText(file)) {
                EXPECT_TRUE(guide_.examples.contains(file)) << file.toStdString();
            }
        }
    }
}

TEST_F(GuideTest, TheSkeletonFromTheGuideChecksCleanAndTakesItsTest)
{
    QTemporaryDir course;
    MakeCourse(guide_, {QStringLiteral("skeleton")}, course.path());
    EXPECT_TRUE(ChecksClean(course.path()));
    const QString script = course.filePath(QStringLiteral("run.txt"));
    // A key that is not in the map gives an empty text, so a guide without this block leads to an
    // empty script and the journal check below fails.
    WriteFile(script, guide_.examples[QStringLiteral("examples/guide/run-test.txt")]);
    PlayerHome home;
    const PlayerRun run = Player({course.path(), QStringLiteral("--script"), script}, &home, kPlayerTimeoutMs,
                                 QStringLiteral("offscreen"), course.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadFile(course.filePath(QStringLiteral("journal.htm"))).contains(QStringLiteral("<td>3/3</td> <td>5</td>")));
}

TEST_F(GuideTest, TheSkeletonsJournalPrintsFromItsPreview)
{
    QTemporaryDir course;
    MakeCourse(guide_, {QStringLiteral("skeleton")}, course.path());
    const QString script = course.filePath(QStringLiteral("print.txt"));
    // The guide's own script runs first so that the journal has a result to print. ReadGuide ends
    // each line of a block with a newline, so the added commands start on a line of their own.
    WriteFile(script, guide_.examples[QStringLiteral("examples/guide/run-test.txt")]
                          + QStringLiteral("print\nnext_page\n@print\n@close\n"));
    const QString pdf = course.filePath(QStringLiteral("journal.pdf"));
    PlayerHome home;
    const PlayerRun run = Player({course.path(), QStringLiteral("--print-to"), pdf, QStringLiteral("--script"), script},
                                 &home, kPlayerTimeoutMs, QStringLiteral("offscreen"), course.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    QProcess text;
    // pdftotext must be on the PATH; where it cannot start, the test fails instead of being
    // skipped. The "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("3/3")));
}

TEST_F(GuideTest, TheGuidesCourseChecksCleanInItsContinuousIntegration)
{
    QTemporaryDir course;
    // The order matters: the guide's files are laid over the skeleton's, and a text file of the
    // same name is replaced.
    MakeCourse(guide_, {QStringLiteral("skeleton"), QStringLiteral("guide")}, course.path());
    const QString tools = course.filePath(QStringLiteral("ci"));
    WriteFile(tools + QStringLiteral("/run-test.txt"), guide_.examples[QStringLiteral("examples/guide/run-test.txt")]);
    WriteFile(tools + QStringLiteral("/check-course.sh"), guide_.examples[QStringLiteral("examples/guide/check-course.sh")]);
    PlayerHome home;
    QProcessEnvironment environment = PlayerEnvironment(&home);
    // The folder of the built player goes in front of the inherited PATH, so a script that calls
    // the player by name gets this build before an installed one.
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(LECTERN_PLAYER)).absolutePath()
                                                   + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(course.path());
    // The script is handed to sh as an argument because WriteFile does not make it executable.
    process.start(QStringLiteral("sh"), {tools + QStringLiteral("/check-course.sh"), course.path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString()
                                     << process.readAllStandardError().toStdString();
    EXPECT_TRUE(ReadFile(course.filePath(QStringLiteral("journal.htm"))).contains(QStringLiteral("<td>5/5</td> <td>5</td>")));
}

TEST_F(GuideTest, AVariantOfTheGuidesCourseTakesOneGroupOfEachFile)
{
    QTemporaryDir course;
    MakeCourse(guide_, {QStringLiteral("skeleton"), QStringLiteral("guide")}, course.path());
    const QString page = course.filePath(QStringLiteral("variant.htm"));
    // The key starts the variant and @page saves the page shown, so the checks below read the
    // questions from the page's text.
    const PlayerRun run = ScriptOn(course.path(), QStringLiteral("@key Ctrl+1\n@page %1\n").arg(page));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString test = ReadFile(page);
    EXPECT_TRUE(test.contains(QStringLiteral("Как называют результат сложения? Одно слово.")));
    EXPECT_TRUE(test.contains(QStringLiteral("сумма которых равна 6")));
    // Asking for the absence of these questions matters as much as the two checks above: a variant
    // that took every group would pass those.
    EXPECT_FALSE(test.contains(QStringLiteral("Сколько яблок")));
    EXPECT_FALSE(test.contains(QStringLiteral("2 + 2")));
}

}  // namespace
}  // namespace lectern::test
