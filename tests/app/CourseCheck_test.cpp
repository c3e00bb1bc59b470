// The course check as authors run it: the skeleton course with one fault put
// in at a time, each found once at its file and line.
#include "PlayerRun.h"

#include <QDirIterator>
#include <QFile>

namespace lectern::test {
namespace {

QString Skeleton()
{
    return QStringLiteral(LECTERN_SKELETON);
}

// Yields the raw bytes, so that pictures can be compared as well as texts. A file that cannot be
// opened reads as empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QString ReadFile(const QString& path)
{
    return QString::fromUtf8(ReadBytes(path));
}

// Replaces the whole file: Truncate drops the old content, so a shorter text leaves no tail
// behind. The text goes out as UTF-8, the encoding ReadFile expects.
void WriteFile(const QString& path, const QString& text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
}

// The line (from 1) where the text begins in the file's text.
int LineOf(const QString& text, const QString& anchor)
{
    const qsizetype at = text.indexOf(anchor);
    return at < 0 ? 0 : static_cast<int>(text.left(at).count(QLatin1Char('\n'))) + 1;
}

// One row of the table: an edit that breaks the course, and the one problem the check must then
// print.
struct Fault {
    const char* what;
    // The edit: in that file of the skeleton, the first "find" becomes "put";
    // without "find" the file is removed.
    const char* file;
    const char* find;
    const char* put;
    // The problem: in that file, at the line where "anchor" begins after the
    // edit (no line without one); "@" in the message stands for that line.
    const char* at;
    // The first occurrence counts, so the text must not appear earlier in the edited file:
    // "type=splitter" picks out the changed line, where "type=split" could match another one.
    const char* anchor;
    const char* message;
    // The column expected after the line; 0, the value of rows that leave it out, adds none to the
    // expected place.
    int column = 0;
};

// The rows do not build on each other, as the course is copied afresh for each. The edited file
// and the reported one may differ: asking for four questions in options.txt is reported at
// <group1> in test/testA1.xml, and removing struct_print.txt at the print action in
// struct_main.txt.
const Fault kFaults[] = {
    {"broken XML", "test/testA1.xml", "2 + 2?</TEXT>", "2 + 2?</TXT>", "test/testA1.xml", "2 + 2?</TXT>",
     "Ошибка в файле вопросов test\\testA1.xml, строка @, столбец 37: закрывающий тег не совпадает с открывающим", 37},
    {"a question outside a group", "test/testA1.xml", "  <group1>",
     "  <QUESTION>\n    <QUESTBLOCK1><TEXT>?</TEXT></QUESTBLOCK1>\n    <QUESTBLOCK2><text>a</text></QUESTBLOCK2>\n"
     "  </QUESTION>\n  <group1>",
     "test/testA1.xml", "  <QUESTION>",
     "question outside a group: <QUESTION> stands right in <LISTDATA>; put the questions into a group such as "
     "<variant1>"},
    {"a group with fewer questions than the options ask", "options.txt", "count_test=3", "count_test=4",
     "test/testA1.xml", "<group1>",
     "В файле вопросов test\\testA1.xml в группе group1 меньше вопросов, чем нужно выбрать (есть 3, нужно 4). "
     "Выбраны те вопросы, что есть."},
    {"a missing question block", "test/testA1.xml",
     "      <QUESTBLOCK1>\n        <TEXT>Сколько будет 2 + 2?</TEXT>\n      </QUESTBLOCK1>\n", "", "test/testA1.xml",
     "    <QUESTION>", "Не найдена нода QUESTBLOCK1"},
    {"a table of contents leading to a missing page", "content/contents.txt", "lesson1.htm", "lesson2.htm",
     "content/contents.txt", "Урок 1", "Не найден файл (HtmlView): content\\lesson2.htm"},
    {"a missing picture", "content/lesson1.htm", "apples.png", "pears.png", "content/lesson1.htm", "pears.png",
     "Не найден файл img/pears.png"},
    {"a missing style sheet", "content/lesson1.htm", "<head>", "<head><link rel=\"stylesheet\" href=\"lesson.css\">",
     "content/lesson1.htm", "lesson.css", "Не найден файл lesson.css"},
    {"a link to a missing page", "content/lesson1.htm", "href=\"start.htm\"", "href=\"begin.htm\"",
     "content/lesson1.htm", "begin.htm", "Не найден файл (HtmlView): begin.htm"},
    {"a form_show of a missing description", "struct_main.txt", "action=go_diary",
     "action=form_show*struct_about.txt", "struct_main.txt", "struct_about.txt", "Не найден файл struct_about.txt"},
    {"an unknown type word", "struct_main.txt", "type=split", "type=splitter", "struct_main.txt", "type=splitter",
     "MakeObject. Объект split имеет неизвестный тип splitter"},
    {"an unknown verb in an action", "struct_main.txt", "action=go_diary", "action=go_diery", "struct_main.txt",
     "go_diery", "unknown verb \"go_diery\""},
    {"an unknown verb in a page", "content/start.htm", "$go_examen", "$go_exam", "content/start.htm", "$go_exam",
     "unknown verb \"go_exam\""},
    {"a malformed number in a key", "struct_main.txt", "width=220", "width=22O", "struct_main.txt", "width=22O",
     "SetProperty. Объект tree, ключ width: '22O' is not a valid integer value"},
    {"a button that clicks itself", "struct_main.txt", "action=go_diary", "action=click_spbut*but_diary",
     "struct_main.txt", "action=click_spbut*but_diary",
     "DoAction. Действие вызывает само себя без конца и остановлено: click_spbut*but_diary"},
    {"two buttons that click each other, a third one clicking into them", "struct_main.txt", "action=go_diary",
     "action=nil//click_spbut*but_ring\n\n[but_ring]\ntype=sp_button\nmaster=pan_tools\n"
     "action=click_spbut*but_diary\n\n[but_into]\ntype=sp_button\nmaster=pan_tools\naction=click_spbut*but_ring",
     "struct_main.txt", "action=nil//click_spbut*but_ring",
     "DoAction. Действие вызывает само себя без конца и остановлено: nil//click_spbut*but_ring"},
    {"an unknown key", "struct_main.txt", "caption=Журнал", "captoin=Журнал", "struct_main.txt", "captoin",
     "unknown key \"captoin\" of the type sp_button: it is ignored"},
    {"an action naming a missing control", "struct_main.txt", "action=html_load*html", "action=html_load*htm",
     "struct_main.txt", "html_load*htm", "GetComponent. Не найден контрол: htm"},
    {"a hot key that names no key", "struct_main.txt", "F5*go_examen", "F55*go_examen", "struct_main.txt", "F55",
     "unknown key \"F55\": the hot key never fires"},
    {"a missing question file", "options.txt", "file_test=test\\testA1.xml", "file_test=test\\testB1.xml",
     "options.txt", "file_test", "Не найден файл test\\testB1.xml"},
    {"a missing page piece", "test/testA1.xml", "title=\"title.htm\"", "title=\"titel.htm\"", "test/testA1.xml",
     "<LISTDATA", "Не найден файл test\\titel.htm"},
    {"a missing window of the player", "struct_sound.txt", nullptr, nullptr, "struct_sound.txt", nullptr,
     "Не найден файл struct_sound.txt"},
    {"printing without the print preview", "struct_print.txt", nullptr, nullptr, "struct_main.txt",
     "action=print;clear_diary", "Не найден файл struct_print.txt"},
};

// Gives each test its own copy of the skeleton to edit, so the skeleton itself stays as it is for
// the other tests.
class CourseCheckTest : public ::testing::Test {
protected:
    void SetUp() override { copy_.CopyFrom(Skeleton().toStdString() + "/"); }
    // The path without its closing slash; FileOf and the tests put in their own slash before a
    // name.
    QString Course() const { return QString::fromStdString(copy_.Path()).chopped(1); }
    QString FileOf(const char* name) const { return Course() + QLatin1Char('/') + QLatin1String(name); }

