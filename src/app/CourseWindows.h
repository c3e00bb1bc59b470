// The windows the player builds from a course's own descriptions: which file
// each is built from, the verbs its application takes from its engine, and
// the controls it looks up by name. The course check and the authors'
// reference read them from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// A control a window looks up: a type word, "pop_menu" for a menu, or empty
// for a control of any type.
struct RequiredControl {
    std::string_view name;
    std::string_view typeWord;
};

struct CourseWindow {
    std::string_view description;
    std::string_view title;
    // The verbs its application handles; every other verb that reaches the
    // application does nothing (or, in the main window, shows its name).
    std::vector<std::string_view> verbs;
    std::vector<RequiredControl> controls;
    // Built at every start of the player, so that a course needs it.
    bool builtAtStart = false;
};

const std::vector<CourseWindow>& CourseWindows();
// Every description the player builds a window of its own from, the main
// window's first (the print preview's among them).
const std::vector<std::string>& SystemDescriptionFiles();
// The window built from that description (letter case aside); null for a
// dialog opened by "form_show" and for a description no window of this
// player is built from.
const CourseWindow* FindCourseWindow(std::string_view description);

}  // namespace lectern
