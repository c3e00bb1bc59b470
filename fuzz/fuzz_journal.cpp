// Any journal template, existing journal and result row: the row is added,
// the journal shown, cleared and added to again. A journal the row could not
// be added to keeps every byte it had.
#include "FuzzSupport.h"

#include "course/Journal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Writes the file, or removes it for an empty text.
void PutFile(const std::string& path, std::string_view bytes)
{
    if (bytes.empty())
        std::filesystem::remove(path);
    else
        lectern::fuzz::WriteFile(path, bytes);
}

void AppendKeepingFailures(const lectern::Journal& journal, std::string_view row)
{
    const bool existed = journal.Exists();
    const std::string before = lectern::fuzz::ReadFile(journal.FilePath());
    if (!journal.AppendRow(row) && existed && lectern::fuzz::ReadFile(journal.FilePath()) != before)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    const auto parts = lectern::fuzz::SplitParts(lectern::fuzz::AsText(data, size), 3);
    const std::string course = lectern::fuzz::ScratchFolder() + "journal-course/";
    lectern::fuzz::UseCourse(course);
    PutFile(course + "content/Journal.htm", parts[0]);

    const lectern::Journal journal("LecternFuzz");
    PutFile(journal.FilePath(), parts[1]);
    AppendKeepingFailures(journal, parts[2]);
    (void)journal.PageLines();
    journal.Clear();
    (void)journal.PageLines();
    AppendKeepingFailures(journal, parts[2]);
    return 0;
}
