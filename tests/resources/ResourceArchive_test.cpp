#include "resources/ResourceArchive.h"

#include "platform/SettingsStore.h"
#include "RawPack.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lectern {
namespace {

using test::RawEntry;
using test::RawHeader;
using test::RawMember;
using test::RawPack;
using test::Xor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::string_literals;

// Members scrambled with this key read back plain only while no scramble_key setting is stored.
constexpr std::uint8_t kKey = kDefaultScrambleKey;

// The message has a CR LF before the name and repeats the name as requested. The name must already
// be in cp1251, like the text before it.
std::string NotFound(const std::string& name)
{
    return "Не найден файл \r\n"_cp + name;
}

// A course folder holding interface.dat and loose files.
class PackTest : public ::testing::Test {
protected:
    // Writes the bytes to a real file first, since OpenPack takes a path. Opening a name with a
    // folder in it moves the archive folder there.
    bool Open(const std::string& bytes, const std::string& name = "interface.dat")
    {
        return OpenPack(folder_.Write(name, bytes));
    }

    std::string Read(const std::string& name)
    {
        // The string starts with content, so an empty result proves that ReadPackFile cleared it.
        std::string stream = "left over";
        ReadPackFile(stream, name);
        return stream;
    }

    std::string Loose(const std::string& name, const std::string& bytes) { return folder_.Write(name, bytes); }
    std::string Path() const { return folder_.Path(); }

    // course_ takes its path from folder_, so folder_ has to be declared first.
    test::TempFolder folder_;
    test::ScopedCourse course_{folder_.Path()};
    test::MessageRecorder messages_;
};

TEST_F(PackTest, OpeningTellsGoodArchivesFromDamagedOnes)
{
    // A one-byte member at offset 15, right after the header, which puts the directory at 16.
    const std::string entry = RawEntry("a.txt", 1, 15, 0);
    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
        std::vector<std::string> messages;
    };
    // An empty file counts as an archive without members, but a cut header or a directory that
    // starts at the very end of the file does not open. Adding 7 << 32 to the offset changes only
    // its upper four bytes, so it still reads as 16.
    const Case cases[] = {
        {"empty file", "", true, {}},
        {"one member", RawHeader(16) + "x" + entry, true, {}},
        {"high half of the directory offset ignored", RawHeader(16 + (std::uint64_t{7} << 32)) + "x" + entry,
         true, {}},
        {"wrong magic", "XMA" + RawHeader(16).substr(3) + "x" + entry, false, {"Неверная сигнатура архива"}},
        {"magic in lower case", "bma" + RawHeader(16).substr(3) + "x" + entry, false,
         {"Неверная сигнатура архива"}},
        {"header cut short", "BMA\0\0"s, false, {"Ошибка иницилизации архива"}},
        {"directory offset at the end", RawHeader(15), false, {"Ошибка иницилизации архива"}},
        {"directory offset past the end", RawHeader(400) + "x" + entry, false, {"Ошибка иницилизации архива"}},
        {"name cut short", RawHeader(16) + "x" + entry.substr(0, 3), false, {"Ошибка иницилизации архива"}},
        {"fields cut short", RawHeader(16) + "x" + entry.substr(0, entry.size() - 1), false,
         {"Ошибка иницилизации архива"}},
        {"second entry cut short", RawHeader(16) + "x" + entry + "\x05", false, {"Ошибка иницилизации архива"}},
    };
    for (const Case& c : cases) {
        messages_.Clear();
        EXPECT_EQ(Open(c.bytes), c.opens) << c.what;
        EXPECT_EQ(messages_.Utf8(), c.messages) << c.what;
        // The directory and the archive path go together: a failed open leaves the one unset and
        // the other empty.
        EXPECT_EQ(CurrentArchive().directory.has_value(), c.opens) << c.what;
        EXPECT_EQ(CurrentArchive().archivePath.empty(), !c.opens) << c.what;
        // Closing after each case keeps its directory from passing for the result of the next.
        ClosePack();
    }
}

