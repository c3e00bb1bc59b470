/*
 * Checks the action texts of a course's windows without running them, and puts what it finds into
 * the report of the CheckRun. CheckAction splits an action into commands, settles whether the
 * engine or the window takes each verb, and hands the arguments to CheckArgument by the forms in
 * the verb guide. Descriptions and pages named there go back to the CheckRun. AddedArgumentOf
 * finds the place of a value that is put into an action later, and CheckAddedArgument checks a
 * value for that place. CheckClickRings needs the engine of a built window, as it follows buttons
 * that click each other.
 */
#include "app/ActionCheck.h"

#include "app/CheckRun.h"
#include "app/CourseWindows.h"
#include "app/VerbGuide.h"
#include "engine/CommandList.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineContext.h"
#include "resources/IniDocument.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <algorithm>
#include <map>
#include <set>

namespace lectern {
namespace {

// Pages that a verb opens in a window of their own.
std::string_view PageWindow(std::string_view verb, std::string_view description)
{
    return verb == "read" ? std::string_view("struct_read.txt") : description;
}

// The print preview is built from a description of its own; these verbs
// open it (the main window's "print" among them, the preview's own not).
constexpr std::string_view kPrintPreview = "struct_print.txt";

bool OpensPrintPreview(std::string_view verb, bool engineVerb, std::string_view description)
{
    // An engine verb counts in every window, so the description matters only for the window's own
    // "print".
    if (engineVerb)
        return verb == "html_preview" || verb == "grid_print" || verb == "img_print";
    return verb == "print" && SameText(description, "struct_main.txt");
}

// Values the player fills in when the action runs: a file the pupil picks,
// the value of the control, the file of a question's link pattern.
bool FilledInLater(std::string_view value)
{
    // "open_file" must begin the value, in any case of letters; the other two marks may stand
    // anywhere in it, so "unit%s.htm" is not looked for as a file.
    return LowerCase(value).starts_with("open_file") || value.find("insert") != std::string_view::npos
        || value.find("%s") != std::string_view::npos;
}

bool HasControl(DescriptionEngine& engine, std::string_view form, std::string_view name)
{
    // Held for the whole function, because a name that is not found is an ordinary answer here.
    QuietLookups quiet(engine);
    if (form == "control")
        return engine.GetControl(name) != nullptr;
    if (form == "menu")
        return engine.GetMenu(name) != nullptr;
    // Tries the type words from left to right: "button/sp_button" asks for a button, then for an
    // sp_button. At the last word slash is npos, so substr takes all that is left and rest becomes
    // empty, which ends the loop.
    std::string_view rest = form;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        if (engine.GetComponent(name, rest.substr(0, slash)) != nullptr)
            return true;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return false;
}

// Forms that name a control or menu: "control", "menu", or type words
// ("button/sp_button" names either).
bool NamesControl(const EngineContext& context, std::string_view form)
{
    if (form == "control" || form == "menu")
        return true;
    // Every word has to be a known control type; a single unknown one makes the whole form
    // something else, and CheckArgument then leaves the value unchecked.
    std::string_view rest = form;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        if (context.FindControlType(rest.substr(0, slash)) == nullptr)
            return false;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // An empty form never enters the loop and must not pass as a control.
    return !form.empty();
}

// Checks one argument by the form its verb expects. Empty values and those filled in later are
// passed over, and a form that fits no branch is accepted without a report.
void CheckArgument(CheckRun& run, std::string_view verb, std::string_view form, const std::string& value,
                   std::string_view description, const SourcePlace& place)
{
    if (value.empty() || FilledInLater(value))
        return;
    CheckReport& report = run.Report();
    if (form == "description") {
        run.AddDescription(value, place);
    } else if (form == "page") {
        // The part from "#" on is a place within the page: for "unit1.htm#top" the file looked for
        // is "unit1.htm". The page is added to the run only when both it and its window exist, and
        // a missing page is reported before a missing window.
        const std::string file = TextBefore(value, "#");
        const std::string_view window = PageWindow(verb, description);
        if (!PackFileExists(file))
            report.Add(place, "Не найден файл (HtmlView): "_cp + file);
        else if (!PackFileExists(window))
            report.Add(place, "Не найден файл "_cp + std::string(window));
        else
            run.AddPage(file, window, place);
    } else if (form == "file") {
        if (!PackFileExists(value))
            report.Add(place, "Не найден файл "_cp + value);
    } else if (NamesControl(run.Context(), form)) {
        DescriptionEngine* engine = run.EngineOf(description);
        // Without an engine for the description the control cannot be looked up, so nothing is
        // reported.
        if (engine != nullptr && !HasControl(*engine, form, value))
            report.Add(place, (form == "control" ? "GetControl. Не найден контрол: "_cp
                                                 : "GetComponent. Не найден контрол: "_cp)
                                  + value);
    }
}

// Whether the window built from description takes the verb from its engine;
// nullopt when the check cannot know (a window this player does not build).
std::optional<bool> WindowTakes(std::string_view description, std::string_view verb)
{
    // A window in the table answers by its own verb list. Any other gives nullopt if it is among
    // the system files and false if not, so in a course's own window a verb unknown to the engine
    // is reported.
    if (const CourseWindow* window = FindCourseWindow(description))
        return std::find(window->verbs.begin(), window->verbs.end(), verb) != window->verbs.end();
    const auto& system = SystemDescriptionFiles();
    const bool builtByPlayer = std::any_of(system.begin(), system.end(),
                                           [&](const std::string& file) { return SameText(file, description); });
    return builtByPlayer ? std::nullopt : std::optional<bool>(false);
}

// The verbs that click a button of a type, and run its action at once.
struct ClickVerb {
    std::string_view verb;
    std::string_view typeWord;
};
// The table serves twice: CheckClickRings picks the buttons by type word, and ClickedBy matches
// the verbs. A further click verb needs a row here to be followed.
constexpr ClickVerb kClickVerbs[] = {{"click_but", "button"}, {"click_spbut", "sp_button"}};

using ClickGraph = std::map<DescribedControl*, std::vector<DescribedControl*>>;

// The buttons that a click on the button clicks in turn, as far as its action
// runs: a verb of the window itself ends it, and so does closing the program.
std::vector<DescribedControl*> ClickedBy(CheckRun& run, DescriptionEngine& engine, DescribedControl& button)
{
    ActionRecord record;
    if (!button.BuildClickAction(record))
        return {};
    std::vector<DescribedControl*> clicked;
    QuietLookups quiet(engine);
    const CommandList commands(record.action);
    for (const ActionCommand& command : commands.Commands()) {
        // Only form_close without arguments ends the walk; with an argument the commands after it
        // still count.
        const bool endsTheProgram = command.verb == "form_close" && command.arguments.empty();
        // Leaving the loop keeps the clicks gathered so far, since those commands run before this
        // one.
        if (run.Context().FindVerb(command.verb) == nullptr || endsTheProgram)
            break;
        for (const ClickVerb& click : kClickVerbs) {
            if (command.verb != click.verb || command.arguments.empty())
                continue;
            // A name that no button of this type bears adds nothing to the graph; here it is not
            // reported.
            if (DescribedControl* target = engine.GetComponent(command.arguments[0], click.typeWord))
                clicked.push_back(target);
        }
    }
    return clicked;
}

// Every button that a click on from leads to, through the clicks of the
// buttons it clicks.
std::set<DescribedControl*> Reached(const ClickGraph& graph, DescribedControl* from)
{
    // The start is not put in beforehand, so it is in the result only if some path leads back to
    // it. If a clicks b and b clicks a, both reach {a, b}; a button c that clicks a reaches the
    // same two but not itself, so it is on no ring.
    std::set<DescribedControl*> reached;
    // at() throws for a button without an entry, so from must be a key of the graph.
    std::vector<DescribedControl*> work = graph.at(from);
    while (!work.empty()) {
        DescribedControl* next = work.back();
        work.pop_back();
        // A button met before is not followed again; without this the walk around a ring would not
        // end.
        if (!reached.insert(next).second)
            continue;
        // Buttons that click nothing have no entry, and the path stops there.
        if (const auto it = graph.find(next); it != graph.end())
            work.insert(work.end(), it->second.begin(), it->second.end());
    }
    return reached;
}

}  // namespace

// Reports each ring of buttons that click one another once, at the button of the ring that comes
// first in the file. A button that merely leads into a ring is not reported.
void CheckClickRings(CheckRun& run, DescriptionEngine& engine, std::string_view description)
{
    ClickGraph graph;
    std::vector<DescribedControl*> clicking;  // in the order of the file
    for (DescribedControl* control : engine.AllControls()) {
        const bool button = std::any_of(std::begin(kClickVerbs), std::end(kClickVerbs),
                                        [&](const ClickVerb& click) {
                                            const auto& registry = engine.Registry(click.typeWord);
                                            return std::ranges::find(registry, control) != registry.end();
                                        });
        if (!button)
            continue;
        std::vector<DescribedControl*> clicked = ClickedBy(run, engine, *control);
        if (clicked.empty())
            continue;
        // Only buttons with at least one target get an entry, and the same ones go into clicking,
        // which keeps to Reached's need for a key.
        graph[control] = std::move(clicked);
        clicking.push_back(control);
    }
    // Filled for all buttons before any report, because the test for a shared ring looks from both
    // sides.
    std::map<DescribedControl*, std::set<DescribedControl*>> reached;
    for (DescribedControl* button : clicking)
        reached[button] = Reached(graph, button);
    // One button for each ring reported. With a and b clicking each other, a is told first; b then
    // reaches a and is reached from it, so b is skipped. A button that clicks only itself makes a
    // ring of its own.
    std::vector<DescribedControl*> told;
    for (DescribedControl* button : clicking) {
        const std::set<DescribedControl*>& mine = reached[button];
        // On a ring told already: both reach each other.
        if (!mine.contains(button) || std::any_of(told.begin(), told.end(), [&](DescribedControl* ring) {
                return mine.contains(ring) && reached[ring].contains(button);
            }))
            continue;
        told.push_back(button);
        ActionRecord record;
        // The result needs no test: ClickedBy has already built this button's action, or it would
        // not be in clicking.
        button->BuildClickAction(record);
        const SourcePlace place{std::string(description),
                                engine.Document().KeyLine(button->Name(), "action")};
        run.Report().Add(place, RunawayActionMessage(record.action));
    }
}

// Goes through the commands in the order they run and stops where the window would stop. Faults in
// one command do not keep the next from being checked.
void CheckAction(CheckRun& run, std::string_view action, std::string_view description, const SourcePlace& place)
{
    const CommandList commands(action);
    for (int i = 0; i < commands.Count(); ++i) {
        const ActionCommand& command = commands.Command(i);
        const bool engineVerb = run.Context().FindVerb(command.verb) != nullptr;
        // For an engine verb the window is not asked; false merely keeps the value from being
        // empty.
        const std::optional<bool> windowVerb = engineVerb ? false : WindowTakes(description, command.verb);
        // If it is unknown whether the window takes the verb, it is also unknown whether the
        // action ends here, so the rest is left unchecked.
        if (!windowVerb)
            return;
        if (!engineVerb && !*windowVerb) {
            run.Report().Add(place, "unknown verb \"" + command.verb + "\"");
            continue;
        }
        if (OpensPrintPreview(command.verb, engineVerb, description) && !PackFileExists(kPrintPreview))
            run.Report().Add(place, "Не найден файл "_cp + std::string(kPrintPreview));
        if (const VerbGuideRow* row = FindVerbGuide(description, command.verb)) {
            const std::vector<std::string_view> forms = ArgumentForms(*row);
            // Forms and arguments are paired by position up to the shorter of the two; surplus
            // arguments and absent ones are not reported.
            for (std::size_t n = 0; n < forms.size() && n < command.arguments.size(); ++n)
                CheckArgument(run, command.verb, forms[n], command.arguments[n], description, place);
        }
        if (!engineVerb) {
            // If the second of three commands is the window's own, i is 1 and 2 < 3, so one
            // message is added and the third is never checked.
            if (i + 1 < commands.Count())
                run.Report().Add(place, "the commands after \"" + command.verb
                                            + "\" are not run: the window's own verbs end an action");
            return;
        }
    }
}

// Finds the verb and the argument position that a value takes when it is put into the action. The
// first argument containing "insert" marks the place; without one the value goes after the last
// command's arguments. "html_load*html*insert" and "html_load*html" thus both give index 1. An
// action without commands gives an empty result.
AddedArgument AddedArgumentOf(std::string_view action, std::string_view description)
{
    const CommandList commands(action);
    for (const ActionCommand& command : commands.Commands()) {
        for (std::size_t n = 0; n < command.arguments.size(); ++n) {
            if (command.arguments[n].find("insert") != std::string::npos)
                return {FindVerbGuide(description, command.verb), n};
        }
    }
    if (commands.Count() == 0)
        return {};
    const ActionCommand& last = commands.Command(commands.Count() - 1);
    return {FindVerbGuide(description, last.verb), last.arguments.size()};
}

void CheckAddedArgument(CheckRun& run, const AddedArgument& added, std::string_view value,
                        std::string_view description, const SourcePlace& place)
{
    // There is no row if the action had no commands or the guide does not know the verb, so there
    // are no forms to check against.
    if (added.row == nullptr)
        return;
    const std::vector<std::string_view> forms = ArgumentForms(*added.row);
    // A value added behind the last form of the verb has nothing to be checked by.
    if (added.index < forms.size())
        CheckArgument(run, added.row->verb, forms[added.index], std::string(value), description, place);
}

}  // namespace lectern
