// Checking a course: the options, every description file of the system and
// every description that a "form_show" of theirs names are loaded and their
// windows built without being shown.
#pragma once

#include <string>
#include <vector>

namespace lectern {

struct EngineContext;

// The description files of the system, the main window's first.
const std::vector<std::string>& SystemDescriptionFiles();

// The descriptions that "form_show" actions in a text name.
std::vector<std::string> FormShowTargets(const std::string& text);

// Builds everything; every message goes to the message sink in use. context
// is made headless, and its "form_show" collects instead of showing.
void CheckCourse(EngineContext& context);

}  // namespace lectern
