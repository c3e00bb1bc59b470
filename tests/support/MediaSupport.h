// Sounds made for the playback tests, waiting for the backend, and the skip
// for desktops without any audio output (the position of a sound moves only
// while one plays).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lectern::test {

// A mono 8-bit PCM WAV file of a tone, 8000 samples a second.
std::string ToneWav(int milliseconds);

// Lets events run until the condition holds or the time is up; yields the
// condition.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 5000);
// Lets events run for that long.
void RunEventsFor(int milliseconds);

bool AudioOutputMissing();

}  // namespace lectern::test

#define LECTERN_SKIP_WITHOUT_AUDIO()                                                                   \
    do {                                                                                               \
        if (::lectern::test::AudioOutputMissing())                                                     \
            GTEST_SKIP() << "no audio output on this desktop: sounds cannot play (scripts/test.sh "   \
                            "starts a null sound output)";                                             \
    } while (false)
