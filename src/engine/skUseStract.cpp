/*
 * Builds a window's objects from a description file, then runs their actions and keeps their
 * layout. LoadStruct reads the file and works through its sections in passes: forms, popup menus,
 * then the tree of controls, where BuildEntry and BuildChildren call each other down the "master"
 * links. MakeObject creates each object and SetProperty applies its keys. Finished controls go
 * into all_ and into a list per type, which lookups, resize passes and the destructor share.
 * Clicks and keys become action records, which DoAction splits into commands for the verb handlers
 * or the callback.
 */
#include "engine/skUseStract.h"

#include "engine/skCommand.h"
#include "engine/skForm.h"
#include "engine/skLayout.h"
#include "engine/skMenus.h"
#include "engine/skPopMenu.h"
#include "engine/skSplash.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"
#include "resources/uCodec.h"
#include "resources/uIniFiles.h"
#include "resources/uUtils.h"

#include <QApplication>

#include <algorithm>
#include <unordered_set>

namespace lectern {
namespace {

const std::vector<TSkControl*>& NoControls()
{
    // One lasting empty list lets Registry return a reference for a type that has no controls.
    static const std::vector<TSkControl*> none;
    return none;
}

// Control names compare without regard to Latin letter case.
bool SameName(std::string_view a, std::string_view b)
{
    return SameText(a, b);
}

}  // namespace

TSkStract::TSkStract(TSkForm& window, std::string fileName, const TEngineContext& context)
    : window_(window),
      fileName_(std::move(fileName)),
      context_(context),
      favorites_(std::make_unique<TSkFavorites>(*this))
{
    window_.SetEngine(this);
    window_.SetDescriptionFile(fileName_);
}

TSkStract::~TSkStract()
{
    document_.reset();
    // The position is stored before the window is hidden and its controls are deleted.
    if (savesOnFree_ && keepPosition_)
        SavePos();
    window_.hide();
    // From here the destroyed handlers set in MakeObject return at once; otherwise they would
    // erase from all_ while the loop below walks it.
    destroying_ = true;
    // Children were built after their containers, so they go first.
    for (auto it = all_.rbegin(); it != all_.rend(); ++it)
        delete &(*it)->Widget();
    for (TSkPopMenu* menu : menus_)
        delete menu;
    if (savesOnFree_)
        favorites_->SaveFavorites();
    // Another engine may have taken the window over; its link must stay.
    if (window_.Engine() == this)
        window_.SetEngine(nullptr);
}

const TPakIniFile& TSkStract::Document() const
{
    // Before LoadStruct, and once the destructor has dropped the document, lookups read this empty
    // one instead of a null pointer.
    static const TPakIniFile empty = TPakIniFile::FromText({});
    return document_ ? *document_ : empty;
}

std::string TSkStract::TypeOf(const std::string& name) const
{
    return LowerCase(Document().ReadString(name, "type"));
}

// The passes depend on their order: forms settle the pages and windowName_, menus exist before
// controls take their keys, and masters are checked only when the tree is done. A file without
// sections ends the load before the window action, the favourites or the stored position.
void TSkStract::LoadStruct()
{
    document_ = std::make_unique<TPakIniFile>(fileName_);
    const std::vector<std::string> sections = document_->ReadSections();
    if (sections.empty()) {
        Messages().Show(ToQString("Нету данных в "_cp + fileName_ + ". Это безусловно End..."_cp),
                        MessageKind::Information);
        return;
    }

    std::vector<TWorkEntry> work;
    work.reserve(sections.size());
    // Masters are kept in lower case, to match windowName_ and the lower-cased names that
    // BuildChildren looks up.
    for (const std::string& name : sections)
        work.push_back({name, LowerCase(document_->ReadString(name, "master")), false});

    for (TWorkEntry& entry : work) {
        if (TypeOf(entry.name) != "form")
            continue;
        entry.built = true;
        MakeObject(nullptr, entry.name, "form");
        // With several forms the last one's name stays, and the objects that name it as master go
        // to the top level.
        windowName_ = LowerCase(entry.name);
        const std::string colour = document_->ReadString(entry.name, "color");
        if (!colour.empty()) {
            try {
                const TColor value = TextToColor(colour);
                // Value 0 becomes an invalid QColor, which BuildEntry takes as no page colour.
                window_.SetPageColour(value == 0 ? QColor() : ToQColor(value));
            } catch (const ConversionError& error) {
                ShowError(entry.name + ": " + error.what());
            }
        }
        if (window_.Pages() == nullptr) {
            window_.EnsurePages().AddPage("p0");
        } else {
            TSkPageControl& pages = *window_.Pages();
            // The count is taken before the page is added: with p0 and p1 present the new page is
            // p2.
            pages.AddPage("p" + std::to_string(pages.PageCount()));
        }
    }
    if (window_.Pages() != nullptr)
        loadedPage_ = window_.Pages()->CurrentIndex();

    for (TWorkEntry& entry : work) {
        if (entry.built || TypeOf(entry.name) != "pop_menu")
            continue;
        entry.built = true;
        MakeObject(nullptr, entry.name, "pop_menu");
    }

    // Maps a master to the positions of its sections in work, so that finding children needs no
    // scan of the whole file.
    std::unordered_multimap<std::string, std::size_t> byMaster;
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (!work[i].built)
            byMaster.emplace(work[i].master, i);
    }
    TAlignHost* top = window_.Pages() != nullptr ? window_.Pages()->CurrentPage().ChildHost()
                                                 : HostOf(&window_);
    for (TWorkEntry& entry : work) {
        if (entry.built || !(entry.master.empty() || entry.master == windowName_))
            continue;
        BuildEntry(top, entry, work, byMaster);
    }
    // A master that names no section at all is a slip of the author's; the
    // children of a section that could not be built, or that holds no
    // children, stay unbuilt without a word, as ever.
    std::unordered_set<std::string> names;
    for (const TWorkEntry& entry : work)
        names.insert(LowerCase(entry.name));
    std::string orphans;
    // Sections without a master were built above, so each one still unbuilt here names a master. A
    // button whose master is "pnl" is listed when no section is called "pnl".
    for (const TWorkEntry& entry : work) {
        if (entry.built || names.contains(entry.master) || TypeOf(entry.name) == "none")
            continue;
        if (!orphans.empty())
            orphans += ", ";
        orphans += entry.name;
    }
    if (!orphans.empty())
        ShowError("LoadStruct. Не найден контейнер (master) объектов: "_cp + orphans);

