/*
 * Checks the pupil's result journal on the real file system: where it lies, how rows are added and
 * cleared, and what survives a failed write. A Journal takes its folder from the application data
 * folder and its first content from the template of the current course, so the tests vary the two
 * independently. Failures are checked in three ways: the returned false, the message shown, and
 * the file compared with its earlier content.
 */
#include "course/CourseTestSupport.h"
#include "course/Journal.h"
#include "course/TestGrader.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace lectern::test {
namespace {

using ::testing::HasSubstr;

// Starts each test without the "journal" folder. The base constructor has already set the fixture
// course up; the journal lies outside that course and would otherwise carry rows from one test to
// the next.
class JournalTest : public CourseTest {
protected:
    JournalTest()
    {
        std::filesystem::remove_all(ToFsPath(IncludeSlash(SpecialFolderPath(SpecialFolder::ApplicationData)) + "journal"));
    }

    // A missing file reads as "(none)", so one comparison covers both the content and the absence
    // of a journal.
    static std::string FileText(const Journal& journal) { return ReadDiskFile(journal.FilePath()).value_or("(none)"); }

    // Only the number of right answers varies, which is enough to tell rows apart and to check
    // their order.
    std::string Row(int right) const { return ResultRow(right, 5, "4", "01.02.2024", "00:01:00"); }

