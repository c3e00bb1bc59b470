/*
 * Checks one description by building its window and then reading its sections again.
 * CheckDescription keeps the window in the run and loads the description under a sink that turns
 * the engine's messages into problems at the place being built. SectionCheck then goes through the
 * sections by type, testing keys, masters, hot keys, menus, files and item lists, handing actions
 * to CheckAction and queuing pages for later. Last come the controls the player's own windows look
 * up and the rings of buttons; both need the built engine, so the load must come first.
 */
#include "app/DescriptionCheck.h"

#include "app/ActionCheck.h"
#include "app/CheckRun.h"
#include "app/CourseWindows.h"
#include "controls/ImageStrip.h"
#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "engine/EngineContext.h"
#include "engine/EngineUtilities.h"
#include "engine/HotKeyTable.h"
#include "engine/Menus.h"
#include "resources/IniDocument.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <algorithm>

namespace lectern {
namespace {

// window_ must stay declared before engine_: the engine is built on it, and members are destroyed
// in reverse order, so the engine goes first.
class CheckedWindow final : public BuiltWindow {
public:
    CheckedWindow(const std::string& file, const EngineContext& context) : engine_(window_, file, context)
    {
        engine_.SetSavesOnFree(false);
    }
    DescriptionEngine& Engine() override { return engine_; }

private:
    DialogWindow window_{nullptr};
    DescriptionEngine engine_;
};

// Keys whose files are read only when they are shown (or, for skins, that
// are left out without a word when they are missing).
struct FileKey {
    std::string_view type;
    std::string_view key;
    int field;  // the "*"-field that names the file; 0: the whole value
    bool onDisk;  // read from the disk only, never from the archive
};
// A key that names two files has a row for each: with next_gif "a.gif*b.gif" the first row tests
// a.gif and the second b.gif. Types and keys are in lower case, as Check compares them with a
// lowercased type.
constexpr FileKey kFileKeys[] = {
    {"form", "skin", 1, false},         {"form", "splash", 1, true},         {"form", "ico", 0, true},
    {"button", "skin", 2, false},       {"combo_box", "skin", 2, false},     {"list_img", "next_gif", 1, false},
    {"list_img", "next_gif", 2, false}, {"list_img", "prev_gif", 1, false}, {"list_img", "prev_gif", 2, false},
};

// Files of items whose value a click puts into the control's action: the
// text after the separator (a tree's line after its indent).
struct ItemFile {
    std::string_view type;
    std::string_view separator;
};
constexpr ItemFile kItemFiles[] = {{"tree", ";"}, {"tree_ex", ";"}, {"list_box", "#;#"}, {"combo_box", ";"}};

// The keys that a section of the type takes; empty for sections of any keys.
std::vector<std::string_view> KeysOf(const EngineContext& context, const std::string& type)
{
    std::vector<std::string_view> keys;
    if (type == "form") {
        keys = DescribedWindow::KeyNames();
    } else if (type == "pop_menu") {
        keys = MenuKeyNames();
    } else if (const ControlType* row = context.FindControlType(type); row != nullptr && row->keyNames != nullptr) {
        keys = CommonKeyNames();
        const std::vector<std::string_view> own = row->keyNames();
        keys.insert(keys.end(), own.begin(), own.end());
    } else {
        // An empty list means "do not judge": CheckKeys then reports nothing, both for an
        // unregistered type and for one that gives no key names.
        return keys;
    }
    keys.insert(keys.end(), {"type", "master"});
    return keys;
}

// Made for one description and called for each of its sections. It holds the document by
// reference, so the engine that owns it must outlive this object.
class SectionCheck {
public:
    SectionCheck(CheckRun& run, const IniDocument& document, std::string file)
        : run_(run), document_(document), file_(std::move(file))
    {
    }

