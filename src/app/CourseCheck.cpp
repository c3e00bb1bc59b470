#include "app/CourseCheck.h"

#include "app/CheckRun.h"
#include "app/CourseWindows.h"
#include "app/DescriptionCheck.h"
#include "app/PageCheck.h"
#include "app/Player.h"
#include "app/QuestionCheck.h"
#include "engine/EngineContext.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"

namespace lectern {
namespace {

// The check opens dialogs itself, from the actions that name them, and
// nothing of the desktop is asked for.
void MakeQuiet(EngineContext& context)
{
    LeaveOutTheDesktop(context);
    context.AddVerb("form_show", [](DescriptionEngine&, const VerbCall&) { return VerbResult::Continue; });
}

void CheckDescriptions(CheckRun& run)
{
    // The queue is asked anew each turn, so a description added while another is checked is still
    // reached.
    while (const auto description = run.NextDescription())
        CheckDescription(run, *description);
}

}  // namespace

CheckReport CheckCourse(EngineContext& context)
{
    MakeQuiet(context);
    CheckRun run(context);
    // Declared after run because it writes into run's report: destruction goes in reverse, so the
    // sink is gone before the report.
    CheckSink sink(run.Report(), [](const std::string&) { return SourcePlace{"interface.dat", 0}; });
    ScopedMessageSink scoped(sink);
    OpenPack(ProgramFilePath("interface.dat"));

    for (const std::string& file : SystemDescriptionFiles()) {
        const CourseWindow* window = FindCourseWindow(file);
        // A window built at the start is queued even when the pack lacks its file. The others need
        // the file to exist.
        if ((window != nullptr && window->builtAtStart) || PackFileExists(file))
            run.AddDescription(file, {});
    }
    // The windows first: the actions of the tests' pages name their controls.
    CheckDescriptions(run);
    CheckTests(run);
    // Descriptions are emptied before each page. The loop ends, since CheckRun queues each name
    // once.
    for (;;) {
        CheckDescriptions(run);
        const auto page = run.NextPage();
        if (!page)
            break;
        CheckPage(run, *page);
    }
    ClosePack();
    return run.Report();
}

}  // namespace lectern
