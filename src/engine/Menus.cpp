/*
 * Builds pop-up menus from description sections, refills history menus, and keeps a list of
 * favourites in step with the menus that show it. BuildMenu applies a section's settings first and
 * then adds the fixed and tail items, whose counts mark where favourites go between them. Items
 * are hooked here so that choosing one sends its action through the engine. The favourites are
 * held newest first and stored under numbered registry names; at least one menu must have
 * registered for them before they can be added, read or saved.
 */
#include "engine/Menus.h"

#include "engine/DescribedControl.h"
#include "engine/DescribedMenu.h"
#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineUtilities.h"
#include "resources/IniDocument.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include "platform/MessageSink.h"

namespace lectern {
namespace {

// Takes its text by value because cutting consumes it. Empty pieces inside the list are kept,
// since captions, actions and keys are matched by position; a trailing ";" adds no item.
std::vector<std::string> SplitList(std::string text)
{
    std::vector<std::string> items;
    while (!text.empty())
        items.push_back(CutToken(text, ";"));
    return items;
}

// A chosen item dispatches its action as written; the menu it stands in is
// the sender.
void HookItem(DescriptionEngine& engine, MenuItem& item)
{
    // The engine is the connection's context object, so Qt drops the connection when either the
    // engine or the item is destroyed, and the captured references are not used after that. The
    // action is read when the item is chosen, not when it is hooked.
    QObject::connect(&item, &QAction::triggered, &engine, [&engine, &item] {
        ActionRecord record;
        record.action = item.Action();
        record.sender = qobject_cast<QWidget*>(item.parent());
        engine.DoAction(record);
    });
}

// Appends the items of one caption/action/key triple of lists; yields how many.
int AddItems(DescriptionEngine& engine, DescribedMenu& menu, const std::string& section, const MenuItemKeys& lists)
{
    const IniDocument& document = engine.Document();
    const auto captions = SplitList(document.ReadString(section, lists.captions));
    const auto actions = SplitList(document.ReadString(section, lists.actions));
    const auto keys = SplitList(document.ReadString(section, lists.shortcuts));
    DescribedWindow& window = engine.Window();
    // The captions set the number of items; missing or empty actions fall back to the menu's
    // global action. Captions "A;B;C" with actions "x;;z" give B the global action, and surplus
    // actions or keys are ignored.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        std::string action = i < actions.size() ? actions[i] : std::string();
        const std::string key = i < keys.size() ? keys[i] : std::string();
        if (action.empty())
            action = menu.globalAction;
        HookItem(engine, menu.AddItem(captions[i], action, key));
        // The key and action are joined in the form AddHotKey splits again, and bound to the page
        // that is current while the menu is being built.
        if (!key.empty())
            window.HotKeys().AddHotKey(key + "*" + action, window.CurrentPageIndex());
    }
    return static_cast<int>(captions.size());
}

// The member pointer selects which history flag to set. A menu can collect several flags but has
// one target, so the last history key applied decides it.
void SetHistory(DescribedMenu& menu, const std::string& target, bool MenuHistory::*kind)
{
    menu.history.target = target;
    menu.history.*kind = true;
}

// The settings of a menu section; captions, actions and keys are read apart.
const KeyTable<DescribedMenu>& MenuKeys()
{
    static const KeyTable<DescribedMenu> keys = {
        {"glob_action", [](DescribedMenu& m, const std::string& v, DescriptionEngine&) { m.globalAction = v; }},
        {"check", [](DescribedMenu& m, const std::string& v, DescriptionEngine&) { m.checkedIndex = TextToInt(v); }},
        // The window manager owns the frame's window menu on this desktop; the
        // menu stays an ordinary pop-up menu.
        {"menu_system", [](DescribedMenu&, const std::string&, DescriptionEngine&) {}},
        {"length", [](DescribedMenu& m, const std::string& v, DescriptionEngine&) {
             // Clamped before the cast, as a negative number would otherwise become a huge length.
             m.captionLength = static_cast<std::size_t>(std::max(0, TextToInt(v)));
         }},
        {"favorite", [](DescribedMenu& m, const std::string& v, DescriptionEngine& engine) {
             if (TextToBool(v, false))
                 engine.Favorites().AddMenu(m.Name());
         }},
        {"history_back", [](DescribedMenu& m, const std::string& v, DescriptionEngine&) {
             SetHistory(m, v, &MenuHistory::back);
         }},
        {"history_prev", [](DescribedMenu& m, const std::string& v, DescriptionEngine&) {
             SetHistory(m, v, &MenuHistory::forward);
         }},
        {"history_full", [](DescribedMenu& m, const std::string& v, DescriptionEngine&) {
             SetHistory(m, v, &MenuHistory::full);
         }},
    };
    return keys;
}

}  // namespace

