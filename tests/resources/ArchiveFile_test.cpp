/*
 * Checks the archive format in both directions. CollectFolder turns a folder into members,
 * PackBytes lays them out as header, data and directory, and SavePack writes those bytes to a
 * file. ArchiveFile reads the directory back entry by entry, while OpenPack and ResourceFile read
 * the same file as the player does. ExtractPath decides where a member name may land on disk.
 * Input that can't be stored or read is answered with ArchiveError, except that ExtractPath yields
 * nullopt.
 */
#include "resources/ArchiveFile.h"

#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include "RawPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lectern {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::string_literals;

// Keeps the order of the members, so that ElementsAre checks the order along with the names.
std::vector<std::string> Names(const std::vector<ArchiveMember>& members)
{
    std::vector<std::string> names;
    for (const ArchiveMember& member : members)
        names.push_back(member.name);
    return names;
}

// Binary mode keeps CR LF and 0x1A as they are. A file that can't be opened also gives an empty
// string, so a caller expecting "" must check separately that the file exists.
std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PackBytes, LaysOutHeaderMembersAndDirectory)
{
    const std::string bytes = PackBytes({{"a.txt", "hi", false}, {"Б"_cp, "\x01\xA7"s, true}}, 0x0F);
    // The header takes 15 bytes, so the data starts at 15 and 17 and the directory at 15 + 2 + 2 =
    // 19, or 0x13. Each entry holds the name's length, the name, the size, the offset (both low
    // byte first) and the scramble flag. The literal is split after "\x05" because the escape
    // would otherwise take in the "a" that follows.
    const std::string expected = "BMA\0\0\0\0\x13\0\0\0\0\0\0\0"s  // directory at 19
                                 "hi"
                                 "\x0E\xA8"s  // 0x01 and 0xA7, each combined with 0x0F
                                 "\x05" "a.txt" "\x02\0\0\0" "\x0F\0\0\0" "\x00"s
                                 "\x01" "\xC1" "\x02\0\0\0" "\x11\0\0\0" "\x01"s;
    EXPECT_EQ(bytes, expected);
}

TEST(PackBytes, NoMembersGiveAnEmptyFile)
{
    // Without members not even a header is written.
    EXPECT_EQ(PackBytes({}, kDefaultScrambleKey), "");
}

TEST(PackBytes, RefusesNamesLongerThan255Bytes)
{
    // The directory stores a name's length in a single byte, so 255 is the longest that fits.
    EXPECT_NO_THROW(PackBytes({{std::string(255, 'a'), "x", false}}, 1));
    EXPECT_THROW(PackBytes({{std::string(256, 'a'), "x", false}}, 1), ArchiveError);
}

TEST(SavePack, WhatIsWrittenThePlayerReads)
{
    test::TempFolder folder;
    test::ScopedCourse course(folder.Path());
    test::MessageRecorder messages;
    // The bytes include NUL, CR LF, 0x1A and 0xFF, which a text-mode or NUL-terminated copy could
    // change or cut. One member is empty, and one name stands twice with different flags.
    const std::vector<ArchiveMember> members = {
        {"struct_main.txt", "[main]\r\ntype=form\r\n", false},
        {"уроки\\стр1.htm"_cp, "\0\r\n\x1A\xFF"s, true},
        {"empty.txt", "", true},
        {"dup.txt", "first", false},
        {"dup.txt", "second", true},
    };
    const fs::path file = ToFsPath(folder.Path() + "interface.dat");
    SavePack(file, members, kDefaultScrambleKey);
    EXPECT_EQ(FileBytes(file), PackBytes(members, kDefaultScrambleKey));

    ASSERT_TRUE(OpenPack(FromFsPath(file)));
    EXPECT_EQ(ResourceFile("Struct_Main.txt").Bytes(), "[main]\r\ntype=form\r\n");
    // The lookup ignores letter case for Cyrillic names too.
    EXPECT_EQ(ResourceFile("Уроки\\Стр1.htm"_cp).Bytes(), "\0\r\n\x1A\xFF"s);
    // Of two members with one name the later is read, with its own scramble flag.
    EXPECT_EQ(ResourceFile("dup.txt").Bytes(), "second");
    EXPECT_TRUE(ResourceFile("empty.txt").Empty());
    EXPECT_THAT(messages.Texts(), IsEmpty());
}

