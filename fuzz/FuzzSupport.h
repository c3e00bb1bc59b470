// What the harnesses share: one offscreen application per process whose
// settings, data and course folders are private to the run, a message sink
// that keeps every message from opening a box, and the cutting of one input
// into the several texts a harness needs.
#pragma once

#include "platform/MessageSink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lectern::fuzz {

// Made on the first call; later calls only empty the sink.
void StartApplication();

// The sink every message of the run goes to, echoed only when the variable
// LECTERN_FUZZ_MESSAGES is set: a long run prints libFuzzer's lines alone.
RecordingSink& Sink();

// A folder of the process's own, ending in "/", made on the first call and
// removed at exit.
const std::string& ScratchFolder();

// A copy of a course folder of the source tree (a path relative to the
// source) under the scratch folder, made once; yields its path, ending in "/".
std::string CourseCopy(std::string_view sourceFolder);

// Makes the folder (ending in "/") the course the player plays, without an
// archive: names resolve against it, as at start-up.
void UseCourse(const std::string& folder);

// Writes bytes to a file (a full path); its folder is made when missing.
void WriteFile(const std::string& path, std::string_view bytes);

// Reads a whole file; empty when it is missing.
std::string ReadFile(const std::string& path);

// The input cut at each line that holds exactly kPartSeparator, into at most
// count parts; missing parts are empty. Seeds write their parts so.
inline constexpr std::string_view kPartSeparator = "\n%%%%\n";
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count);

std::string_view AsText(const std::uint8_t* data, std::size_t size);

}  // namespace lectern::fuzz
