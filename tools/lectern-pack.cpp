// lectern-pack: writes course archives (interface.dat) and reads them the way
// the player does.
#include "platform/MessageSink.h"
#include "resources/ArchiveFile.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QCoreApplication>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace lectern {
namespace {

namespace fs = std::filesystem;

// Exit statuses.
constexpr int kSuccess = 0;
constexpr int kNotFound = 1;  // a member was not found or could not be extracted
constexpr int kFailure = 2;   // bad arguments, unreadable or unwritable files

constexpr const char* kUsage = R"(Usage: lectern-pack COMMAND ARGUMENTS...
Writes course archives (interface.dat) and reads them as the player does.

Commands:
  create ARCHIVE DIR [--scramble] [--key N]
      pack every file under DIR: names relative to DIR, lower-cased,
      with "\" between folders
  list ARCHIVE
      one line per directory entry, in directory order, separated by tabs:
      name, size, offset, scrambled flag
  cat ARCHIVE NAME
      write the bytes that the player reads for NAME to standard output,
      with the archive's folder as the course folder; NAME may use "/" or
      "\" between folders and any letter case
  extract ARCHIVE DIR [NAME...]
      write every member that the player can find to a file under DIR, or
      only the members named (written as for cat)

Options:
  --scramble  scramble every member (create)
  --key N     scrambling key from 0 to 255 (create, cat, extract); without it,
              the setting archive/scramble_key, or 167
  --help      show this text
  --version   show the version

Exit status: 0 done; 1 a member was not found or not extracted;
2 bad arguments, or a file that cannot be read or written.
)";

// A type of its own lets main add the pointer to --help for wrong usage only; the exit status is
// the same as for other failures.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    // The command word is operand 0, so a command's own operands start at 1.
    std::vector<std::string> operands;
    bool scramble = false;
    std::optional<std::uint8_t> key;
    bool help = false;
    bool version = false;
};

// The whole text has to be a decimal number: "12x", "-1", "" and "256" are all refused, the last
// by the range test and the others by from_chars or its end pointer.
std::uint8_t ParseKey(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 255)
        throw UsageError("--key takes a number from 0 to 255, not \"" + std::string(text) + "\"");
    return static_cast<std::uint8_t>(value);
}

Arguments ParseArguments(const std::vector<std::string>& words)
{
    Arguments arguments;
    bool options = true;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" and an empty word count as operands, as does everything after "--", which
        // lets a member name begin with a dash.
        if (!options || word.size() < 2 || word[0] != '-') {
            arguments.operands.push_back(word);
        } else if (word == "--") {
            options = false;
        } else if (word == "--help" || word == "-h") {
            arguments.help = true;
        } else if (word == "--version") {
            arguments.version = true;
        } else if (word == "--scramble") {
            arguments.scramble = true;
        } else if (word == "--key") {
            if (i + 1 == words.size())
                throw UsageError("--key needs a number from 0 to 255");
            // The increment consumes the number, so the loop does not take it for an operand. When
            // --key is repeated, the last one holds.
            arguments.key = ParseKey(words[++i]);
        } else if (word.starts_with("--key=")) {
            arguments.key = ParseKey(std::string_view(word).substr(6));
        } else {
            throw UsageError("unknown option " + word);
        }
    }
    return arguments;
}

std::uint8_t KeyOf(const Arguments& arguments)
{
    // value_or evaluates its argument first, so ScrambleKey() is called even when a key was given.
    return arguments.key.value_or(ScrambleKey());
}

int Create(const Arguments& arguments)
{
    const fs::path archive = arguments.operands[1];
    const fs::path folder = arguments.operands[2];
    // The folder is collected in full before SavePack is entered, and the archive path is handed
    // to CollectFolder as well.
    SavePack(archive, CollectFolder(folder, arguments.scramble, archive), KeyOf(arguments));
    return kSuccess;
}