    void Check(const std::string& section)
    {
        const std::string type = LowerCase(document_.ReadString(section, "type"));
        if (type == "none")
            return;
        // Before CheckKeys, because the keys of a hot key section are free names and no list of
        // known ones applies.
        if (type == "hot_key") {
            CheckHotKeys(section);
            return;
        }
        CheckKeys(section, type);
        if (type == "pop_menu") {
            CheckMenu(section);
            return;
        }
        // "form" is tested by name, apart from the registered control types. For an unknown type
        // nothing below can be judged.
        if (type != "form" && run_.Context().FindControlType(type) == nullptr)
            return;
        CheckMaster(section);
        for (const char* key : {"action", "but_help"}) {
            if (type == "form" || std::string_view(key) == "action")
                CheckAction(run_, document_.ReadString(section, key), file_, At(section, key));
        }
        for (const FileKey& entry : kFileKeys) {
            if (entry.type == type)
                CheckFileKey(section, entry);
        }
        for (const ItemFile& items : kItemFiles) {
            if (items.type == type)
                CheckItems(section, items.separator);
        }
        if (type == "list_img")
            CheckStrip(section);
        if (type == "html") {
            // A page is queued, not checked here: its actions may name controls of windows that
            // are not built yet.
            if (const std::string page = document_.ReadString(section, "load"); !page.empty() && PackFileExists(page))
                run_.AddPage(page, file_, At(section, "load"));
        }
    }

private:
    SourcePlace At(const std::string& section, std::string_view key) const
    {
        return {file_, document_.KeyLine(section, key)};
    }

    void CheckKeys(const std::string& section, const std::string& type)
    {
        const std::vector<std::string_view> known = KeysOf(run_.Context(), type);
        if (known.empty())
            return;
        for (const std::string& key : document_.ReadSection(section)) {
            // Compared in lower case but reported as the author wrote it.
            if (!key.empty() && std::find(known.begin(), known.end(), LowerCase(key)) == known.end())
                run_.Report().Add(At(section, key), "unknown key \"" + key + "\" of the type " + type + ": it is ignored");
        }
    }

    // A control whose master holds no controls is never built.
    void CheckMaster(const std::string& section)
    {
        const std::string master = document_.ReadString(section, "master");
        if (master.empty() || !document_.SectionExists(master))
            return;
        const std::string type = LowerCase(document_.ReadString(master, "type"));
        const ControlType* row = run_.Context().FindControlType(type);
        // A form may be a master although it is tested apart from the control types; a master of
        // unknown type is not judged here.
        if (type == "form" || row == nullptr || row->holdsChildren)
            return;
        run_.Report().Add(At(section, "master"), "the master " + master + " is a " + type
                                                      + ", which holds no controls: " + section + " is not built");
    }

    void CheckShortcut(std::string_view text, const SourcePlace& place)
    {
        // TextToShortCut gives 0 for a text it cannot read. An empty text is no problem: in a
        // menu's list it is an item without a shortcut.
        if (!text.empty() && TextToShortCut(text) == 0)
            run_.Report().Add(place, "unknown key \"" + std::string(text) + "\": the hot key never fires");
    }

    void CheckHotKeys(const std::string& section)
    {
        for (const std::string& key : document_.ReadSection(section)) {
            if (key.empty() || SameText(key, "type") || SameText(key, "master"))
                continue;
            std::string action = document_.ReadString(section, key);
            // Cuts the shortcut off the front and leaves the rest in action: "Ctrl+P*print" gives
            // "Ctrl+P" and "print". It must come before CheckAction, which would otherwise get the
            // shortcut as well.
            const std::string shortcut = CutToken(action, "*");
            CheckShortcut(shortcut, At(section, key));
            CheckAction(run_, action, file_, At(section, key));
        }
    }

    void CheckMenu(const std::string& section)
    {
        CheckAction(run_, document_.ReadString(section, "glob_action"), file_, At(section, "glob_action"));
        for (const MenuItemKeys& lists : kMenuItemKeys) {
            std::string actions = document_.ReadString(section, lists.actions);
            // CutToken shortens the list at each pass, which ends the loop. The entries share one
            // key, so their problems are told at the same line.
            while (!actions.empty())
                CheckAction(run_, CutToken(actions, ";"), file_, At(section, lists.actions));
            std::string shortcuts = document_.ReadString(section, lists.shortcuts);
            while (!shortcuts.empty())
                CheckShortcut(CutToken(shortcuts, ";"), At(section, lists.shortcuts));
        }
    }

    void CheckFileKey(const std::string& section, const FileKey& entry)
    {
        const std::string value = document_.ReadString(section, entry.key);
        const std::string file = entry.field == 0 ? value : NthField(value, entry.field);
        if (file.empty())
            return;
        // For an onDisk key a copy in the archive does not count, since the player would not find
        // it there.
        const bool found = entry.onDisk ? FileExists(ProgramFilePath(file)) : PackFileExists(file);
        if (!found)
            run_.Report().Add(At(section, entry.key), "Не найден файл "_cp + file);
    }

    // The lines of a control's file, each with its line number; none when
    // the file is missing (building has said so).
    std::vector<std::string> ItemLines(const std::string& file) const
    {
        if (file.empty() || !PackFileExists(file))
            return {};
        return SplitLines(ResourceFile(file).Text());
    }

