// The packer as users run it: the built lectern-pack program.
#include "platform/SettingsStore.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include "RawPack.h"

#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace lectern {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using namespace std::string_literals;

// A status of -1 stays when the program did not start, crashed or ran out of time, so it cannot be
// mistaken for the tool's own results: 0 for done, 1 for something skipped or not found, 2 for bad
// arguments or an archive it cannot use.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

QString Q(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Runs the tool to its end and collects what it wrote. Without a working folder it inherits the
// one of the test.
ToolRun RunTool(const QStringList& arguments, const std::string& workingFolder = {})
{
    QProcess process;
    process.setProgram(QStringLiteral(LECTERN_PACK_TOOL));
    process.setArguments(arguments);
    if (!workingFolder.empty())
        process.setWorkingDirectory(Q(workingFolder));
    process.start();
    ToolRun run;
    // waitForFinished also yields false when the program could not be started, so this one check
    // covers that, the 30 second limit and a crash.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    // Output is taken over as raw bytes, zero bytes included, so the cat tests can compare binary
    // members exactly.
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::string FileBytes(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string, so comparing bytes alone does not
    // prove that an empty file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the tool is started.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string AllBytes()
{
    std::string bytes;
    // Covers each byte value once, among them zero, line ends and 0x1A, which text handling would
    // alter. The counter is an int because an 8-bit one could not reach 256.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// A course folder on disk (UTF-8 names) and the archive made of it.
class PackToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(source_ / "Struct_Main.txt", "[main]\r\ntype=form\r\n");
        // The s suffix keeps the zero byte, at which a plain literal would end. The content is 4 +
        // 2 + 1 + 1 + 3 = 11 bytes, the size the listing shows.
        WriteFile(source_ / "Уроки" / "Раздел 1" / "Стр1.HTM", "урок"_cp + "\r\n\x1A\0end"s);
        WriteFile(source_ / "pics" / "Photo.JPG", AllBytes());
        WriteFile(source_ / "empty.txt", "");
    }

    // Tests that pack to this path create the out folder first, since the tool does not make the
    // archive's folder and ends with status 2 without it.
    std::string Archive() const { return (root_ / "out" / "interface.dat").string(); }

    // Each member is initialised from the one above it, so the order has to stay.
    test::TempFolder folder_;
    fs::path root_ = ToFsPath(folder_.Path());
    fs::path source_ = root_ / "Курс";
};

TEST_F(PackToolTest, CreateListCatExtractRoundTrip)
{
    fs::create_directories(root_ / "out");
    const ToolRun create = RunTool({"create", Q(Archive()), Q(source_.string()), "--scramble", "--key", "77"});
    ASSERT_EQ(create.status, 0) << create.err;
    EXPECT_EQ(create.out + create.err, "");

    const ToolRun list = RunTool({"list", Q(Archive())});
    ASSERT_EQ(list.status, 0) << list.err;
    // Names come out in lower case, with backslashes, and sorted. The third column is where the
    // data starts: the empty file takes no room, so the picture also starts at 15, and the next
    // ones at 15 + 256 = 271 and 271 + 19 = 290.
    EXPECT_EQ(list.out,
              "empty.txt\t0\t15\t1\n"
              "pics\\photo.jpg\t256\t15\t1\n"
              "struct_main.txt\t19\t271\t1\n"
              "уроки\\раздел 1\\стр1.htm\t11\t290\t1\n");

    struct Case {
        std::string name;
        std::string bytes;
    };
    // Lookup ignores case, Cyrillic letters included, and takes either kind of slash.
    const Case cases[] = {
        {"Уроки\\Раздел 1\\Стр1.htm", "урок"_cp + "\r\n\x1A\0end"s},
        {"уроки/РАЗДЕЛ 1/стр1.htm", "урок"_cp + "\r\n\x1A\0end"s},
        {"pics\\PHOTO.jpg", AllBytes()},
        {"Pics/Photo.JPG", AllBytes()},
        {"struct_main.txt", "[main]\r\ntype=form\r\n"},
        {"empty.txt", ""},
    };
    for (const Case& c : cases) {
        const ToolRun cat = RunTool({"cat", Q(Archive()), Q(c.name), "--key", "77"});
        EXPECT_EQ(cat.status, 0) << c.name << cat.err;
        EXPECT_EQ(cat.out, c.bytes) << c.name;
        EXPECT_EQ(cat.err, "") << c.name;
    }
    // Read with another key, the scrambled bytes come out combined with both.
    const ToolRun wrongKey = RunTool({"cat", Q(Archive()), "pics\\photo.jpg", "--key", "5"});
    // Scrambling is an exclusive or with the key, so packing with 77 and reading with 5 leaves
    // each byte combined with 77 ^ 5 = 72: byte 0 comes out as 72. The tool does not notice a
    // wrong key.
    EXPECT_EQ(wrongKey.out, test::Xor(AllBytes(), 77 ^ 5));

    const fs::path out = root_ / "extracted";
    // The key is given as one argument here and as two above; both forms have to work.
    const ToolRun extract = RunTool({"extract", Q(Archive()), Q(out.string()), "--key=77"});
    ASSERT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(FileBytes(out / "уроки" / "раздел 1" / "стр1.htm"), "урок"_cp + "\r\n\x1A\0end"s);
    EXPECT_EQ(FileBytes(out / "pics" / "photo.jpg"), AllBytes());
    EXPECT_EQ(FileBytes(out / "struct_main.txt"), "[main]\r\ntype=form\r\n");
    // Asks for the file itself, since FileBytes gives an empty string for a missing file as well.
    EXPECT_TRUE(fs::is_regular_file(out / "empty.txt"));

    // Named members are written as the player finds them; a name the archive
    // lacks is reported and the others are still written.
    const fs::path some = root_ / "some";
    const ToolRun named = RunTool({"extract", Q(Archive()), Q(some.string()), "PICS/photo.jpg",
                                   "Уроки/Раздел 1/Стр1.HTM", "pics/none.jpg", "--key=77"});
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, "lectern-pack: skipped pics/none.jpg: the archive has no such member\n");
    EXPECT_EQ(FileBytes(some / "pics" / "photo.jpg"), AllBytes());
    EXPECT_EQ(FileBytes(some / "уроки" / "раздел 1" / "стр1.htm"), "урок"_cp + "\r\n\x1A\0end"s);
    EXPECT_FALSE(fs::exists(some / "struct_main.txt"));
}

TEST_F(PackToolTest, WithoutAKeyTheToolAndThePlayerShareTheSetting)
{
    SettingsStore settings;
    settings.Write(QStringLiteral("archive"), QStringLiteral("scramble_key"), 9);
    // The tool is a separate process, so the setting has to be written out before it runs.
    settings.Sync();
    fs::create_directories(root_ / "out");
    const ToolRun create = RunTool({"create", Q(Archive()), Q(source_.string()), "--scramble"});
    ASSERT_EQ(create.status, 0) << create.err;

    // From here the archive is read within the test by the player's own code, which has to find
    // the same key 9 in the settings as the tool did when packing.
    test::ScopedCourse course(FromFsPath(root_ / "out"));
    ASSERT_TRUE(OpenPack(FromFsPath(Archive())));
    EXPECT_EQ(ResourceFile("pics\\photo.jpg").Bytes(), AllBytes());
    EXPECT_EQ(RunTool({"cat", Q(Archive()), "pics\\photo.jpg"}).out, AllBytes());
    settings.Remove(QStringLiteral("archive"), QStringLiteral("scramble_key"));
    settings.Sync();
    // With the setting gone the tool falls back to the default key, so the bytes scrambled with 9
    // come out combined with both keys.
    EXPECT_EQ(RunTool({"cat", Q(Archive()), "pics\\photo.jpg"}).out, test::Xor(AllBytes(), 9 ^ kDefaultScrambleKey));
}

TEST_F(PackToolTest, AnArchiveInsideItsFolderIsNotPackedIntoItself)
{
    const std::string archive = (source_ / "interface.dat").string();
    ASSERT_EQ(RunTool({"create", Q(archive), Q(source_.string())}).status, 0);
    // Packing twice is the point: only on the second run does the archive already lie in the
    // folder as a file that could be picked up.
    ASSERT_EQ(RunTool({"create", Q(archive), Q(source_.string())}).status, 0);
    const ToolRun list = RunTool({"list", Q(archive)});
    EXPECT_THAT(list.out, Not(HasSubstr("interface.dat")));
    EXPECT_THAT(list.out, HasSubstr("struct_main.txt\t"));
}

TEST_F(PackToolTest, CatAnswersLikeThePlayerAndSaysWhenNothingIsFound)
{
    fs::create_directories(root_ / "out");
    ASSERT_EQ(RunTool({"create", Q(Archive()), Q(source_.string())}).status, 0);
    WriteFile(root_ / "out" / "loose.txt", "beside the archive");
    WriteFile(root_ / "elsewhere" / "loose.txt", "in the working folder");
    WriteFile(root_ / "elsewhere" / "other.txt", "in the working folder");

    // A name the archive lacks is looked up beside the archive, again ignoring case. The working
    // folder holds a file of the same name with other content, which shows which of the two was
    // read.
    const ToolRun loose = RunTool({"cat", Q(Archive()), "LOOSE.txt"}, (root_ / "elsewhere").string());
    EXPECT_EQ(loose.status, 0) << loose.err;
    EXPECT_EQ(loose.out, "beside the archive");

    // other.txt exists only in the working folder, which is not searched, so this ends with status
    // 1. The \\n in the expected message is a backslash and an n as printed, not a line break.
    const ToolRun missing = RunTool({"cat", Q(Archive()), "Нет\\other.txt"}, (root_ / "elsewhere").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "message: Не найден файл \\nНет\\other.txt\n");
}

TEST_F(PackToolTest, ExtractSkipsMembersThatCannotBeWrittenSafely)
{
    const std::string archive = folder_.Write("odd.dat", test::RawPack({
        {"good.txt", "good", 0},
        {"cut.txt", "x", 0, 1'000'000},
        {"..\\evil.txt", "evil", 0},
        {"twice.txt", "old", 0},
        {"twice.txt", "new", 0},
    }));
    // Placed one level below x so that a member climbing out with .. would land in x, still inside
    // the temporary folder, where its absence can be checked.
    const fs::path out = root_ / "x" / "out";
    const ToolRun extract = RunTool({"extract", Q(archive), Q(out.string())});
    // Skipped members make the status 1 but do not stop the rest. Of two members with the same
    // name the later one ends up on disk.
    EXPECT_EQ(extract.status, 1);
    EXPECT_EQ(FileBytes(out / "good.txt"), "good");
    EXPECT_EQ(FileBytes(out / "twice.txt"), "new");
    EXPECT_FALSE(fs::exists(root_ / "x" / "evil.txt"));
    EXPECT_THAT(extract.err, HasSubstr("cut.txt"));
    EXPECT_THAT(extract.err, HasSubstr("..\\evil.txt"));
}

TEST_F(PackToolTest, BadArgumentsAndUnreadableFilesEndWithStatus2)
{
    // Only the first three bytes are wrong: the body x and the entry for it follow as in a sound
    // archive, so the signature alone must cause the refusal. The damaged file below is a bare
    // header with nothing behind it.
    const std::string wrongMagic = folder_.Write("magic.dat", "XYZ" + test::RawHeader(16).substr(3) + "x"
                                                                + test::RawEntry("a", 1, 15, 0));
    const std::string damaged = folder_.Write("damaged.dat", test::RawHeader(400));
    // The folder exists on purpose: the check after the loop that no archive was left behind would
    // otherwise prove nothing about the rejected keys.
    fs::create_directories(root_ / "out");
    const std::string missing = folder_.Path() + "missing.dat";
    const QString source = Q(source_.string());
    const QString archive = Q(Archive());
    // Keys run from 0 to 255, so 256 and -1 are the nearest values outside. list refuses both
    // options and cat refuses --scramble.
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"--bogus"},
        {"list"},
        {"list", Q(wrongMagic), "extra"},
        {"create", archive, source, "--key", "256"},
        {"create", archive, source, "--key", "-1"},
        {"create", archive, source, "--key", "seven"},
        {"create", archive, source, "--key"},
        {"list", Q(wrongMagic), "--scramble"},
        {"list", Q(wrongMagic), "--key", "3"},
        {"cat", Q(wrongMagic), "a", "--scramble"},
        {"list", Q(missing)},
        {"list", Q(wrongMagic)},
        {"list", Q(damaged)},
        {"list", Q(folder_.Path())},
        {"extract", Q(wrongMagic), Q(folder_.Path() + "out")},
        {"create", archive, Q(folder_.Path() + "no folder")},
        {"create", Q(folder_.Path() + "no/such/folder/x.dat"), source},
        {"cat", Q(missing), "a"},
    };
    for (const QStringList& arguments : cases) {
        const ToolRun run = RunTool(arguments);
        const std::string shown = arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_THAT(run.err, StartsWith("lectern-pack: ")) << shown;
        // Exactly one line of error text is expected, which is why cat on the file with the wrong
        // signature is tested apart: it prints the player's message first and then its own line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(Archive()));

    const ToolRun cat = RunTool({"cat", Q(wrongMagic), "a"});
    EXPECT_EQ(cat.status, 2);
    EXPECT_EQ(cat.err, "message: Неверная сигнатура архива\nlectern-pack: cannot open the archive " + wrongMagic
                           + "\n");
}

TEST(PackTool, HelpListsTheCommands)
{
    // Help and version count as success and go to standard output, unlike usage errors, which
    // leave it empty.
    const ToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* line : {"create ARCHIVE DIR [--scramble] [--key N]", "list ARCHIVE", "cat ARCHIVE NAME",
                             "extract ARCHIVE DIR"})
        EXPECT_THAT(help.out, HasSubstr(line));
    const ToolRun version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, StartsWith("lectern-pack "));
}

}  // namespace
}  // namespace lectern
