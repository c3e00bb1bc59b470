// Checking a course as its author needs it: every description built as the
// player builds it, every action, every file and page that the course names,
// and every question file with a generation of its tests. Each problem is
// reported once with the file and line it stands at.
#pragma once

#include "app/CheckReport.h"

namespace lectern {

struct EngineContext;

// Checks the course of the program folder. Nothing is shown, started or
// written (neither the journal nor the settings): context is made headless
// and its desktop services do nothing.
CheckReport CheckCourse(EngineContext& context);

}  // namespace lectern
