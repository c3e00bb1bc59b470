// Checks one description file: builds its window as the player does, with
// every message of the build placed at the line it came from; then looks at
// what building does not run: the actions of controls, menus and hot keys,
// the files that the window's trees and lists lead to, keys that name files
// without being read, keys no type has, and the controls that the window's
// own code looks up.
#pragma once

namespace lectern {

class CheckRun;
struct PendingDescription;

void CheckDescription(CheckRun& run, const PendingDescription& description);

}  // namespace lectern