TEST(SavePack, ReplacesAnOldArchiveAndReportsAnUnwritablePlace)
{
    test::TempFolder folder;
    const fs::path file = ToFsPath(folder.Path() + "interface.dat");
    SavePack(file, {{"a", "1", false}}, 1);
    SavePack(file, {}, 1);
    EXPECT_EQ(FileBytes(file), "");
    // FileBytes gives "" for a missing file as well, so this shows that the old archive was
    // emptied and not removed.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_THROW(SavePack(ToFsPath(folder.Path() + "no/such/folder/x.dat"), {{"a", "1", false}}, 1),
                 ArchiveError);
}

TEST(CollectFolder, NamesAreRelativeLowerCaseCp1251WithBackslashes)
{
    test::TempFolder folder;
    folder.Write("Struct_Main.TXT", "main");
    folder.Write("Уроки/Раздел 1/Стр.HTM"_cp, "page");
    folder.Write("pics/A.jpg", "\xFF\xD8"s);
    const std::string archive = folder.Write("interface.dat", "old archive");
    // The third argument leaves out the archive itself, which lies in the folder being collected.
    const auto members = CollectFolder(ToFsPath(folder.Path()), true, ToFsPath(archive));
    EXPECT_THAT(Names(members), ElementsAre("pics\\a.jpg", "struct_main.txt", "уроки\\раздел 1\\стр.htm"_cp));
    EXPECT_EQ(members[0].bytes, "\xFF\xD8"s);
    EXPECT_EQ(members[2].bytes, "page");
    for (const ArchiveMember& member : members)
        EXPECT_TRUE(member.scrambled) << member.name;
    EXPECT_FALSE(CollectFolder(ToFsPath(folder.Path()), false)[0].scrambled);
    // With no file to leave out, the old interface.dat is collected too: 3 + 1 = 4.
    EXPECT_EQ(CollectFolder(ToFsPath(folder.Path()), false).size(), 4u);
}

TEST(CollectFolder, RefusesWhatCannotBeStoredFaithfully)
{
    test::TempFolder clash;
    // Both paths reduce to sub\a.txt. Stored under one name, only the later could be found again,
    // so the folder is refused.
    clash.Write("Sub/A.txt", "1");
    clash.Write("sub/a.TXT", "2");
    EXPECT_THROW(CollectFolder(ToFsPath(clash.Path()), false), ArchiveError);

    test::TempFolder foreign;
    // These characters have no CP1251 code, so no member name can stand for the file.
    std::ofstream(ToFsPath(foreign.Path()) / "漢字.txt") << "x";
    EXPECT_THROW(CollectFolder(ToFsPath(foreign.Path()), false), ArchiveError);

    test::TempFolder empty;
    // An empty folder is a valid, empty result; a missing folder or a plain file in its place is
    // an error.
    EXPECT_THAT(CollectFolder(ToFsPath(empty.Path()), false), IsEmpty());
    EXPECT_THROW(CollectFolder(ToFsPath(empty.Path()) / "missing", false), ArchiveError);
    EXPECT_THROW(CollectFolder(ToFsPath(empty.Write("file.txt", "x")), false), ArchiveError);
}