// Joins the settings table with the item list keys, which that table does not hold, so a new
// setting added to the table is included by itself.
std::vector<std::string_view> MenuKeyNames()
{
    std::vector<std::string_view> names = KeyNamesOf(MenuKeys());
    for (const MenuItemKeys& lists : kMenuItemKeys)
        names.insert(names.end(), {lists.captions, lists.actions, lists.shortcuts});
    return SortedNames(std::move(names));
}

// An empty section leaves the menu untouched without a message. Otherwise it needs a glob_action,
// or both a caption and an action list, before anything is applied.
void BuildMenu(DescriptionEngine& engine, DescribedMenu& menu, const std::string& section)
{
    const IniDocument& document = engine.Document();
    const std::vector<std::string> keys = document.ReadSection(section);
    if (keys.empty())
        return;
    if (document.ReadString(section, "glob_action").empty()
        && (document.ReadString(section, "caption").empty()
            || document.ReadString(section, "action").empty())) {
        Messages().Show(ToQString("Для меню "_cp + section + " надо указать все параметры:"_cp
                                  + "\r\nCaption, Action и можно Key"_cp),
                        MessageKind::Information);
        return;
    }
    for (const std::string& written : keys) {
        const std::string key = LowerCase(written);
        engine.SetBuildingKey(key);
        // Caught for each key, so one malformed value is reported and the remaining settings still
        // apply.
        try {
            ApplyKeyFrom(MenuKeys(), menu, key, document.ReadString(section, key), engine);
        } catch (const ConversionError& error) {
            engine.ShowError("BuildMenu. Меню "_cp + section + ", ключ "_cp + key + ": " + error.what());
        }
    }
    // Items come after all settings, because AddItems uses the global action as the default
    // wherever in the section it was written.
    engine.SetBuildingKey(kMenuItemKeys[0].captions);
    menu.fixedCount = AddItems(engine, menu, section, kMenuItemKeys[0]);
    menu.tailCount = AddItems(engine, menu, section, kMenuItemKeys[1]);
    // Marked last, since the item must exist by then; -1 means that none is checked.
    if (menu.checkedIndex != -1)
        menu.SetChecked(menu.checkedIndex);
}

void FillHistoryMenu(DescriptionEngine& engine, DescribedMenu& menu)
{
    if (!menu.history.Any())
        return;
    // Clearing first means that a target which can't be found leaves the menu empty instead of
    // showing old entries.
    menu.ClearItems();
    DescribedControl* target = nullptr;
    {
        QuietLookups quiet(engine);
        target = engine.GetComponent(menu.history.target, "html");
        if (target == nullptr)
            target = engine.GetComponent(menu.history.target, "tree");
    }
    if (target == nullptr || !target->FillHistoryMenu(menu, engine))
        return;
    // The target control fills in the items, and they get their handlers here.
    for (int i = 0; i < menu.ItemCount(); ++i)
        HookItem(engine, *menu.ItemAt(i));
}

// Puts a new entry at the front of the list and into the favourite menus. An entry already in the
// list is left where it is.
void FavoriteList::AddFavorite(const std::string& entry)
{
    if (menus_.empty()) {
        engine_.ShowError("AddFavorite. Укажите меню которое хранит избранное (favorite)"_cp);
        return;
    }
    if (FindInList(entries_, entry, 0, nullptr, false) >= 0)
        return;
    entries_.insert(entries_.begin(), entry);
    // At most kLimit entries stay: the 21st pushes out the oldest, which is at the back.
    if (entries_.size() > kLimit)
        entries_.pop_back();
    for (const std::string& name : menus_) {
        DescribedMenu* menu = engine_.GetMenu(name);
        // A menu name that finds nothing is skipped, but a refusal by AddToMenu ends the whole
        // round.
        if (menu != nullptr && !AddToMenu(*menu, entry))
            return;
    }
}

