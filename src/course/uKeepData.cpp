/*
 * Parses "name=value" text into a list of entries and fills the course options from it. FromText
 * builds the entries, Find searches them, and Value, IntegerValue and Contains rest on Find, so a
 * missing key ends as an empty string or a default and not as an error. ReadCourseOptions copies
 * the single keys first and then hands the question file lists to ReadList.
 */
#include "course/uKeepData.h"

#include "platform/MessageSink.h"
#include "resources/gPack.h"
#include "resources/uCodec.h"
#include "resources/uPaths.h"

namespace lectern {
namespace {

// Reads one ";"-list of the question files; a malformed number is reported
// and ends that list, so that start-up goes on.
template <typename Read>
void ReadList(const TKeepData& keys, std::string_view key, Read read)
{
    const std::string value = keys.Value(key);
    try {
        read(value);
    } catch (const ConversionError& error) {
        // Only ConversionError is handled; any other exception leaves the function. The message
        // names the options file and the key, so the bad list can be found.
        Messages().Show(ToQString(std::string(kOptionsFile) + "\r\n" + std::string(key) + ": " +
                                  error.what()),
                        MessageKind::Error);
    }
}

}  // namespace

TKeepData TKeepData::FromPack(std::string_view name)
{
    return FromText(TPack(name).Text());
}

TKeepData TKeepData::FromText(std::string_view text)
{
    TKeepData data;
    // Only the first "=" splits a line: "a=b=c" gives the name "a" and the value "b=c". Spaces
    // around it are not trimmed here, and a line without "=" is skipped.
    for (const std::string& line : SplitLines(text)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            data.entries_.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return data;
}

const std::string* TKeepData::Find(std::string_view name) const
{
    // Entries are searched in file order, so of duplicate names the first wins. The pointer
    // returned leads into entries_ and is good only while this object lives unchanged.
    for (const Entry& entry : entries_) {
        if (SameText(entry.name, name))
            return &entry.value;
    }
    return nullptr;
}

std::string TKeepData::Value(std::string_view name) const
{
    const std::string* value = Find(name);
    return value ? *value : std::string();
}

std::int32_t TKeepData::IntegerValue(std::string_view name, std::int32_t defaultValue) const
{
    const std::string* value = Find(name);
    // The default serves twice: for a missing key, and through TextToIntDef for a value that is no
    // number.
    return value ? TextToIntDef(*value, defaultValue) : defaultValue;
}

bool TKeepData::Contains(std::string_view name) const
{
    return Find(name) != nullptr;
}

TCourseOptions ReadCourseOptions()
{
    return ReadCourseOptions(TKeepData::FromPack(kOptionsFile));
}

TCourseOptions ReadCourseOptions(const TKeepData& keys)
{
    TCourseOptions options;
    TDate& date = options.date;
    date.colorTrue = keys.Value("color_true");
    date.colorFalse = keys.Value("color_false");
    date.dirInfo = keys.Value("dir_info");
    date.dirTest = keys.Value("dir_test");
    date.dirJournal = keys.Value("dir_journal");
    // Nothing shows the text colour, so a missing or malformed one costs nothing.
    try {
        date.colorText = TextToColor(keys.Value("color_text"));
    } catch (const ConversionError&) {
        date.colorText = 0;
    }
    date.beforeTest = keys.Value("before_test");
    date.readLink = keys.Value("cReadLink");
    date.soundLink = keys.Value("cSoundLink");
    date.answerTemplate = keys.Value("cAnsverTemplate");
    // Drops one leading "<" at most: "<<b>" becomes "<b>", and a template without it stays as it
    // is.
    if (date.answerTemplate.starts_with('<'))
        date.answerTemplate.erase(0, 1);
    date.emptyAnswerText = keys.Value("defTextAnsver");
    // Plain joining: with the key missing, the path is the program folder alone and not empty.
    date.trueAnswerPicture = ProgramFolder() + keys.Value("true_ansv");
    date.falseAnswerPicture = ProgramFolder() + keys.Value("false_ansv");
    date.neutralAnswerPicture = ProgramFolder() + keys.Value("def_ansv");

    options.timeLimit = keys.IntegerValue("timer", 0);

    TArrayInt& files = options.questionFiles;
    // Each list has its own guarded call, so a bad number in "type_test" still lets "need_title"
    // and the lists after it be read.
    ReadList(keys, "count_test", [&](const std::string& list) { files.ReadValues(list, ";"); });
    ReadList(keys, "file_test", [&](const std::string& list) { files.ReadNames(list, ";"); });
    ReadList(keys, "type_test", [&](const std::string& list) { files.ReadKinds(list, ";"); });
    ReadList(keys, "need_title", [&](const std::string& list) { files.ReadFlags(list, ";"); });
    ReadList(keys, "from_test", [&](const std::string& list) { files.ReadFirsts(list, ";"); });
    ReadList(keys, "to_test", [&](const std::string& list) { files.ReadLasts(list, ";"); });
    return options;
}

}  // namespace lectern