TEST_F(PackTest, AFailedArchiveLeavesEveryRequestToTheDisk)
{
    Loose("a.txt", "loose");
    // The directory is well formed and does list a.txt, so only the wrong magic sends the requests
    // to the disk.
    EXPECT_FALSE(Open("NOT" + RawHeader(16).substr(3) + "x" + RawEntry("a.txt", 1, 15, 0)));
    EXPECT_EQ(Read("a.txt"), "loose");
    EXPECT_EQ(Read("A.TXT"), "loose");
    EXPECT_TRUE(PackFileExists("a.txt"));
    EXPECT_EQ(FindInPack("a.txt"), -1);
    // The failed open is the one thing reported; the later requests add no message of their own.
    EXPECT_THAT(messages_.Utf8(), ElementsAre("Неверная сигнатура архива"));
}

TEST_F(PackTest, AnEmptyArchiveHoldsNothing)
{
    ASSERT_TRUE(Open(""));
    ASSERT_TRUE(CurrentArchive().directory.has_value());
    // A directory that is set but empty means an open archive without members, which differs from
    // having no archive open.
    EXPECT_THAT(*CurrentArchive().directory, IsEmpty());
    EXPECT_EQ(FindInPack("a.txt"), -1);
    Loose("a.txt", "loose");
    EXPECT_EQ(Read("a.txt"), "loose");
}

TEST_F(PackTest, MissingArchiveFileOpensNothingAndSaysNothing)
{
    // Unlike a damaged archive, an absent one is not reported: the open just returns false.
    EXPECT_FALSE(OpenPack(Path() + "interface.dat"));
    EXPECT_FALSE(CurrentArchive().directory.has_value());
    EXPECT_EQ(CurrentArchive().archiveFolder, Path());
    EXPECT_THAT(messages_.Texts(), IsEmpty());
}

// One archive with every kind of member, and loose files beside it.
class PackLookupTest : public PackTest {
protected:
    void SetUp() override
    {
        Loose("past.txt", "loose past");
        Loose("both.txt", "loose both");
        Loose("upper.txt", "loose upper");
        Loose("pics/loose.jpg", "loose picture");
        // The entries overlap with the loose files on purpose. both.txt is whole in both places,
        // the packed past.txt claims a million bytes that the file does not have, and the packed
        // Upper.txt has a capital that keeps it from being found. Keep the order of the entries,
        // because a later test checks their indices.
        ASSERT_TRUE(Open(RawPack({
            {"struct_main.txt", "main", 0},
            {"dup.txt", "first", 0},
            {"scrambled.txt", Xor("secret\0\xFF"s, kKey), 1},
            {"flag2.txt", "as stored", 2},
            {"flag0x.txt", Xor("plain", kKey), 0},
            {"Upper.txt", "capital", 0},
            {"pics\\a.jpg", "picture", 0},
            {"уроки\\стр.htm"_cp, "урок"_cp, 0},
            {"shadow.txt", "valid", 0},
            {"dup.txt", "second", 0},
            {"both.txt", "packed both", 0},
            {"past.txt", "x", 0, 1'000'000},
            {"shadow.txt", "y", 0, 1'000'000},
            {"empty.txt", "", 0},
        })));
    }
};

