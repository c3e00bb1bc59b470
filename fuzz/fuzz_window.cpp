// Any text as a dialog's description in the demo course, with every control
// type and verb of the player: the window is built, then every control is
// clicked, every menu item chosen and every hot key pressed, so that actions
// which run themselves again, open the window they stand in or build a window
// of thousands of controls are found. Nothing of the desktop is asked for.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    static const std::string course = lectern::fuzz::CourseCopy("examples/demo");
    static const std::string description = "struct_fuzz.txt";
    lectern::fuzz::UseCourse(course);
    lectern::fuzz::WriteFile(course + description, lectern::fuzz::AsText(data, size));
    lectern::fuzz::RunDialogDescription(description);
    return 0;
}