int List(const Arguments& arguments)
{
    const ArchiveFile pack(arguments.operands[1]);
    for (const ArchiveEntry& entry : pack.Entries()) {
        std::printf("%s\t%u\t%u\t%u\n", Cp1251ToUtf8(entry.name).c_str(), static_cast<unsigned>(entry.size),
                    static_cast<unsigned>(entry.offset), static_cast<unsigned>(entry.scrambled));
    }
    return kSuccess;
}

int Cat(const Arguments& arguments)
{
    // The recorded messages serve as the failure signal further down, so the sink has to be in
    // place before the archive is opened.
    RecordingSink sink(stderr);
    const ScopedMessageSink scoped(sink);
    std::error_code error;
    // The path is made absolute before the working folder changes; a relative one would afterwards
    // point somewhere else.
    const fs::path archive = fs::absolute(arguments.operands[1], error).lexically_normal();
    // The player's course folder is the archive's; names that the archive
    // lacks are then looked for beside it, wherever the tool was started.
    if (!error)
        fs::current_path(archive.parent_path(), error);
    SetProgramFolder(FromFsPath(archive.parent_path()));
    // The error tested here may come from making the path absolute or from changing the folder; in
    // both cases OpenPack is not called.
    if (error || !OpenPack(FromFsPath(archive)))
        throw ArchiveError("cannot open the archive " + arguments.operands[1]);
    // Set after OpenPack, so that the key from the command line has the last word whatever opening
    // does to the archive's state.
    if (arguments.key)
        CurrentArchive().key = *arguments.key;

    std::string bytes;
    ReadPackFile(bytes, Utf8ToCp1251(arguments.operands[2]));
    ClosePack();
    // Messages are checked before any output, so a failed lookup leaves standard output empty and
    // does not pass for an empty member.
    if (!sink.Messages().isEmpty())
        return kNotFound;
    // The flush brings out errors that buffering would hide until exit, such as a full disk behind
    // a redirection.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        throw ArchiveError("cannot write to standard output");
    return kSuccess;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // A failure to make the folders is kept and reported together with the outcome of the write.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so the stream state tested next covers them too.
    out.close();
    if (error || !out)
        throw ArchiveError("cannot write " + path.string());
}

// The entry that a lookup of the request finds, as the player's look-ups do;
// -1 when none.
int FindRequested(const ArchiveFile& pack, std::string_view request)
{
    // One request can stand for several stored names; they are tried in the order MemberNames
    // gives, and the first one present wins.
    for (const std::string& stored : MemberNames(Utf8ToCp1251(request))) {
        if (const int found = pack.Find(stored); found >= 0)
            return found;
    }
    return -1;
}

// Works in two passes: it first settles which entries to extract, then writes them. A skipped
// member is reported on standard error and turns the status into 1, while the others are still
// extracted.
int Extract(const Arguments& arguments)
{
    ArchiveFile pack(arguments.operands[1]);
    const fs::path folder = arguments.operands[2];
    const std::uint8_t key = KeyOf(arguments);
    int status = kSuccess;
    const auto skip = [&status](const std::string& name, const char* why) {
        std::fprintf(stderr, "lectern-pack: skipped %s: %s\n", name.c_str(), why);
        status = kNotFound;
    };
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw ArchiveError("cannot create the folder " + folder.string());
    const auto& entries = pack.Entries();
    std::vector<int> chosen;
    if (arguments.operands.size() > 3) {
        // A member named twice is chosen twice, and the second write replaces the first with the
        // same bytes.
        for (std::size_t i = 3; i < arguments.operands.size(); ++i) {
            const int found = FindRequested(pack, arguments.operands[i]);
            if (found < 0)
                skip(arguments.operands[i], "the archive has no such member");
            else
                chosen.push_back(found);
        }
    } else {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Looking the name up again shows which entry the player would use. If entries 0 and 4
            // share a name and Find gives 4, entry 0 is passed over silently and 4 is taken when
            // the loop reaches it.
            const int found = pack.Find(entries[i].name);
            // A later entry of the same name stands in for this one, as in the player.
            if (found >= 0 && static_cast<std::size_t>(found) != i)
                continue;
            if (found < 0)
                skip(Cp1251ToUtf8(entries[i].name), "it runs past the end of the archive");
            else
                chosen.push_back(found);
        }
    }
    for (const int index : chosen) {
        const ArchiveEntry& entry = entries[static_cast<std::size_t>(index)];
        // The name comes from the archive, so it is turned into a path under the folder before
        // anything is written; with no such path the member is skipped.
        const auto path = ExtractPath(folder, entry.name);
        if (!path) {
            skip(Cp1251ToUtf8(entry.name), "the name does not lead to a file inside the folder");
            continue;
        }
        // Unlike a skip, a failed write throws and ends the run; files already written stay.
        WriteFile(*path, pack.Read(entry, key));
    }
    return status;
}

