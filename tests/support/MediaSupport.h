// Sounds made for the playback tests, waiting for the backend, and the skip
// for desktops without any audio output (the position of a sound moves only
// while one plays).
#pragma once

#include "support/ToneWav.h"

#include <gtest/gtest.h>

#include <functional>

namespace lectern::test {

// Lets events run until the condition holds or the time is up; yields the
// condition. The limit is generous: the first media a fresh machine opens,
// while the other tests run beside it, can take seconds.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 15000);
// Lets events run for that long.
void RunEventsFor(int milliseconds);
// Lets events run until the value has stayed the same for 150 ms (a paused
// sound's position may still move by what the sound server had buffered);
// yields it.
long long SettledValue(const std::function<long long()>& value);

bool AudioOutputMissing();

}  // namespace lectern::test

#define LECTERN_SKIP_WITHOUT_AUDIO()                                                                   \
    do {                                                                                               \
        if (::lectern::test::AudioOutputMissing())                                                     \
            GTEST_SKIP() << "no audio output on this desktop: sounds cannot play (scripts/test.sh "   \
                            "starts a null sound output)";                                             \
    } while (false)
