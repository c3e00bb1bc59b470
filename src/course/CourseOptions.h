// The course options: "options.txt" read once at start-up into the options
// record, the time limit and the question file list.
#pragma once

#include "resources/IntList.h"
#include "resources/ValueForms.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// A "name=value" key list. Names compare without letter case, values are taken
// exactly as written, and of several lines with one name the first wins.
class KeyValueList {
public:
    KeyValueList() = default;
    // Reads the member (or loose file) through the archive; a missing one gives
    // an empty list after the archive's message.
    static KeyValueList FromPack(std::string_view name);
    static KeyValueList FromText(std::string_view text);

    // Empty when the name is missing.
    std::string Value(std::string_view name) const;
    // The default when the name is missing or its value is no whole number.
    std::int32_t IntegerValue(std::string_view name, std::int32_t defaultValue) const;
    bool Contains(std::string_view name) const;

private:
    const std::string* Find(std::string_view name) const;

    struct Entry {
        std::string name;
        std::string value;
    };
    std::vector<Entry> entries_;
};

// The options record.
struct OptionsRecord {
    std::string dirInfo;
    std::string dirTest;  // joined to file names as it is: non-empty ends in "\"
    std::string dirJournal;
    std::string colorTrue;
    std::string colorFalse;
    std::string beforeTest;
    ColorCode colorText = 0;
    std::string readLink;  // one "%s"
    std::string trueAnswerPicture;  // full paths
    std::string falseAnswerPicture;
    std::string neutralAnswerPicture;
    std::string soundLink;  // one "%s"
    std::string answerTemplate;  // two "%s", without a leading "<"
    std::string emptyAnswerText;
};

struct CourseOptions {
    // False when the course has no "options.txt": there is no course to keep
    // a journal for.
    bool found = false;
    OptionsRecord record;
    std::int32_t timeLimit = 0;  // minutes, 0 to kMaxTimeLimit
    // value: question count, kind: type_test, name: file_test, needsTitle,
    // first and last question.
    IntList questionFiles;
};

inline constexpr std::string_view kOptionsFile = "options.txt";
// The longest time limit, in minutes (a week): the count-down of seconds
// stays a whole number and the clock can show it.
inline constexpr std::int32_t kMaxTimeLimit = 7 * 24 * 60;

// Reads "options.txt" through the archive.
CourseOptions ReadCourseOptions();
// A malformed number in a question file list is shown as a message and the
// list stops there; a malformed colour leaves the colour 0.
CourseOptions ReadCourseOptions(const KeyValueList& keys);

}  // namespace lectern
