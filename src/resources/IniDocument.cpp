/*
 * Parses INI text once into sections of lines, then answers lookups from that copy. The public
 * constructor takes the text from the archive and FromText takes it from memory; both hand it to
 * Parse, which fills sections_ and index_. Lookups by name go through FindSection, which
 * lower-cases the name itself, and then Section::Find, which expects a key already in lower case.
 * Positions are stored instead of pointers, so they stay right when the document is copied or
 * moved.
 */
#include "resources/IniDocument.h"

#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

namespace lectern {
namespace {

// Sections with more lines than this get a hash index of their keys.
constexpr std::size_t kIndexedSection = 16;

}  // namespace

IniDocument::IniDocument(std::string_view memberName) : fileName_(memberName)
{
    Parse(ResourceFile(memberName).Text());
}

IniDocument IniDocument::FromText(std::string_view text, std::string_view name)
{
    IniDocument file;
    file.fileName_ = std::string(name);
    file.Parse(text);
    return file;
}

const IniDocument::Line* IniDocument::Section::Find(std::string_view lowerKey) const
{
    // An empty map means a small section, or a large one made only of bare lines; the scan below
    // gives the right answer for both.
    if (!keys.empty()) {
        const auto found = keys.find(std::string(lowerKey));
        return found == keys.end() ? nullptr : &lines[found->second];
    }
    // Searching from the end makes the last of several equal keys win, as the map does. Bare lines
    // are skipped because their lowerKey is empty and would match an empty key.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!line->bare && line->lowerKey == lowerKey)
            return &*line;
    }
    return nullptr;
}

void IniDocument::Parse(std::string_view text)
{
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    Section* current = nullptr;
    const auto finishSection = [&] {
        if (!current || current->lines.size() <= kIndexedSection)
            return;
        // Ascending order lets a later duplicate overwrite the earlier index. A section of 16
        // lines is still scanned; one of 17 gets the map.
        current->keys.reserve(current->lines.size());
        for (std::size_t i = 0; i < current->lines.size(); ++i) {
            if (!current->lines[i].bare)
                current->keys[current->lines[i].lowerKey] = i;
        }
    };
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const std::string_view line = TrimView(text.substr(start, end - start));
        // "\r\n" counts as one break: in "a\r\nb" the first line ends at 1 and the next starts at
        // 3. Without this, line numbers would be doubled.
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        // Blank lines and comments are counted too, so the numbers match the text an author sees.
        ++number;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // This must come before emplace_back, which may move the sections and leave current
            // dangling.
            finishSection();
            Section& section = sections_.emplace_back();
            section.line = number;
            section.name = std::string(TrimView(line.substr(1, line.size() - 2)));
            index_[LowerCase(section.name)] = sections_.size() - 1;
            current = &section;
            continue;
        }
        // Text before the first section header belongs to no section and is dropped.
        if (!current)
            continue;
        Line& entry = current->lines.emplace_back();
        entry.number = number;
        // Only the first "=" splits, so "a=b=c" has key "a" and value "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            entry.value = std::string(line);
            entry.bare = true;
            continue;
        }
        entry.key = std::string(TrimView(line.substr(0, equals)));
        entry.lowerKey = LowerCase(entry.key);
        entry.value = std::string(TrimView(line.substr(equals + 1)));
    }
    finishSection();
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const
{
    const auto found = index_.find(LowerCase(name));
    return found == index_.end() ? nullptr : &sections_[found->second];
}

std::vector<std::string> IniDocument::ReadSections() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_)
        names.push_back(section.name);
    return names;
}

std::vector<std::string> IniDocument::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    if (const Section* found = FindSection(section)) {
        keys.reserve(found->lines.size());
        for (const Line& line : found->lines)
            keys.push_back(line.key);
    }
    return keys;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    if (const Section* found = FindSection(section)) {
        // A key with nothing after "=" counts as found and gives an empty string, not the default.
        if (const Line* line = found->Find(LowerCase(key)))
            return line->value;
    }
    return std::string(defaultValue);
}

int IniDocument::SectionLine(std::string_view section) const
{
    const Section* found = FindSection(section);
    return found != nullptr ? found->line : 0;
}

int IniDocument::KeyLine(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (found == nullptr)
        return 0;
    const Line* line = found->Find(LowerCase(key));
    return line != nullptr ? line->number : found->line;
}

bool IniDocument::SectionExists(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

}  // namespace lectern
