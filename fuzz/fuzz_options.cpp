// Any text as a course's "options.txt": the key list is read into the
// course options, whose folders then give the journal's and the tests'.
#include "FuzzSupport.h"

#include "course/CourseOptions.h"
#include "course/Journal.h"
#include "course/TestGenerator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    const lectern::KeyValueList keys = lectern::KeyValueList::FromText(lectern::fuzz::AsText(data, size));
    const lectern::CourseOptions options = lectern::ReadCourseOptions(keys);
    if (options.timeLimit < 0 || options.timeLimit > lectern::kMaxTimeLimit)
        std::abort();
    (void)options.questionFiles.Sum();
    // The journal stays inside the application-data folder.
    const std::string journal = lectern::JournalFolderName(options.record.dirJournal);
    if (journal.starts_with("/") || journal.starts_with("../") || journal.find("/../") != std::string::npos)
        std::abort();
    (void)lectern::TestBaseFolder(options.record);
    return 0;
}