    void CheckItems(const std::string& section, std::string_view separator)
    {
        const AddedArgument added = AddedArgumentOf(document_.ReadString(section, "action"), file_);
        const std::string file = document_.ReadString(section, "load");
        const std::vector<std::string> lines = ItemLines(file);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::size_t cut = lines[n].find(separator);
            if (cut != std::string::npos)
                CheckAddedArgument(run_, added, lines[n].substr(cut + separator.size()), file_,
                                   {file, static_cast<int>(n + 1)});
        }
    }

    void CheckStrip(const std::string& section)
    {
        const AddedArgument added = AddedArgumentOf(document_.ReadString(section, "action"), file_);
        const std::string file = document_.ReadString(section, "load");
        const std::vector<std::string> lines = ItemLines(file);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            // Blank lines are skipped inside the loop, not removed before it, so that n + 1 stays
            // the line number in the file.
            if (Trim(lines[n]).empty())
                continue;
            const StripItem item = ParseStripItem(lines[n]);
            const SourcePlace place{file, static_cast<int>(n + 1)};
            if (!item.thumbnail.empty() && !PackFileExists(item.thumbnail))
                run_.Report().Add(place, "Не найден файл "_cp + item.thumbnail);
            CheckAddedArgument(run_, added, item.name, file_, place);
        }
    }

    CheckRun& run_;
    const IniDocument& document_;
    std::string file_;
};

void CheckRequiredControls(CheckRun& run, DescriptionEngine& engine, const std::string& file)
{
    const CourseWindow* window = FindCourseWindow(file);
    // A description without sections has been reported as such.
    if (window == nullptr || engine.Document().Empty())
        return;
    // A missing control is the window's want, told at its form section.
    const IniDocument& document = engine.Document();
    SourcePlace place{file, 0};
    for (const std::string& section : document.ReadSections()) {
        if (SameText(document.ReadString(section, "type"), "form")) {
            place.line = document.SectionLine(section);
            break;
        }
    }
    // Misses are reported by hand below, at the form's line, so quiet has to live through the
    // whole loop.
    QuietLookups quiet(engine);
    for (const RequiredControl& control : window->controls) {
        const bool found = control.typeWord.empty()       ? engine.GetControl(control.name) != nullptr
                           : control.typeWord == "pop_menu" ? engine.GetMenu(control.name) != nullptr
                                                            : engine.GetComponent(control.name, control.typeWord) != nullptr;
        if (!found)
            run.Report().Add(place, (control.typeWord.empty() ? "GetControl. Не найден контрол: "_cp
                                                                  : "GetComponent. Не найден контрол: "_cp)
                                            + std::string(control.name));
    }
}

}  // namespace

void CheckDescription(CheckRun& run, const PendingDescription& description)
{
    const std::string& file = description.file;
    if (!PackFileExists(file)) {
        // The problem belongs to the place that named the file; a description of the player's own
        // has none and is told under its own name. Returning here also leaves it out of the count
        // of descriptions.
        run.Report().Add(description.from.file.empty() ? SourcePlace{file, 0} : description.from,
                         "Не найден файл "_cp + file);
        return;
    }
    auto window = std::make_unique<CheckedWindow>(file, run.Context());
    // Taken before the move below, which empties window; the object itself stays where it is, so
    // the reference remains valid.
    DescriptionEngine& engine = window->Engine();
    // Kept from the start, so that the actions of the window find its controls.
    run.Keep(file, std::move(window));
    {
        // The place is worked out when a message comes, from what the engine is building at that
        // moment: the key's line, the section's line when no key is set, or 0 outside a section.
        CheckSink sink(run.Report(), [&engine, &file](const std::string&) {
            const DescriptionEngine::BuildPlace& at = engine.Building();
            const IniDocument& document = engine.Document();
            const int line = at.section.empty() ? 0
                             : at.key.empty()   ? document.SectionLine(at.section)
                                                : document.KeyLine(at.section, at.key);
            return SourcePlace{file, line};
        });
        ScopedMessageSink scoped(sink);
        // Fills the document that the steps below read, with the sink already in place to catch
        // what building reports.
        engine.LoadDescription();
        ++run.Report().descriptions;
        SectionCheck sections(run, engine.Document(), file);
        for (const std::string& section : engine.Document().ReadSections())
            sections.Check(section);
        CheckRequiredControls(run, engine, file);
        CheckClickRings(run, engine, file);
    }
}

}  // namespace lectern