// Splits the entry at "=": "Page=doc.htm" gives the caption "Page" and the value "doc.htm". The
// value then goes into the global action as an argument or, if that is "nil", serves as the action
// itself.
bool FavoriteList::AddToMenu(DescribedMenu& menu, const std::string& entry)
{
    if (menu.globalAction.empty()) {
        engine_.ShowError(menu.Name() + ".AddFavorite. Пропишите в меню glob_action для работы избранного"_cp);
        return false;
    }
    std::string value = entry;
    const std::string caption = CutToken(value, "=");
    std::string action;
    if (!SameText(menu.globalAction, "nil")) {
        action = InsertArgument(menu.globalAction, value, true);
        // The same action under another caption replaces the old item, and its list entry goes
        // too, so the favourite moves to the top instead of appearing twice.
        if (menu.FindItemByAction(action) != nullptr) {
            menu.DeleteItemByAction(action);
            RemoveOlderWithValue(value);
        }
    } else {
        action = value;
        if (menu.FindItemByAction(action) != nullptr)
            return false;
    }
    // Inserting right behind the fixed items keeps the newest favourite first. The value stored as
    // data is what DelFavorite later deletes items by.
    MenuItem& item = menu.InsertItem(menu.fixedCount, caption, {}, action);
    item.SetData(value);
    HookItem(engine_, item);
    // With 3 fixed and 2 tail items the menu may hold 25. At 26 the item at 26 - 2 - 1 = 23 goes,
    // the last one before the tail and so the oldest favourite.
    if (menu.ItemCount() > menu.fixedCount + menu.tailCount + static_cast<int>(kLimit))
        menu.DeleteItem(menu.ItemCount() - menu.tailCount - 1);
    return true;
}

void FavoriteList::RemoveOlderWithValue(std::string_view value)
{
    // Starts at 1 because AddFavorite has just put the new entry, with this same value, at index
    // 0.
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        std::string entryValue = entries_[i];
        CutToken(entryValue, "=");
        if (SameText(entryValue, value)) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// The list decides: without a match there, the menus are not touched.
void FavoriteList::DelFavorite(std::string_view value)
{
    const int index = FindInList(entries_, value, 0, nullptr, false);
    if (index < 0)
        return;
    entries_.erase(entries_.begin() + index);
    for (const std::string& name : menus_) {
        if (DescribedMenu* menu = engine_.GetMenu(name))
            menu->DeleteItemByData(value);
    }
}

void FavoriteList::ReadFavorite()
{
    if (menus_.empty())
        return;
    if (engine_.RegistryPath().empty()) {
        engine_.ShowError("ReadFavorite. Укажите путь в реестре (reg_dat для form)"_cp);
        return;
    }
    // Counts down because AddFavorite inserts at the front: favorite_0 is read last and ends up
    // first, which restores the saved order. Gaps in the numbering are skipped. The menus fill
    // along the way, so they should be built before this runs.
    for (int n = static_cast<int>(kLimit); n >= 0; --n) {
        const std::string value = engine_.ReadReg("favorite_" + std::to_string(n));
        if (!value.empty())
            AddFavorite(value);
    }
}

void FavoriteList::SaveFavorites()
{
    if (menus_.empty())
        return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        engine_.WriteReg("favorite_" + std::to_string(i), entries_[i]);
    const std::string next = "favorite_" + std::to_string(entries_.size());
    // Clears leftovers of a longer list saved before: with 3 entries and favorite_3 present,
    // favorite_3 to favorite_19 are deleted. A full list has overwritten every number, so nothing
    // is left to remove.
    if (entries_.size() < kLimit && engine_.RegValueExists(next)) {
        for (std::size_t n = entries_.size(); n < kLimit; ++n)
            engine_.DeleteReg("favorite_" + std::to_string(n));
    }
}

}  // namespace lectern