TEST(ExtractPath, KeepsEveryFileInsideTheFolder)
{
    const fs::path out = "/out";
    struct Case {
        std::string name;
        // nullopt means that the name is refused.
        std::optional<fs::path> path;
    };
    // Both slashes separate parts. A part that is empty, "." or ".." refuses the whole name,
    // wherever it stands: "a\\" ends in an empty part and "a\\\\b" has one in the middle. "..a" is
    // an ordinary name, and a NUL inside a name is refused.
    const Case cases[] = {
        {"a.txt", out / "a.txt"},
        {"content\\Journal.htm", out / "content" / "Journal.htm"},
        {"pics/a.jpg", out / "pics" / "a.jpg"},
        {"уроки\\стр.htm"_cp, out / "уроки" / "стр.htm"},
        {"..a", out / "..a"},
        {"", std::nullopt},
        {"..\\x", std::nullopt},
        {"a\\..\\..\\x", std::nullopt},
        {"\\x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"a\\", std::nullopt},
        {"a\\\\b", std::nullopt},
        {".\\a", std::nullopt},
        {"..", std::nullopt},
        {"a\0b"s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractPath(out, c.name), c.path) << c.name;
}

TEST(ArchiveFile, ReadsTheDirectoryAsThePlayerDoes)
{
    test::TempFolder folder;
    const std::string bytes = test::RawPack({
        {"a.txt", "first", 0},
        {"b.txt", test::Xor("plain", kDefaultScrambleKey), 1},
        {"a.txt", "second", 2},
        {"c.txt", "x", 0, 1'000'000},
        {"Upper.txt", "u", 0},
    });
    ArchiveFile pack(ToFsPath(folder.Write("p.dat", bytes)));
    EXPECT_EQ(pack.FileSize(), bytes.size());
    ASSERT_EQ(pack.Entries().size(), 5u);
    EXPECT_EQ(pack.Entries()[1].name, "b.txt");
    // The 15 bytes of the header and the 5 of "first" come before it.
    EXPECT_EQ(pack.Entries()[1].offset, 20u);
    EXPECT_EQ(pack.Entries()[1].size, 5u);
    // The flag is kept as stored. Read unscrambles the member flagged 1 but returns the one
    // flagged 2 as it stands.
    EXPECT_EQ(pack.Entries()[2].scrambled, 2);
    // The later of the two a.txt entries wins, index 2 and not 0.
    EXPECT_EQ(pack.Find("a.txt"), 2);
    // The value 1'000'000 given to c.txt makes it unreadable: it stays in Entries, but Find passes
    // over it and Read throws.
    EXPECT_EQ(pack.Find("c.txt"), -1);
    EXPECT_EQ(pack.Find("Upper.txt"), 4);
    // Find compares letter case exactly, unlike the ResourceFile lookups above.
    EXPECT_EQ(pack.Find("upper.txt"), -1);
    EXPECT_EQ(pack.Read(pack.Entries()[1], kDefaultScrambleKey), "plain");
    EXPECT_EQ(pack.Read(pack.Entries()[2], kDefaultScrambleKey), "second");
    EXPECT_THROW(pack.Read(pack.Entries()[3], kDefaultScrambleKey), ArchiveError);
}

TEST(ArchiveFile, RefusesWhatIsNotAnArchive)
{
    test::TempFolder folder;
    // A file of no bytes is an archive without members, matching what PackBytes gives for an empty
    // list.
    EXPECT_THAT(ArchiveFile(ToFsPath(folder.Write("empty.dat", ""))).Entries(), IsEmpty());
    EXPECT_THROW(ArchiveFile(ToFsPath(folder.Path() + "missing.dat")), ArchiveError);
    EXPECT_THROW(ArchiveFile(ToFsPath(folder.Path())), ArchiveError);
    EXPECT_THROW(ArchiveFile(ToFsPath(folder.Write("magic.dat", "XYZ" + test::RawHeader(15).substr(3)))),
                 ArchiveError);
    EXPECT_THROW(ArchiveFile(ToFsPath(folder.Write("short.dat", test::RawHeader(15)))), ArchiveError);
}

}  // namespace
}  // namespace lectern
