// Any bytes as a course's "interface.dat": the player's archive opens it and
// reads every member its directory names, as text, as lines and as a
// picture; lectern-pack's reader lists and reads the same file.
#include "FuzzSupport.h"

#include "resources/ArchiveFile.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void ReadThroughPlayer(const std::string& path)
{
    if (!lectern::OpenPack(path))
        return;
    const auto& directory = lectern::CurrentArchive().directory;
    const std::vector<lectern::ArchiveEntry> entries = directory ? *directory : std::vector<lectern::ArchiveEntry>{};
    for (const lectern::ArchiveEntry& entry : entries) {
        std::string bytes;
        lectern::ReadPackFile(bytes, entry.name);
        lectern::LoadPackStrings(entry.name);
        (void)lectern::ResourceFile(entry.name).Text();
        (void)lectern::ReadPackBitmap(entry.name);
    }
    lectern::ClosePack();
}

void ReadThroughPackTool(const std::string& path)
{
    try {
        lectern::ArchiveFile archive(path);
        for (const lectern::ArchiveEntry& entry : archive.Entries()) {
            if (archive.Find(entry.name) >= 0)
                (void)archive.Read(entry, lectern::kDefaultScrambleKey);
        }
    } catch (const lectern::ArchiveError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    const std::string course = lectern::fuzz::ScratchFolder() + "archive/";
    const std::string path = course + "interface.dat";
    lectern::fuzz::WriteFile(path, lectern::fuzz::AsText(data, size));
    lectern::SetProgramFolder(course);
    ReadThroughPlayer(path);
    ReadThroughPackTool(path);
    return 0;
}
