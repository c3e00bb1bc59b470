// Opens a sound or video that a course names: the file on disk when there is
// one, otherwise the archive member of that name, streamed from the archive
// without reading it whole (a course copied as one archive keeps its sounds).
#pragma once

#include <string_view>

namespace lectern {

class MediaPlayback;

// False, after the archive's "Не найден файл" message, when the name is
// neither on disk nor in the archive; the playback is then closed.
bool OpenCourseMedia(MediaPlayback& playback, std::string_view name);
// The same test without opening anything (for a check of the course).
bool CourseMediaExists(std::string_view name);

}  // namespace lectern
