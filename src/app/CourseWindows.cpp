/*
 * Holds the fixed facts about the windows that the player itself knows: their description files,
 * names, verbs and expected controls. FindCourseWindow searches that table, and
 * SystemDescriptionFiles lists the same files as plain names for callers that walk through them.
 */
#include "app/CourseWindows.h"

#include "controls/PictureWindow.h"
#include "course/MainWindow.h"
#include "course/SoundWindow.h"
#include "printing/PrintPreviewWindow.h"
#include "resources/TextCodec.h"

namespace lectern {

const std::vector<CourseWindow>& CourseWindows()
{
    // The controls are those the windows ask for without QuietLookups: a
    // course that lacks one gets the engine's message when the window opens.
    static const std::vector<CourseWindow> windows = {
        {"struct_main.txt", "the main window", MainWindow::VerbNames(),
         {{"html", "html"}, {"menu_html", "pop_menu"}, {"label_timer", "label"}}, true},
        {"struct_read.txt", "the reading window", {}, {{"html", "html"}}},
        {"struct_sound.txt", "the sound window", SoundWindow::VerbNames(),
         {{"but_play", ""}, {"label_sound", "label"}}, true},
        {"struct_progress.txt", "the progress window", {}, {}, true},
        {"struct_message.txt", "the message window", {}, {{"label_messge", "label"}}},
        {"struct_viewpic.txt", "the picture window", PictureWindow::VerbNames(), {{"html", "html"}}},
        {"struct_print.txt", "the print preview", PrintPreviewWindow::VerbNames(), {{"ScrollBox", "scroll_box"}}},
    };
    // Built at the first call and kept until the program ends, so pointers from FindCourseWindow
    // stay valid.
    return windows;
}

const std::vector<std::string>& SystemDescriptionFiles()
{
    // Names the same seven files as the table above, in an order of its own, which the check
    // follows. A new window belongs in both.
    static const std::vector<std::string> files = {
        "struct_main.txt",    "struct_read.txt",  "struct_sound.txt",  "struct_progress.txt",
        "struct_message.txt", "struct_print.txt", "struct_viewpic.txt",
    };
    return files;
}

const CourseWindow* FindCourseWindow(std::string_view description)
{
    for (const CourseWindow& window : CourseWindows()) {
        if (SameText(window.description, description))
            return &window;
    }
    // No match is an ordinary answer, so callers have to test for null.
    return nullptr;
}

}  // namespace lectern