    // The action runs once the whole tree exists, so it can look up any control that was built.
    RunAction(window_.WindowAction());
    favorites_->ReadFavorite();
    if (splash_) {
        if (closeSplashAuto_)
            CloseSplash();
        else
            splash_->MoveToEnd();
    }
    if (keepPosition_)
        LoadPos();
    // Set last: while it is false, WindowResized and KeepBoundaries return at once and a
    // half-built window gets no layout pass.
    resizeConnected_ = true;
}

void TSkStract::BuildEntry(TAlignHost* parent, TWorkEntry& entry, std::vector<TWorkEntry>& work,
                           const std::unordered_multimap<std::string, std::size_t>& byMaster)
{
    // Marked before anything is made, so no section is built twice. Of two containers with the
    // same name, the one built first takes the children.
    entry.built = true;
    TSkControl* container = MakeObject(parent, entry.name, TypeOf(entry.name));
    // Colours the page only for objects placed straight on it, not for those inside a container.
    if (parent != nullptr && window_.Pages() != nullptr
        && parent == window_.Pages()->CurrentPage().ChildHost() && window_.PageColour().isValid()) {
        TSkPage& page = window_.Pages()->CurrentPage();
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, window_.PageColour());
        page.setPalette(palette);
        // Without this Qt would not paint a child widget's background from its palette.
        page.setAutoFillBackground(true);
    }
    if (container != nullptr)
        BuildChildren(*container, work, byMaster);
}

void TSkStract::BuildChildren(TSkControl& container, std::vector<TWorkEntry>& work,
                              const std::unordered_multimap<std::string, std::size_t>& byMaster)
{
    std::vector<std::size_t> children;
    const auto [first, last] = byMaster.equal_range(LowerCase(container.Name()));
    for (auto it = first; it != last; ++it)
        children.push_back(it->second);
    // The hash map gives no file order. Positions found as 7, 3, 5 are built as 3, 5, 7, the order
    // of the sections.
    std::sort(children.begin(), children.end());
    for (std::size_t index : children) {
        if (!work[index].built)
            BuildEntry(container.ChildHost(), work[index], work, byMaster);
    }
}

