// A sound made for the playback tests and benchmarks: a tone as a WAV file.
#pragma once

#include <string>

namespace lectern::test {

// A mono 8-bit PCM WAV file of a tone, 8000 samples a second.
std::string ToneWav(int milliseconds);

}  // namespace lectern::test
