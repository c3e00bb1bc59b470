// Any text as the demo course's "struct_main.txt": the main window opens the
// course and builds itself from it, then every control is clicked, every menu
// item chosen and every hot key pressed, the main window's own verbs (the
// test cycle, the journal, reading, listening) among them.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "course/MainWindow.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lectern::fuzz::StartApplication();
    static const std::string course = lectern::fuzz::CourseCopy("examples/demo");
    lectern::fuzz::UseCourse(course);
    lectern::fuzz::WriteFile(course + "struct_main.txt", lectern::fuzz::AsText(data, size));
    {
        lectern::MainWindow window(lectern::fuzz::HeadlessPlayerContext(), "");
        lectern::fuzz::RunEveryAction(window.Engine(), window);
        // The keys of the window itself: a test of variant 1, its right
        // answers shown, then handed in.
        window.HandleKey(Qt::Key_1, Qt::ControlModifier);
        window.HandleKey(Qt::Key_O, Qt::ControlModifier);
        window.GradeTest();
    }
    lectern::fuzz::DeleteLeftovers();
    return 0;
}