// Returns the control only when its type holds children. Null therefore does not mean failure:
// forms, menus, hot keys and plain controls give it too, and BuildEntry then builds nothing below
// them.
TSkControl* TSkStract::MakeObject(TAlignHost* parent, const std::string& name, std::string_view typeIn)
{
    const std::string type = LowerCase(typeIn);
    if (type == "form") {
        SetProperty(window_, name);
        return nullptr;
    }
    if (type == "pop_menu") {
        auto* menu = new TSkPopMenu(window_, name);
        // Listed before it is filled, so GetPopMenu can already find it during BuildMenu.
        menus_.push_back(menu);
        BuildMenu(*this, *menu, name);
        return nullptr;
    }
    if (type == "hot_key") {
        RegisterHotKeys(name);
        return nullptr;
    }
    if (type == "none")
        return nullptr;
    const TControlType* row = context_.FindControlType(type);
    if (row == nullptr) {
        ShowError("MakeObject. Объект "_cp + name + " имеет неизвестный тип "_cp + type);
        return nullptr;
    }
    QWidget& area = parent != nullptr ? parent->Area() : static_cast<QWidget&>(window_);
    TSkControl* control = row->make(*this, area, name);
    if (parent != nullptr)
        parent->Add(*control);
    // Types connected here can react to changes made by their own keys; those with
    // connectAfterKeys take their keys before their events are hooked up.
    if (!row->connectAfterKeys)
        control->ConnectEvents(*this);
    SetProperty(*control, name);
    control->KeysApplied(*this);
    if (row->connectAfterKeys)
        control->ConnectEvents(*this);
    // Registered only after its keys are applied, so lookups made while they are read do not find
    // the control itself.
    registries_[type].push_back(control);
    all_.push_back(control);
    // Drops a control whose widget is deleted before the engine. The widget is already being torn
    // down at this signal, so the captured pointer is only compared, never followed.
    QObject::connect(&control->Widget(), &QObject::destroyed, this, [this, control, type] {
        if (destroying_)
            return;
        auto forget = [control](std::vector<TSkControl*>& list) {
            list.erase(std::remove(list.begin(), list.end(), control), list.end());
        };
        forget(registries_[type]);
        forget(all_);
    });
    return row->holdsChildren ? control : nullptr;
}

void TSkStract::RegisterHotKeys(const std::string& name)
{
    for (const std::string& key : Document().ReadSection(name)) {
        if (SameText(key, "type"))
            continue;
        // Each key is tied to the page that is current during the load.
        window_.HotKeys().AddHotKey(Document().ReadString(name, key), window_.CurrentPageIndex());
    }
}

void TSkStract::SetProperty(TSkControl& control, const std::string& name)
{
    // The splash bar moves on for the form and for each control, even one whose section is empty.
    if (splash_)
        splash_->Advance();
    const std::vector<std::string> keys = Document().ReadSection(name);
    if (keys.empty())
        return;
    // The anchors are cleared so that the keys start from none; when the keys set none, the old
    // ones come back.
    const TAnchors saved = control.Anchors();
    control.SetAnchors({false, false, false, false});
    ApplyKeys(control, name, keys, true);
    ApplyKeys(control, name, keys, false);
    if (!control.Anchors().Any())
        control.SetAnchors(saved);
}

void TSkStract::ApplyKeys(TSkControl& control, const std::string& name,
                          const std::vector<std::string>& keys, bool common)
{
    // Common keys go from the last line to the first, type keys the other way.
    const std::size_t count = keys.size();
    for (std::size_t n = 0; n < count; ++n) {
        // For three keys the common pass reads 2, 1, 0 and the type pass 0, 1, 2. Where two common
        // keys set the same thing, the one higher in the file is applied last and wins.
        const std::string key = LowerCase(keys[common ? count - 1 - n : n]);
        const std::string value = Document().ReadString(name, key);
        try {
            if (common)
                control.ApplyCommonKey(key, value, *this);
            else
                control.ApplyKey(key, value, *this);
        } catch (const ConversionError& error) {
            // A value that cannot be converted costs only its own key; the loop goes on with the
            // next.
            ShowError("SetProperty. Объект "_cp + name + ", ключ "_cp + key + ": " + error.what());
        }
    }
}

TSkControl* TSkStract::GetControl(std::string_view name)
{
    // The first match in build order wins, and a container comes before its children.
    for (TSkControl* control : all_) {
        if (SameName(control->Name(), name))
            return control;
    }
    ShowError("GetControl. Не найден контрол: "_cp + std::string(name));
    return nullptr;
}

