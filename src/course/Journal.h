// The pupil's journal: "Journal.htm" in the user's application-data folder, a
// copy of the course's journal template that grows by one table row per
// graded test. Texts are cp1251.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

inline constexpr std::string_view kJournalTemplate = "content\\Journal.htm";
inline constexpr std::string_view kJournalFileName = "Journal.htm";
// Where rows go; every row ends with it again.
inline constexpr std::string_view kJournalMarker = "<insert>";

// The journal folder's name under the application-data folder, as the
// options give it, kept from climbing out of that folder.
std::string JournalFolderName(std::string_view dirJournal);

class Journal {
public:
    // No journal at all: nothing is ever written, and the page shown is the
    // template's.
    Journal() = default;
    // dirJournal: the journal folder's name under the application-data folder.
    explicit Journal(std::string_view dirJournal);

    // Both end in "/" and "Journal.htm" respectively; empty for no journal.
    const std::string& Folder() const { return folder_; }
    const std::string& FilePath() const { return file_; }
    bool Exists() const;

    // Puts the row in place of the marker (the template's copy when there is
    // no journal yet). The file is replaced only once the new one is written
    // whole, so a failed write keeps the rows there were; a failure (a journal
    // or template without the marker among them) is shown to the pupil and
    // yields false. Without a journal: false, silently.
    bool AppendRow(std::string_view row) const;
    // The journal becomes a fresh copy of the template; false (after a
    // message) when it could not be written, and silently without a journal.
    bool Clear() const;
    // The lines to show: the journal, or the template while there is none,
    // with the arrow picture found in the program folder.
    std::vector<std::string> PageLines() const;

private:
    bool Write(const std::vector<std::string>& lines, const std::string& failure) const;
    // The template's lines; none (after a message) when the course has none.
    std::optional<std::vector<std::string>> Template(const std::string& failure) const;

    std::string folder_;
    std::string file_;
};

}  // namespace lectern