    // The part of a row that reaches the journal: its first line, with the two characters of the
    // line end included.
    std::string RowLine(int right) const
    {
        std::string row = Row(right);
        return row.substr(0, row.find("\r\n") + 2);
    }
};

// Together with the tail this must equal the fixture course's journal template byte for byte. The
// two arrows share a line so that a test can show that only the first is changed.
const std::string kTemplateHead = "<html><body>\r\n"
                                  "<img src=\"img/arrow-read.gif\"> <img src=\"img/arrow-read.gif\">\r\n"
                                  "<table>\r\n";
// Begins with the marker. New rows go in front of it and it stays in the file, so the next row
// lands after the earlier ones.
const std::string kTemplateTail = "<insert>\r\n</table>\r\n</body></html>\r\n";

TEST_F(JournalTest, LiesInItsFolderUnderTheApplicationDataFolder)
{
    const std::string data = IncludeSlash(SpecialFolderPath(SpecialFolder::ApplicationData));
    // Backslashes from the options become slashes and a closing slash is added when it is missing.
    // An empty name puts the journal straight into the data folder.
    EXPECT_EQ(Journal("journal").FilePath(), data + "journal/Journal.htm");
    EXPECT_EQ(Journal("journal\\pupil\\").Folder(), data + "journal/pupil/");
    EXPECT_EQ(Journal("").FilePath(), data + "Journal.htm");
}

TEST(JournalFolderName, NeverClimbsOutOfTheApplicationDataFolder)
{
    struct Case {
        const char* dirJournal;
        const char* expected;
    };
    // Steps of one or two dots are dropped, not resolved: "a/./../b" keeps its "a" and gives
    // "a/b/". A leading slash goes too, so an absolute path becomes a relative one. Empty text
    // stays empty and gains no slash.
    const Case cases[] = {
        {"Journal", "Journal/"},     {"School\\Class5\\", "School/Class5/"},
        {"..\\..\\etc", "etc/"},   {"/tmp/x", "tmp/x/"},
        {"", ""},                    {"a/./../b", "a/b/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JournalFolderName(c.dirJournal), c.expected) << c.dirJournal;
}

TEST_F(JournalTest, RowsStandInTheOrderOfGradingBeforeTheMarker)
{
    const Journal journal("journal\\pupil");
    // Creating the object writes nothing; the file and its nested folders appear with the first
    // row.
    EXPECT_FALSE(journal.Exists());
    for (int right = 1; right <= 3; ++right)
        EXPECT_TRUE(journal.AppendRow(Row(right)));
    EXPECT_TRUE(journal.Exists());
    EXPECT_EQ(FileText(journal), kTemplateHead + RowLine(1) + RowLine(2) + RowLine(3) + kTemplateTail);
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(JournalTest, ClearingGivesTheTemplateAgain)
{
    const Journal journal("journal");
    ASSERT_TRUE(journal.AppendRow(Row(1)));
    EXPECT_TRUE(journal.Clear());
    EXPECT_EQ(FileText(journal), kTemplateHead + kTemplateTail);
    // Clearing brought the marker back with the template, so rows can be added again at once.
    EXPECT_TRUE(journal.AppendRow(Row(2)));
    EXPECT_EQ(FileText(journal), kTemplateHead + RowLine(2) + kTemplateTail);
}

TEST_F(JournalTest, TheShownPageFindsOnlyTheFirstArrowInTheProgramFolder)
{
    const Journal journal("journal");
    ASSERT_TRUE(journal.AppendRow(Row(1)));
    const std::vector<std::string> lines = journal.PageLines();
    ASSERT_GE(lines.size(), 2u);
    // The file itself keeps the relative path; the full path is put in only for the lines handed
    // out for showing.
    EXPECT_EQ(lines[1], "<img src=\"" + ProgramFolder() + "Content/img/arrow-read.gif\"> <img src=\"img/arrow-read.gif\">");
    // The page lines come without line ends, so the two characters CR and LF are cut from the
    // expected row.
    EXPECT_THAT(lines, ::testing::Contains(RowLine(1).substr(0, RowLine(1).size() - 2)));
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenIsReportedAndKept)
{
    const Journal journal("journal");
    ASSERT_TRUE(journal.AppendRow(Row(1)));
    const std::string before = FileText(journal);
    // The journal's folder cannot be made where a file stands.
    const Journal blocked("journal/Journal.htm");
    // Both calls fail on the folder, and each reports with its own wording, in the order of the
    // calls.
    EXPECT_FALSE(blocked.AppendRow(Row(2)));
    EXPECT_FALSE(blocked.Clear());
    const auto texts = messages_.Utf8();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], HasSubstr("Не удалось записать результат теста в журнал"));
    EXPECT_THAT(texts[1], HasSubstr("Не удалось очистить журнал"));
    EXPECT_EQ(FileText(journal), before);
}

// A row with nowhere to go is not recorded, and nothing the journal held is
// lost: the pupil is told why.
TEST_F(JournalTest, ARowWithoutAMarkerOrTemplateIsReportedAndTheJournalKept)
{
    // An empty optional means that the file is not created at all, which differs from a file with
    // empty text.
    struct Case {
        const char* name;
        std::optional<std::string> templateText;  // content/Journal.htm of the course
        std::optional<std::string> journalText;   // the pupil's journal before
        const char* reason;
    };
    // The first case has a good template, yet the row is still refused: a journal that exists is
    // not replaced by the template when its marker is gone. In the other two there is no journal
    // yet, and none may appear.
    const Case cases[] = {
        {"journal without marker", kTemplateHead + kTemplateTail, "<html><table><tr><td>1</td></tr></table>\r\n",
         "В журнале нет метки <insert>"},
        {"template without marker", "<html><body>no marker</body></html>\r\n", std::nullopt,
         "В журнале нет метки <insert>"},
        {"no template", std::nullopt, std::nullopt, "Не найден шаблон журнала content\\Journal.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.templateText)
            folder.Write("content/Journal.htm", *c.templateText);
        // Replaces the fixture's course for this round only. The archive has to be opened
        // afterwards, because ProgramFolder then names the temporary folder.
        const ScopedCourse course(folder.Path());
        OpenPack(ProgramFolder() + "interface.dat");
        const Journal journal("journal");
        // The journal folder is shared by the rounds, so the journal written for the first case
        // has to go before the cases that expect none.
        std::filesystem::remove_all(ToFsPath(journal.Folder()));
        if (c.journalText) {
            std::filesystem::create_directories(ToFsPath(journal.Folder()));
            TempFolder::WriteFile(journal.FilePath(), *c.journalText);
        }
        // Drops what the preparation may have reported, so that the count of one below belongs to
        // AppendRow.
        messages_.Clear();
        EXPECT_FALSE(journal.AppendRow(Row(1)));
        EXPECT_EQ(FileText(journal), c.journalText.value_or("(none)"));
        const auto texts = messages_.Utf8();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_THAT(texts[0], HasSubstr("Не удалось записать результат теста в журнал:"));
        EXPECT_THAT(texts[0], HasSubstr(c.reason));
    }
}

TEST_F(JournalTest, ClearingWithoutATemplateKeepsTheJournal)
{
    const Journal journal("journal");
    ASSERT_TRUE(journal.AppendRow(Row(1)));
    const std::string before = FileText(journal);
    TempFolder empty;
    // The new course has no template, while the journal lies in the data folder and is untouched
    // by the change of course.
    const ScopedCourse course(empty.Path());
    OpenPack(ProgramFolder() + "interface.dat");
    messages_.Clear();
    EXPECT_FALSE(journal.Clear());
    EXPECT_EQ(FileText(journal), before);
    ASSERT_EQ(messages_.Utf8().size(), 1u);
    EXPECT_THAT(messages_.Utf8()[0], HasSubstr("Не удалось очистить журнал:"));
}

// Temporary journals left by a player that was stopped mid-write go at the
// next write; a fresh one may be another player's and stays, as do others.
TEST_F(JournalTest, StaleTemporaryJournalsGoAtTheNextWrite)
{
    const Journal journal("journal");
    ASSERT_TRUE(journal.AppendRow(Row(1)));
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Writes a file beside the journal and, if asked, sets its time back by an hour, so that age
    // and name can be tested apart.
    const auto place = [&](const char* name, bool stale) {
        const std::string path = journal.Folder() + name;
        TempFolder::WriteFile(path, "<html><tr>");
        if (stale)
            std::filesystem::last_write_time(ToFsPath(path), old);
    };
    place("Journal.htm.aB3xY9", true);
    place("Journal.htm.Qw7Er2", true);
    place("Journal.htm.Zx8Cv1", false);
    place("Journal.htm.old", true);
    place("Journal.htm.aB3xY9.keep", true);
    EXPECT_TRUE(journal.AppendRow(Row(2)));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(journal.Folder())))
        names.push_back(entry.path().filename().string());
    // Both conditions must hold for a file to go. Zx8Cv1 has the right form of name but is fresh;
    // ".old" and ".keep" are an hour old, but their endings are not the six characters of a
    // temporary name.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Journal.htm", "Journal.htm.Zx8Cv1", "Journal.htm.old",
                                                        "Journal.htm.aB3xY9.keep"));
}