TSkControl* TSkStract::GetComponent(std::string_view name, std::string_view typeWord)
{
    // The type word is looked up as given, while MakeObject files controls under lower-case words,
    // so callers must pass lower case.
    for (TSkControl* control : Registry(typeWord)) {
        if (SameName(control->Name(), name))
            return control;
    }
    ShowError("GetComponent. Не найден контрол: "_cp + std::string(name));
    return nullptr;
}

TSkPopMenu* TSkStract::GetPopMenu(std::string_view name)
{
    for (TSkPopMenu* menu : menus_) {
        if (SameName(menu->Name(), name))
            return menu;
    }
    ShowError("GetComponent. Не найден контрол: "_cp + std::string(name));
    return nullptr;
}

// The reference is to the live list. A loop over it must not create or delete controls of that
// type, since both change the list.
const std::vector<TSkControl*>& TSkStract::Registry(std::string_view typeWord) const
{
    const auto it = registries_.find(std::string(typeWord));
    return it == registries_.end() ? NoControls() : it->second;
}

void TSkStract::ShowError(std::string_view text) const
{
    if (!errorReporting_)
        return;
    Messages().Show(ToQString(fileName_ + "\r\n" + std::string(text)), MessageKind::Error);
}

// Runs the commands in order until a handler answers Stop. A conversion error is shown and the
// next command still runs. A verb without a handler goes to the callback, which ends the loop;
// with no callback it is skipped.
void TSkStract::DoAction(const RHelpAction& record)
{
    const TSkCommand commands(record.action);
    for (int i = 0; i < commands.Count(); ++i) {
        const RCommand& command = commands.Command(i);
        TVerbCall call{command, command.argumentText,
                       ArgumentAt(command.arguments, 0, context_.askOpenFileName),
                       ArgumentAt(command.arguments, 1, context_.askOpenFileName), record};
        if (const TVerbHandler* handler = context_.FindVerb(command.verb)) {
            try {
                if ((*handler)(*this, call) == TVerbResult::Stop)
                    return;
            } catch (const ConversionError& error) {
                ShowError("DoAction. "_cp + commands.CommandText(i) + ": " + error.what());
            }
            continue;
        }
        if (!callback_)
            continue;
        RHelpAction handOver = record;
        handOver.action = commands.CommandText(i);
        // The callback takes over the remaining commands as well: text "x*1" with rest "y*2" is
        // handed over as "x*1//y*2".
        if (!command.rest.empty())
            handOver.action += "//" + command.rest;
        callback_(handOver);
        return;
    }
}

void TSkStract::RunAction(std::string_view action)
{
    RHelpAction record;
    record.action = std::string(action);
    DoAction(record);
}

void TSkStract::ControlClick(TSkControl& control)
{
    RHelpAction record;
    record.sender = &control.Widget();
    // A control that builds no action for the click leaves nothing to run.
    if (control.BuildClickAction(record))
        DoAction(record);
}

void TSkStract::ControlKey(TSkControl& control, int key)
{
    RHelpAction record;
    record.sender = &control.Widget();
    if (control.BuildKeyAction(key, record))
        DoAction(record);
}

TSkControl* TSkStract::FindComboByVerb(std::string_view verb) const
{
    for (TSkControl* control : Registry("combo_box")) {
        // The click action is only built to be compared, not run. For "open*a.txt" the verb
        // compared is "open".
        RHelpAction record;
        if (control->BuildClickAction(record) && SameText(TextBefore(record.action, "*"), verb))
            return control;
    }
    return nullptr;
}

TSkControl* TSkStract::FindSpeedButtonByAction(std::string_view verb, std::string_view rest) const
{
    for (TSkControl* control : Registry("sp_button")) {
        RHelpAction record;
        control->BuildClickAction(record);
        std::string after = record.action;
        const std::string head = CutToken(after, "*");
        // An empty rest matches on the verb alone. For "page*3" the head is "page" and the
        // remainder "3".
        if (SameText(head, verb) && (rest.empty() || SameText(after, rest)))
            return control;
    }
    return nullptr;
}

void TSkStract::ShowSplash(std::string_view text)
{
    // Created even when headless, so that Advance and closing work the same without a visible
    // window.
    splash_ = std::make_unique<TSkSplash>(text);
    if (context_.headless)
        return;
    splash_->show();
    splash_->repaint();
    // Lets the splash appear before the build goes on, which keeps the event loop waiting.
    QApplication::processEvents();
}