TEST_F(PackLookupTest, RequestsAreAnsweredFromTheArchiveThenFromTheDisk)
{
    struct Case {
        std::string request;
        std::string bytes;
        bool message;
    };
    // Of two entries with one name the later wins, but shadow.txt falls back to the earlier, as
    // the later runs past the end of the file. Only flag 1 makes the reader unscramble, so
    // flag2.txt and flag0x.txt come out as stored. scrambled.txt is asked for twice, since a read
    // that unscrambled shared bytes in place would spoil them for the second. An empty name gives
    // nothing and is not reported.
    const Case cases[] = {
        {"struct_main.txt", "main", false},
        {"Struct_Main.TXT", "main", false},
        {"dup.txt", "second", false},
        {"scrambled.txt", "secret\0\xFF"s, false},
        {"scrambled.txt", "secret\0\xFF"s, false},
        {"flag2.txt", "as stored", false},
        {"flag0x.txt", Xor("plain", kKey), false},
        {"УРОКИ\\Стр.HTM"_cp, "урок"_cp, false},
        {"pics\\a.jpg", "picture", false},
        {"pics/a.jpg", "picture", false},
        {"PICS/A.JPG", "picture", false},
        {"Уроки/Стр.htm"_cp, "урок"_cp, false},
        {Path() + "pics/a.jpg", "picture", false},
        {Path() + "PICS/A.JPG", "picture", false},
        {Path() + "pics\\a.jpg", "picture", false},
        {"both.txt", "packed both", false},
        {"past.txt", "loose past", false},
        {"shadow.txt", "valid", false},
        {"empty.txt", "", false},
        {"Upper.txt", "loose upper", false},
        {"pics/loose.jpg", "loose picture", false},
        {"pics\\LOOSE.jpg", "loose picture", false},
        {"", "", false},
        {"missing.txt", "", true},
        {"Pics\\Missing.JPG", "", true},
    };
    for (const Case& c : cases) {
        messages_.Clear();
        EXPECT_EQ(Read(c.request), c.bytes) << c.request;
        if (c.message)
            EXPECT_THAT(messages_.Texts(), ElementsAre(NotFound(c.request))) << c.request;
        else
            EXPECT_THAT(messages_.Texts(), IsEmpty()) << c.request;
    }
}

TEST_F(PackLookupTest, FindInPackFindsTheLaterValidEntryAndNeverAStoredCapital)
{
    EXPECT_EQ(FindInPack("STRUCT_MAIN.TXT"), 0);
    // Indices count all the entries in the order written: dup.txt stands at 1 and 9, shadow.txt at
    // 8 and 12.
    EXPECT_EQ(FindInPack("dup.txt"), 9);
    EXPECT_EQ(FindInPack("shadow.txt"), 8);
    EXPECT_EQ(FindInPack("past.txt"), -1);
    // The request is put in lower case before it is compared, so a name stored with a capital is
    // not found even when spelled the same.
    EXPECT_EQ(FindInPack("Upper.txt"), -1);
    // A slash is not turned into a backslash at this level, although ReadPackFile finds the same
    // member under either.
    EXPECT_EQ(FindInPack("pics/a.jpg"), -1);
    EXPECT_EQ(FindInPack("Уроки\\Стр.htm"_cp), 7);
    // Entries that run past the end of the file stay in the directory and keep their indices; they
    // are only passed over in lookups.
    EXPECT_EQ(CurrentArchive().directory->size(), 14u);
}

TEST_F(PackLookupTest, AMissingFileIsReportedWithTheNameAsWritten)
{
    EXPECT_EQ(Read("Content\\Нет.htm"_cp), "");
    // The message is spelled out in bytes here, so this check does not lean on the _cp conversion
    // that NotFound uses.
    EXPECT_THAT(messages_.Texts(), ElementsAre("\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB \r\n"
                                               "Content\\\xCD\xE5\xF2.htm"));
    const ResourceFile pack("Missing.TXT");
    EXPECT_TRUE(pack.Empty());
    // The recorder was not cleared in between, so the earlier message still comes first.
    // Constructing the ResourceFile was enough to add the second.
    EXPECT_THAT(messages_.Texts(), ElementsAre(NotFound("Content\\Нет.htm"_cp), NotFound("Missing.TXT")));
}