// On a full disk the new journal cannot be written whole: the old one stays
// byte for byte, no temporary file is left, and the pupil is told.
TEST_F(JournalTest, AFullDiskKeepsTheJournalAsItWas)
{
    const std::string data = IncludeSlash(SpecialFolderPath(SpecialFolder::ApplicationData));
    const SmallDisk disk(data + "fulldisk", 64 * 1024);
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const Journal journal("fulldisk");
    for (int row = 0; row < 60; ++row)
        ASSERT_TRUE(journal.AppendRow(Row(row % 5)));
    const std::string before = FileText(journal);
    // Makes sure the first round means something: 4096 free bytes must be too few for a whole new
    // copy of the journal.
    ASSERT_GT(before.size(), 4096u);
    // With 4096 bytes free the copy can begin and then breaks off; with none there is no room even
    // for its beginning.
    for (const std::size_t free : {std::size_t{4096}, std::size_t{0}}) {
        SCOPED_TRACE(free);
        messages_.Clear();
        disk.Fill(free);
        EXPECT_FALSE(journal.AppendRow(Row(1)));
        EXPECT_EQ(FileText(journal), before);
        const auto texts = messages_.Utf8();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_THAT(texts[0], HasSubstr("Не удалось записать результат теста в журнал:"));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(journal.Folder())))
            names.push_back(entry.path().filename().string());
        EXPECT_THAT(names, ::testing::UnorderedElementsAre("Journal.htm", ".filler"));
    }
}

}  // namespace
}  // namespace lectern::test
