// Frame actions added to a movie's main timeline, which the player uses
// where the emulator's interface falls short: starting a movie at a frame
// (playing on or waiting there) and stopping it at its last frame when it
// does not loop.
#pragma once

#include "controls/flash/SwfHeader.h"

#include <string>
#include <string_view>

namespace lectern {

// ActionScript 3 movies do not run frame actions: their timeline cannot be
// steered this way.
bool UsesActionScript3(std::string_view movie, const SwfHeader& header);

struct TimelineStart {
    int frame = 0;     // counted from 0
    bool play = true;  // plays on from there, or waits at it
    bool loop = false; // repeats at its end, or stops at its last frame
};

// The uncompressed movie (from ReadSwfMovie) with the actions added and its
// declared length brought up to date.
std::string SteerTimeline(std::string movie, const SwfHeader& header, const TimelineStart& start);

}  // namespace lectern