TEST_F(PackLookupTest, PackFileExistsAsksTheArchiveAndTheDiskWithoutReading)
{
    struct Case {
        std::string name;
        bool exists;
    };
    // past.txt and upper.txt count as present thanks to their loose files, not their packed
    // entries. pics\a.jpg lies only in the archive, so its full path is found by the part below
    // the archive folder.
    const Case cases[] = {
        {"Struct_Main.txt", true},
        {"pics\\a.jpg", true},
        {"Pics/A.jpg", true},
        {"both.txt", true},
        {"past.txt", true},
        {"upper.txt", true},
        {"pics\\loose.jpg", true},
        {"\\both.txt", true},
        {"missing.txt", false},
        {Path() + "pics/a.jpg", true},
        {Path() + "PICS/A.jpg", true},
        {Path() + "both.txt", true},
        {Path() + "missing.txt", false},
        {"/nowhere/at/all.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackFileExists(c.name), c.exists) << c.name;
    // Asking whether a file exists reports nothing, not even for the missing names.
    EXPECT_THAT(messages_.Texts(), IsEmpty());
}

TEST_F(PackTest, PackNameDropsTheArchiveFolderFromFullPaths)
{
    ASSERT_TRUE(Open(RawPack({{"a.txt", "a", 0}})));
    // The part below the archive folder gets backslashes, the way names are stored. Other names,
    // such as a/b.txt, come back with their slashes.
    EXPECT_EQ(PackName(Path() + "sub/a.txt"), "sub\\a.txt");
    EXPECT_EQ(PackName("/x"), "/x");
    EXPECT_EQ(PackName("a/b.txt"), "a/b.txt");
    // Before any archive was opened there is no folder to drop.
    CurrentArchive().archiveFolder.clear();
    EXPECT_EQ(PackName("/abs/x.txt"), "/abs/x.txt");
}

TEST_F(PackTest, TheScrambleKeyComesFromTheSettings)
{
    SettingsStore settings;
    settings.Write(QStringLiteral("archive"), QStringLiteral("scramble_key"), 0x3C);
    ASSERT_TRUE(Open(RawPack({{"a.txt", Xor("plain", 0x3C), 1}})));
    // The key is taken up when the archive is opened. Removing the setting afterwards does not
    // change how a.txt reads, though ScrambleKey() itself already answers with the default.
    settings.Remove(QStringLiteral("archive"), QStringLiteral("scramble_key"));
    EXPECT_EQ(Read("a.txt"), "plain");
    EXPECT_EQ(ScrambleKey(), kDefaultScrambleKey);
}

TEST_F(PackTest, OpeningAnotherArchiveReplacesTheFirst)
{
    Loose("course2/b.txt", "loose b");
    ASSERT_TRUE(Open(RawPack({{"a.txt", "from first", 0}})));
    ASSERT_TRUE(Open(RawPack({{"b.txt", "from second", 0}}), "course2/other.dat"));
    EXPECT_EQ(CurrentArchive().archiveFolder, Path() + "course2/");
    EXPECT_EQ(Read("b.txt"), "from second");
    // a.txt was only in the first archive, and nothing of that one is left to answer from.
    EXPECT_EQ(Read("a.txt"), "");
    EXPECT_THAT(messages_.Texts(), ElementsAre(NotFound("a.txt")));

    // A path where no file lies changes nothing.
    EXPECT_FALSE(OpenPack(Path() + "missing.dat"));
    EXPECT_EQ(Read("b.txt"), "from second");

    // The same path opened again reads the file anew.
    ASSERT_TRUE(Open(RawPack({{"b.txt", "rewritten", 0}}), "course2/other.dat"));
    EXPECT_EQ(Read("b.txt"), "rewritten");

    ClosePack();
    // Closing drops the directory but keeps the archive folder, so the loose file in course2 now
    // answers the same request.
    EXPECT_EQ(Read("b.txt"), "loose b");
    EXPECT_EQ(CurrentArchive().archiveFolder, Path() + "course2/");
}

TEST_F(PackTest, TextsAreJoinedWithCrLfAndEndAtTheFirstNul)
{
    struct Case {
        std::string stored;
        std::string text;
        std::vector<std::string> lines;
    };
    // CR LF, a lone LF and a lone CR each end a line, and a line end at the very end starts no
    // further line. So "a\n\nb\r\r" gives four lines: a, an empty one, b and an empty one. The
    // text is cut at the first zero byte, and what is left of "keep\0cut" still gets its CR LF.
    // The last case is stored as UTF-8 and comes out in cp1251.
    const Case cases[] = {
        {"", "", {}},
        {"one", "one\r\n", {"one"}},
        {"one\r\n", "one\r\n", {"one"}},
        {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n", {"a", "b", "c", "d"}},
        {"a\n\nb\r\r", "a\r\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
        {"\r\n", "\r\n", {""}},
        {"keep\0cut\r\nmore"s, "keep\r\n", {"keep"}},
        {"\0all cut"s, "", {}},
        {"Привет\r\nмир"_cp, "Привет\r\nмир\r\n"_cp, {"Привет"_cp, "мир"_cp}},
        {"Привет\nмир", "Привет\r\nмир\r\n"_cp, {"Привет"_cp, "мир"_cp}},
    };
    std::vector<RawMember> members;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        members.push_back({"t" + std::to_string(i) + ".txt", cases[i].stored, 0});
    ASSERT_TRUE(Open(RawPack(members)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "t" + std::to_string(i) + ".txt";
        EXPECT_EQ(LoadPackText(name), cases[i].text) << name;
        EXPECT_EQ(LoadPackStrings(name), cases[i].lines) << name;
    }
    EXPECT_THAT(messages_.Texts(), IsEmpty());
    EXPECT_EQ(LoadPackText("none.txt"), "");
    EXPECT_THAT(LoadPackStrings("none.txt"), IsEmpty());
    // Both readers report the missing file for themselves, so the same name is recorded twice.
    EXPECT_THAT(messages_.Texts(), ElementsAre(NotFound("none.txt"), NotFound("none.txt")));
}

// Draws a small picture of one colour and returns it as file bytes in the given format. The bytes
// stay empty when Qt has no writer for it.
std::string Encoded(const char* format)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

TEST_F(PackTest, BitmapsAreDecodedByTheirExtension)
{
    const std::string bmp = Encoded("BMP");
    const std::string jpeg = Encoded("JPEG");
    // Without this check, empty bytes would let jpeg.bmp fail to decode as expected, but for the
    // wrong reason.
    ASSERT_FALSE(bmp.empty());
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(Open(RawPack({
        {"pic.bmp", bmp, 0},
        {"photo.jpg", Xor(jpeg, kKey), 1},
        {"photo.jpeg", jpeg, 0},
        {"photo", jpeg, 0},
        {"bitmap.jpg", bmp, 0},
        {"jpeg.bmp", jpeg, 0},
    })));
    struct Case {
        const char* name;
        bool decodes;
    };
    // The extension picks the decoder, and the content is not looked at to correct it: .bmp is
    // read as BMP, while .jpg, .jpeg and a name without extension are read as JPEG. The last two
    // cases hold good pictures under the wrong extension and must give a null image.
    const Case cases[] = {
        {"pic.bmp", true}, {"PIC.BMP", true}, {"photo.jpg", true}, {"Photo.JPG", true},
        {"photo.jpeg", true}, {"photo", true}, {"bitmap.jpg", false}, {"jpeg.bmp", false},
    };
    for (const Case& c : cases) {
        const QImage image = LoadPackBitmap(c.name);
        EXPECT_EQ(!image.isNull(), c.decodes) << c.name;
        if (!image.isNull()) {
            EXPECT_EQ(image.size(), QSize(6, 4)) << c.name;
            // Callers get the same pixel format whichever decoder made the image.
            EXPECT_EQ(image.format(), QImage::Format_RGB32) << c.name;
        }
    }
    // A picture that cannot be decoded gives a null image without a message; only a missing file
    // is reported.
    EXPECT_THAT(messages_.Texts(), IsEmpty());
    EXPECT_TRUE(LoadPackBitmap("none.bmp").isNull());
    EXPECT_THAT(messages_.Texts(), ElementsAre(NotFound("none.bmp")));
}

TEST_F(PackTest, ResourceFileHoldsTheBytesAndReadsUtf8TextAsCp1251)
{
    ASSERT_TRUE(Open(RawPack({{"u.txt", "\xEF\xBB\xBFЖурнал", 0}, {"c.txt", "Журнал"_cp, 0}})));
    const ResourceFile utf8("u.txt");
    // The UTF-8 mark takes 3 bytes and the six letters 2 each, so 3 + 12 = 15. Size counts the
    // bytes as stored, while Text drops the mark and gives one byte per letter.
    EXPECT_EQ(utf8.Size(), 15u);
    EXPECT_EQ(utf8.Text(), "Журнал"_cp);
    EXPECT_EQ(ResourceFile("c.txt").Text(), "Журнал"_cp);
}

}  // namespace
}  // namespace lectern
