// A read-only INI document held in memory, loaded from an archive member.
// Section names and keys compare without letter case (cp1251 rules); of two
// sections or keys of the same name, the last one is found.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {

class IniDocument {
public:
    // Reads the member (or loose file) through the archive; a missing one gives
    // an empty document after the archive's message.
    explicit IniDocument(std::string_view memberName);
    // A document parsed from a text already in memory.
    static IniDocument FromText(std::string_view text, std::string_view name = {});

    // The member name the document came from.
    const std::string& FileName() const { return fileName_; }
    bool Empty() const { return sections_.empty(); }

    // Every section name in file order, duplicates included.
    std::vector<std::string> ReadSections() const;
    // The keys of the last section of that name in file order; a bare line
    // gives an empty key. Empty when there is no such section.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // The value of the last line with that key in the last section of that
    // name, or the default.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    bool SectionExists(std::string_view section) const;
    // Where the text stands, counted from line 1, so that authors can be told:
    // the line of the last section of that name (0 when there is none), and
    // the line ReadString reads (the section's line when the key is missing).
    int SectionLine(std::string_view section) const;
    int KeyLine(std::string_view section, std::string_view key) const;

private:
    struct Line {
        std::string key;  // empty for a bare line
        std::string lowerKey;
        std::string value;  // the bare line's text for a bare line
        bool bare = false;
        int number = 0;  // the line of the text, from 1
    };
    struct Section {
        std::string name;
        int line = 0;
        std::vector<Line> lines;
        // Lower-cased key -> index of its last line; only large sections have
        // one, small ones are searched from the end.
        std::unordered_map<std::string, std::size_t> keys;
        const Line* Find(std::string_view lowerKey) const;
    };

    IniDocument() = default;
    void Parse(std::string_view text);
    const Section* FindSection(std::string_view name) const;

    std::string fileName_;
    std::vector<Section> sections_;
    // Lower-cased name -> index of the last section of that name.
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace lectern