// One row of the command table. Run checks the counts and flags against it before calling the
// function, so the functions index their operands without checks of their own.
struct ToolCommand {
    std::string_view name;
    std::size_t operands;  // after the command word
    bool moreOperands;     // any number more may follow
    bool takesScramble;
    bool takesKey;
    std::string_view usage;
    int (*run)(const Arguments&);
};

// A new command needs only a row here and its function, besides the help text. The operand count
// is a minimum when more are allowed: extract takes 2 or more, cat exactly 2.
constexpr ToolCommand kCommands[] = {
    {"create", 2, false, true, true, "create ARCHIVE DIR [--scramble] [--key N]", Create},
    {"list", 1, false, false, false, "list ARCHIVE", List},
    {"cat", 2, false, false, true, "cat ARCHIVE NAME [--key N]", Cat},
    {"extract", 2, true, false, true, "extract ARCHIVE DIR [NAME...] [--key N]", Extract},
};

int Run(const std::vector<std::string>& words)
{
    // Parsing comes first, so an unknown option or a bad key is an error even next to --help.
    const Arguments arguments = ParseArguments(words);
    // Help and version are answered before the command is looked at, so they work without one.
    if (arguments.help) {
        std::fputs(kUsage, stdout);
        return kSuccess;
    }
    if (arguments.version) {
        std::printf("lectern-pack %s\n", LECTERN_VERSION);
        return kSuccess;
    }
    if (arguments.operands.empty())
        throw UsageError("no command given");
    const std::string& name = arguments.operands.front();
    for (const ToolCommand& command : kCommands) {
        if (command.name != name)
            continue;
        // The command word is not counted: "cat a.dat b.txt" has three operands and gives 2.
        const std::size_t given = arguments.operands.size() - 1;
        // An option the command does not take is refused, not ignored: "list a.dat --key 5" ends
        // with the usage line of list.
        const bool fits = (given == command.operands || (command.moreOperands && given > command.operands))
            && (command.takesScramble || !arguments.scramble) && (command.takesKey || !arguments.key);
        if (!fits)
            throw UsageError("usage: lectern-pack " + std::string(command.usage));
        return command.run(arguments);
    }
    throw UsageError("unknown command " + name);
}

}  // namespace
}  // namespace lectern

int main(int argc, char** argv)
{
    // The words are copied before QCoreApplication is built, because it may take arguments it
    // recognises out of argv.
    const std::vector<std::string> words(argv + 1, argv + argc);
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lectern-pack"));
    // UsageError derives from std::exception, so its handler has to stand first. Both handlers
    // fall through to the failure status.
    try {
        return lectern::Run(words);
    } catch (const lectern::UsageError& error) {
        std::fprintf(stderr, "lectern-pack: %s (see lectern-pack --help)\n", error.what());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lectern-pack: %s\n", error.what());
    }
    return lectern::kFailure;
}
