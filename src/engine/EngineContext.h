// What every engine of the process shares: the table of control types, the
// table of verbs, and the few services of the desktop that the engine calls
// (so that tests and the script mode can stand in for them).
#pragma once

#include "engine/EngineTypes.h"
#include "engine/EngineUtilities.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QWidget;

namespace lectern {

class DescribedControl;
class DescriptionEngine;
struct ActionCommand;

// One row of the control type table.
struct ControlType {
    // Builds the control inside parent, named name.
    std::function<DescribedControl*(DescriptionEngine& engine, QWidget& parent, const std::string& name)> make;
    // Panels, parent panels, scroll boxes and Flash controls hold children.
    bool holdsChildren = false;
    // Some controls connect their events only after their keys were read.
    bool connectAfterKeys = false;
    // The keys of the type besides the common ones, sorted.
    std::vector<std::string_view> (*keyNames)() = nullptr;
};

// One command as a verb handler sees it.
struct VerbCall {
    const ActionCommand& command;
    const std::string& argumentText;
    std::string first;   // argument 0, after the file-choice form
    std::string second;  // argument 1
    const ActionRecord& record;
};

enum class VerbResult { Continue, Stop };
using VerbHandler = std::function<VerbResult(DescriptionEngine& engine, const VerbCall& call)>;

struct ShellRequest {
    std::string file;
    std::string parameters;
    std::string verb;
    std::string folder;
};

// How deep actions run inside actions, counted for each event loop (a modal
// window's own loop starts afresh): a button that clicks itself or a dialog
// that opens itself would otherwise nest until the stack overflows.
struct ActionNesting {
    struct Level {
        int depth = 0;
        // The limit was reached: every action of this loop still running stops.
        bool stopping = false;
    };
    std::map<int, Level> levels;  // by event-loop level
};
inline constexpr int kMaxActionNesting = 32;

struct EngineContext {
    EngineContext();

    void AddControlType(std::string_view word, ControlType type);
    void AddVerb(std::string_view verb, VerbHandler handler);
    const ControlType* FindControlType(std::string_view lowerWord) const;
    const VerbHandler* FindVerb(std::string_view lowerVerb) const;
    // What the tables hold, sorted: for the authors' reference and the
    // course check.
    std::vector<std::string_view> ControlTypeWords() const;
    std::vector<std::string_view> VerbNames() const;

    FileChooser askOpenFileName;
    // Asks where to save a picture: the proposed file name and its default
    // extension; yields the chosen full path or empty when cancelled.
    std::function<std::string(const std::string& proposedName, const std::string& extension)> askSaveFileName;
    std::function<void(const ShellRequest&)> shellStart;
    // Hands a help file to the desktop, at a topic when one is given.
    std::function<void(const std::string& file, const std::string& topic)> showHelp;
    // Makes a picture file the desktop wallpaper, not tiled.
    std::function<void(const std::string& picture)> setWallpaper;
    // The print preview of a view's document, owned by a window, and the
    // printing of the document through the print dialog; the printing
    // layer provides both (none: nothing is printed).
    std::function<void(QWidget& owner, QWidget& view)> previewPrint;
    std::function<void(QWidget& view)> printWithDialog;
    // Ends the program after the current event.
    std::function<void()> quit;
    // Windows are built but never shown (checking a course).
    bool headless = false;
    // The course is only checked: sounds and videos are looked for, never
    // played.
    bool checkOnly = false;
    // The dispatcher's own bookkeeping; changes while the context is shared.
    mutable ActionNesting actionNesting;

private:
    std::unordered_map<std::string, ControlType> controlTypes_;
    std::unordered_map<std::string, VerbHandler> verbs_;
};

}  // namespace lectern