void TSkStract::CloseSplash()
{
    splash_.reset();
}

void TSkStract::WriteReg(std::string_view valueName, std::string_view text) const
{
    if (registryPath_.empty()) {
        ShowError("WriteReg. Укажите путь в реестре (reg_dat для form)"_cp);
        return;
    }
    SettingsStore().Write(ToQString(registryPath_), ToQString(valueName), ToQString(text));
}

std::string TSkStract::ReadReg(std::string_view valueName) const
{
    if (registryPath_.empty()) {
        ShowError("WriteReg. Укажите путь в реестре (reg_dat для form)"_cp);
        return {};
    }
    return FromQString(SettingsStore().Read(ToQString(registryPath_), ToQString(valueName)).toString());
}

bool TSkStract::RegValueExists(std::string_view valueName) const
{
    // With no registry path set this answers false and shows no error, unlike reading or writing.
    return !registryPath_.empty()
        && SettingsStore().Contains(ToQString(registryPath_), ToQString(valueName));
}

void TSkStract::DeleteReg(std::string_view valueName) const
{
    if (!registryPath_.empty())
        SettingsStore().Remove(ToQString(registryPath_), ToQString(valueName));
}

void TSkStract::SavePos() const
{
    // While maximised, the size stored is the one the window returns to.
    const QRect bounds = window_.isMaximized() ? window_.normalGeometry() : window_.geometry();
    // Top comes before left: a normal 800x600 window at x 100, y 40 gives "40;100;800;600;0".
    const std::string text = std::to_string(window_.y()) + ";" + std::to_string(window_.x()) + ";"
        + std::to_string(bounds.width()) + ";" + std::to_string(bounds.height()) + ";"
        + (window_.isMaximized() ? "1" : "0");
    WriteReg("pos_" + window_.Name(), text);
}

void TSkStract::LoadPos()
{
    std::string value = ReadReg("pos_" + window_.Name());
    std::vector<std::string> parts;
    while (!value.empty())
        parts.push_back(CutToken(value, ";"));
    if (parts.size() < 4)
        return;
    try {
        // All four numbers are converted before the window is touched, so one bad part cannot
        // leave it half moved.
        const int top = TextToInt(parts[0]);
        const int left = TextToInt(parts[1]);
        const int width = TextToInt(parts[2]);
        const int height = TextToInt(parts[3]);
        window_.move(left, top);
        window_.resize(width, height);
    } catch (const ConversionError&) {
        // A damaged stored position leaves the window where its description put it.
    }
}

void TSkStract::ActivateStruct()
{
    if (TSkPageControl* pages = window_.Pages())
        pages->SetCurrentIndex(loadedPage_);
    window_.SetEngine(this);
    // Must be set before the call below, which would otherwise return at once. The call is made by
    // hand because the window's size may have changed while another page was current.
    resizeConnected_ = true;
    WindowResized(window_.width(), window_.height());
    ApplyMaximiseButtons();
}

void TSkStract::WindowResized(int width, int height)
{
    if (!resizeConnected_)
        return;
    for (const char* type : {"panel", "parent_panel"}) {
        for (TSkControl* control : Registry(type))
            control->LayoutPass();
    }
    // The action comes after the layout passes, so its commands see the panels in their new
    // places. A size of 800 by 600 gives "resize_form*800*600".
    if (actionOnResize_)
        RunAction("resize_form*" + std::to_string(width) + "*" + std::to_string(height));
}

void TSkStract::KeepBoundaries()
{
    if (!resizeConnected_)
        return;
    for (TSkControl* control : Registry("parent_panel"))
        control->KeepBoundary();
}

void TSkStract::ApplyMaximiseButtons()
{
    const auto& maximised = window_.MaximisedButtons();
    const auto& normal = window_.NormalButtons();
    // The buttons are switched as two opposite sets, so nothing changes unless both lists have
    // names.
    if (maximised.empty() || normal.empty())
        return;
    const bool isMaximised = window_.isMaximized();
    TQuietLookups quiet(*this);
    for (const std::string& name : maximised) {
        if (TSkControl* button = GetComponent(name, "sp_button"))
            button->SetShown(isMaximised);
    }
    for (const std::string& name : normal) {
        if (TSkControl* button = GetComponent(name, "sp_button"))
            button->SetShown(!isMaximised);
    }
}

}  // namespace lectern
