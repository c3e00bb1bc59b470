/*
 * Turns "name=value" text into a key list and fills the course options from it. The reader without
 * parameters fetches the options file and hands the parsed list to the overload that takes one, so
 * the field rules can be used on any text. Missing keys give empty strings or defaults, and
 * malformed numbers in the question lists are reported without stopping the read.
 */
#include "course/CourseOptions.h"

#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <algorithm>

namespace lectern {
namespace {

// Reads one ";"-list of the question files; a malformed number is reported
// and ends that list, so that start-up goes on.
template <typename Read>
void ReadList(const KeyValueList& keys, std::string_view key, Read read)
{
    const std::string value = keys.Value(key);
    // Each list has its own guard, so an error in "count_test" still lets "file_test" and the
    // lists after it be read.
    try {
        read(value);
    } catch (const ConversionError& error) {
        Messages().Show(ToQString(std::string(kOptionsFile) + "\r\n" + std::string(key) + ": " +
                                  error.what()),
                        MessageKind::Error);
    }
}

}  // namespace

KeyValueList KeyValueList::FromPack(std::string_view name)
{
    return FromText(ResourceFile(name).Text());
}

KeyValueList KeyValueList::FromText(std::string_view text)
{
    KeyValueList data;
    for (const std::string& line : SplitLines(text)) {
        const std::size_t equals = line.find('=');
        // The split is at the first "=", so "before_test=a=b.htm" gives the value "a=b.htm". Lines
        // without "=" are dropped, and blanks around the name or value are kept.
        if (equals != std::string::npos)
            data.entries_.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return data;
}

const std::string* KeyValueList::Find(std::string_view name) const
{
    // The first match ends the search, which is what makes the first of several equal names win.
    // The pointer returned leads into entries_ and tells a missing name (null) from one with an
    // empty value; Value gives an empty string for both.
    for (const Entry& entry : entries_) {
        if (SameText(entry.name, name))
            return &entry.value;
    }
    return nullptr;
}

std::string KeyValueList::Value(std::string_view name) const
{
    const std::string* value = Find(name);
    return value ? *value : std::string();
}

std::int32_t KeyValueList::IntegerValue(std::string_view name, std::int32_t defaultValue) const
{
    const std::string* value = Find(name);
    return value ? TextToIntDef(*value, defaultValue) : defaultValue;
}

bool KeyValueList::Contains(std::string_view name) const
{
    return Find(name) != nullptr;
}

CourseOptions ReadCourseOptions()
{
    // Asked separately, because a missing file and an empty one both parse to an empty list.
    const bool found = PackFileExists(kOptionsFile);
    CourseOptions options = ReadCourseOptions(KeyValueList::FromPack(kOptionsFile));
    options.found = found;
    return options;
}

CourseOptions ReadCourseOptions(const KeyValueList& keys)
{
    CourseOptions options;
    OptionsRecord& record = options.record;
    record.colorTrue = keys.Value("color_true");
    record.colorFalse = keys.Value("color_false");
    record.dirInfo = keys.Value("dir_info");
    record.dirTest = keys.Value("dir_test");
    record.dirJournal = keys.Value("dir_journal");
    // Nothing shows the text colour, so a missing or malformed one costs nothing.
    try {
        record.colorText = TextToColor(keys.Value("color_text"));
    } catch (const ConversionError&) {
        record.colorText = 0;
    }
    record.beforeTest = keys.Value("before_test");
    record.readLink = keys.Value("cReadLink");
    record.soundLink = keys.Value("cSoundLink");
    record.answerTemplate = keys.Value("cAnsverTemplate");
    if (record.answerTemplate.starts_with('<'))
        record.answerTemplate.erase(0, 1);
    record.emptyAnswerText = keys.Value("defTextAnsver");
    // The folder is put in front even when the key is missing, so these three paths are never a
    // sign that a picture was named.
    record.trueAnswerPicture = ProgramFolder() + keys.Value("true_ansv");
    record.falseAnswerPicture = ProgramFolder() + keys.Value("false_ansv");
    record.neutralAnswerPicture = ProgramFolder() + keys.Value("def_ansv");

    // A missing or malformed "timer" and a negative one all become 0, which means no limit; 20000
    // is cut to 10080.
    options.timeLimit = std::clamp(keys.IntegerValue("timer", 0), 0, kMaxTimeLimit);

    IntList& files = options.questionFiles;
    ReadList(keys, "count_test", [&](const std::string& list) { files.ReadValues(list, ";"); });
    ReadList(keys, "file_test", [&](const std::string& list) { files.ReadNames(list, ";"); });
    ReadList(keys, "type_test", [&](const std::string& list) { files.ReadKinds(list, ";"); });
    ReadList(keys, "need_title", [&](const std::string& list) { files.ReadFlags(list, ";"); });
    ReadList(keys, "from_test", [&](const std::string& list) { files.ReadFirsts(list, ";"); });
    ReadList(keys, "to_test", [&](const std::string& list) { files.ReadLasts(list, ";"); });
    return options;
}

}  // namespace lectern
