// The end of the player's and the test programs' runs. Qt's PulseAudio
// client, a static of the multimedia library, can abort while it is torn
// down at exit, after the program's own work is done. A run ends once its
// own objects are gone, without the statics' teardown.
#pragma once

namespace lectern {

// Flushes the standard streams and ends the process with the code. In a
// build with AddressSanitizer the leak check that would run at exit runs
// first. Everything the program writes must be written and closed before.
[[noreturn]] void EndProcess(int code);

}  // namespace lectern