    TempFolder copy_;
};

// The ground for the fault table: a problem already present in the skeleton would turn up beside
// the expected one in the rows below.
TEST_F(CourseCheckTest, TheSkeletonChecksClean)
{
    EXPECT_TRUE(ChecksClean(Skeleton()));
}

// Each row takes the same steps: fresh copy, edit, expected line built from the edited file, run
// of the player, comparison with its output. A failed EXPECT lets the next rows run, while a
// failed ASSERT ends the whole test.
TEST_F(CourseCheckTest, EachFaultIsFoundOnceAtItsFileAndLine)
{
    for (const Fault& fault : kFaults) {
        // Puts back what the row before changed or removed, so that one fault is present at a
        // time.
        copy_.CopyFrom(Skeleton().toStdString() + "/");
        const QString edited = FileOf(fault.file);
        if (fault.find == nullptr) {
            QFile::remove(edited);
        } else {
            QString text = ReadFile(edited);
            const QString find = QString::fromUtf8(fault.find);
            // Without a match indexOf would give -1 and there would be no fault to find, so a row
            // that no longer fits the skeleton stops the test here.
            ASSERT_TRUE(text.contains(find)) << fault.what;
            text.replace(text.indexOf(find), find.size(), QString::fromUtf8(fault.put));
            WriteFile(edited, text);
        }
        // The file is read again because the edit may have moved lines or brought in the anchor
        // itself, as the question put before <group1> does.
        const int line = fault.anchor == nullptr ? 0 : LineOf(ReadFile(FileOf(fault.at)), QString::fromUtf8(fault.anchor));
        QString where = QString::fromUtf8(fault.at);
        // The place grows from file to file:line to file:line:column; the broken XML row is the
        // one that ends in a column, ":37".
        if (line > 0)
            where += QStringLiteral(":%1").arg(line);
        if (fault.column > 0)
            where += QStringLiteral(":%1").arg(fault.column);
        // The broken XML message repeats the line number within its text, and that number is known
        // only now.
        const QString message = QString::fromUtf8(fault.message).replace(QLatin1Char('@'), QString::number(line));

        const PlayerRun run = Player({Course(), QStringLiteral("--check")});
        EXPECT_EQ(run.exitCode, 1) << fault.what;
        QStringList lines = CheckLines(run, Course());
        // takeLast below needs at least one line.
        ASSERT_FALSE(lines.isEmpty()) << fault.what;
        // Takes the summary off the list, which leaves the problem lines alone for the last
        // comparison.
        EXPECT_TRUE(lines.takeLast().endsWith(QStringLiteral(" checked: 1 problem found"))) << fault.what;
        // Comparing the whole list, rather than searching it, also catches a fault reported twice
        // or a second problem that follows from the first. The ring of two buttons with a third
        // clicking into it must thus give one line, not three.
        EXPECT_EQ(lines, QStringList{where + QStringLiteral(": ") + message}) << fault.what;
    }
}

TEST_F(CourseCheckTest, APictureInTheTableOfContentsIsNoPageToRead)
{
    const QString contents = FileOf("content/contents.txt");
    // Adds an entry that leads to a picture. It must neither raise a problem nor count as a page,
    // so the summary still speaks of 2 pages.
    WriteFile(contents, ReadFile(contents) + QStringLiteral("Яблоки;content\\img\\apples.png\n"));
    const PlayerRun run = Player({Course(), QStringLiteral("--check")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, QStringList{QStringLiteral("4 descriptions, 1 question file, 2 pages checked: 0 problems found")});
}

TEST_F(CourseCheckTest, ANewCourseIsTheSkeletonAndNeedsAnEmptyFolder)
{
    // A subfolder of the test's copy, so that the new course goes away together with it.
    const QString folder = Course() + QStringLiteral("/new");
    const PlayerRun made = Player({QStringLiteral("--new-course"), folder});
    EXPECT_EQ(made.exitCode, 0) << made.errors.toStdString();
    QDirIterator files(Skeleton(), QDir::Files, QDirIterator::Subdirectories);
    // Goes through the skeleton and looks up each file under the same relative path in the new
    // course; a file missing there reads as empty and differs from one with content.
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_EQ(ReadBytes(folder + QLatin1Char('/') + QDir(Skeleton()).relativeFilePath(file)), ReadBytes(file))
            << file.toStdString();
    }
    EXPECT_TRUE(ChecksClean(folder));
    // The first run has filled the folder, so the same command must now refuse it with exit code
    // 1.
    const PlayerRun again = Player({QStringLiteral("--new-course"), folder});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.errors.contains(QStringLiteral("is not empty"))) << again.errors.toStdString();
}

TEST_F(CourseCheckTest, ACheckWritesNeitherJournalNorSettings)
{
    PlayerHome home;
    // The player gets a home of its own, so whatever it writes can be listed afterwards without
    // touching the user's files.
    const PlayerRun run = Player({QStringLiteral(LECTERN_DEMO), QStringLiteral("--check")}, &home);
    EXPECT_EQ(run.exitCode, 0);
    // The settings and the journal; the sound system may keep its own.
    QStringList written;
    // A folder that was not created yields no files, which is the expected case. Hidden files are
    // listed too, so a dot file would count as written.
    for (const char* folder : {"/config/lectern", "/data"}) {
        QDirIterator files(home.Path() + QLatin1String(folder), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            written << files.next();
    }
    // The joined names tell, on a failure, which files the check wrote.
    EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace lectern::test
