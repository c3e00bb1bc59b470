/*
 * Builds a window's content from the sections of a description and then runs the actions its
 * controls raise. LoadDescription applies the form section, builds the menus, then builds the
 * controls container by container; MakeObject creates each one and enters it in all_ and in the
 * list of its type, which the lookups search. Clicks, keys and the window's own action end in
 * DoAction, which runs a command list verb by verb under a nesting limit. Engines can take turns
 * on one window, with Activate bringing this one back. The destructor stores position and
 * favourites if set to, and deletes what was built.
 */
#include "engine/DescriptionEngine.h"

#include "engine/CommandList.h"
#include "engine/DescribedMenu.h"
#include "engine/DescribedWindow.h"
#include "engine/DockingHost.h"
#include "engine/Menus.h"
#include "engine/SplashWindow.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "resources/IniDocument.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <unordered_set>

namespace lectern {
namespace {

const std::vector<DescribedControl*>& NoControls()
{
    static const std::vector<DescribedControl*> none;
    return none;
}

// Nesting is counted apart for each event loop level of the thread. If an action at level 1 opens
// a modal window, actions inside that window's loop run at level 2 with their own count and do not
// use up the outer allowance.
ActionNesting::Level& CurrentNesting(const EngineContext& context)
{
    return context.actionNesting.levels[QThread::currentThread()->loopLevel()];
}

// Counts one level of actions inside actions while it lives.
class NestedAction {
public:
    explicit NestedAction(ActionNesting::Level& nesting) : nesting_(nesting) { ++nesting_.depth; }
    ~NestedAction()
    {
        // The stop flag lasts until the outermost action at this level has unwound. With three
        // nested actions depth goes from 3 to 2, 1 and 0, and only the last step clears the flag,
        // so no outer list goes on with its next command.
        if (--nesting_.depth == 0)
            nesting_.stopping = false;
    }
    NestedAction(const NestedAction&) = delete;
    NestedAction& operator=(const NestedAction&) = delete;

private:
    ActionNesting::Level& nesting_;
};

// Control names compare without regard to Latin letter case.
bool SameName(std::string_view a, std::string_view b)
{
    return SameText(a, b);
}

}  // namespace

DescriptionEngine::DescriptionEngine(DescribedWindow& window, std::string fileName, const EngineContext& context)
    : window_(window),
      fileName_(std::move(fileName)),
      context_(context),
      favorites_(std::make_unique<FavoriteList>(*this))
{
    window_.SetEngine(this);
    window_.SetDescriptionFile(fileName_);
}

DescriptionEngine::~DescriptionEngine()
{
    document_.reset();
    if (savesOnFree_ && keepPosition_)
        SavePos();
    window_.hide();
    // Each deleted widget emits destroyed, whose handler would erase from all_ while the loop
    // below walks it; the flag turns that off. Entries therefore stay in the list, and deleting a
    // container first would let Qt delete its children and leave dangling pointers there.
    destroying_ = true;
    // Children were built after their containers, so they go first.
    for (auto it = all_.rbegin(); it != all_.rend(); ++it)
        delete &(*it)->Widget();
    for (DescribedMenu* menu : menus_)
        delete menu;
    if (savesOnFree_)
        favorites_->SaveFavorites();
    // Another engine may have taken the window over in the meantime, and its registration must
    // stay.
    if (window_.Engine() == this)
        window_.SetEngine(nullptr);
}

const IniDocument& DescriptionEngine::Document() const
{
    static const IniDocument empty = IniDocument::FromText({});
    return document_ ? *document_ : empty;
}

std::string DescriptionEngine::TypeOf(const std::string& name) const
{
    return LowerCase(Document().ReadString(name, "type"));
}

// Works in a fixed order: the form section, the menus, the controls with each container before its
// children, then the window's action, the favourites and the stored position. The building passes
// mark the entries they handle as built, so that later ones skip them. A description without
// sections is reported and nothing is built.
void DescriptionEngine::LoadDescription()
{
    document_ = std::make_unique<IniDocument>(fileName_);
    const std::vector<std::string> sections = document_->ReadSections();
    if (sections.empty()) {
        Messages().Show(ToQString("Нету данных в "_cp + fileName_ + ". Это безусловно End..."_cp),
                        MessageKind::Information);
        return;
    }

    std::vector<PendingSection> work;
    work.reserve(sections.size());
    std::string windowSection;
    for (const std::string& name : sections)
        work.push_back({name, LowerCase(document_->ReadString(name, "master")), false});
    LeaveOutControlsPastTheLimit(work);

    for (PendingSection& entry : work) {
        if (TypeOf(entry.name) != "form")
            continue;
        entry.built = true;
        MakeObject(nullptr, entry.name, "form");
        windowName_ = LowerCase(entry.name);
        windowSection = entry.name;
        const std::string colour = document_->ReadString(entry.name, "color");
        building_ = {entry.name, "color"};
        if (!colour.empty()) {
            try {
                const ColorCode value = TextToColor(colour);
                // A colour value of 0 becomes an invalid QColor, which BuildEntry takes as no page
                // colour and leaves the palette alone.
                window_.SetPageColour(value == 0 ? QColor() : ToQColor(value));
            } catch (const ConversionError& error) {
                ShowError(entry.name + ": " + error.what());
            }
        }
        if (window_.Pages() == nullptr) {
            window_.EnsurePages().AddPage("p0");
        } else {
            PageContainer& pages = *window_.Pages();
            pages.AddPage("p" + std::to_string(pages.PageCount()));
        }
    }
    if (window_.Pages() != nullptr)
        loadedPage_ = window_.Pages()->CurrentIndex();

    for (PendingSection& entry : work) {
        if (entry.built || TypeOf(entry.name) != "pop_menu")
            continue;
        entry.built = true;
        MakeObject(nullptr, entry.name, "pop_menu");
    }

    // Maps a container's name to the positions of its children in work, so work must not be
    // reordered or shortened from here on.
    std::unordered_multimap<std::string, std::size_t> byMaster;
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (!work[i].built)
            byMaster.emplace(work[i].master, i);
    }
    DockingHost* top = window_.Pages() != nullptr ? window_.Pages()->CurrentPage().ChildHost()
                                                 : HostOf(&window_);
    // Only sections with no master, or with the window as master, start here. BuildEntry goes down
    // into each container before the loop moves on, so a panel's children are built before the
    // next top-level control.
    for (PendingSection& entry : work) {
        if (entry.built || !(entry.master.empty() || entry.master == windowName_))
            continue;
        BuildEntry(top, entry, work, byMaster);
    }
    // A master that names no section at all is a slip of the author's; the
    // children of a section that could not be built, or that holds no
    // children, stay unbuilt without a word, as ever.
    std::unordered_set<std::string> names;
    for (const PendingSection& entry : work)
        names.insert(LowerCase(entry.name));
    std::string orphans;
    for (const PendingSection& entry : work) {
        if (entry.built || names.contains(entry.master) || TypeOf(entry.name) == "none")
            continue;
        if (!orphans.empty())
            orphans += ", ";
        else
            building_ = {entry.name, "master"};
        orphans += entry.name;
    }
    if (!orphans.empty())
        ShowError("LoadStruct. Не найден контейнер (master) объектов: "_cp + orphans);

    building_ = {windowSection, "action"};
    RunAction(window_.WindowAction());
    building_ = {};
    favorites_->ReadFavorite();
    if (splash_) {
        if (closeSplashAuto_)
            CloseSplash();
        else
            splash_->MoveToEnd();
    }
    if (keepPosition_)
        LoadPos();
    // Set last, so that size changes during the build neither size the panels nor run the resize
    // action: WindowResized returns early while this is false. LoadPos calls SizePanels itself for
    // that reason.
    resizeConnected_ = true;
}

// Counted in the order of the file, so that the controls written first stay
// whichever container they fill, and a window built from a long file keeps
// its view when the extra sections come after it.
void DescriptionEngine::LeaveOutControlsPastTheLimit(std::vector<PendingSection>& work)
{
    std::size_t controls = 0;
    for (PendingSection& entry : work) {
        // The window, its menus and hot keys are no control types.
        const bool control = context_.FindControlType(TypeOf(entry.name)) != nullptr;
        // With a limit of 3 and five controls, the first three pass, the fourth raises the single
        // message, and the fourth and fifth are marked built. That mark makes the later passes
        // skip them and keeps them out of the list of orphans.
        if (!control || ++controls <= kMaxControlsPerWindow)
            continue;
        if (controls == kMaxControlsPerWindow + 1) {
            building_ = {entry.name, {}};
            ShowError("MakeObject. В окне больше "_cp + std::to_string(kMaxControlsPerWindow)
                      + " объектов: объект "_cp + entry.name + " и следующие не построены"_cp);
            building_ = {};
        }
        entry.built = true;
    }
}

void DescriptionEngine::BuildEntry(DockingHost* parent, PendingSection& entry, std::vector<PendingSection>& work,
                                   const std::unordered_multimap<std::string, std::size_t>& byMaster)
{
    entry.built = true;
    DescribedControl* container = MakeObject(parent, entry.name, TypeOf(entry.name));
    if (parent != nullptr && window_.Pages() != nullptr
        && parent == window_.Pages()->CurrentPage().ChildHost() && window_.PageColour().isValid()) {
        WindowPage& page = window_.Pages()->CurrentPage();
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, window_.PageColour());
        page.setPalette(palette);
        page.setAutoFillBackground(true);
    }
    if (container != nullptr)
        BuildChildren(*container, work, byMaster);
}

void DescriptionEngine::BuildChildren(DescribedControl& container, std::vector<PendingSection>& work,
                                      const std::unordered_multimap<std::string, std::size_t>& byMaster)
{
    std::vector<std::size_t> children;
    const auto [first, last] = byMaster.equal_range(LowerCase(container.Name()));
    for (auto it = first; it != last; ++it)
        children.push_back(it->second);
    // equal_range promises no order among the children. Sorting the positions restores the order
    // of the file: 7, 3, 5 are built as 3, 5, 7.
    std::sort(children.begin(), children.end());
    for (std::size_t index : children) {
        if (!work[index].built)
            BuildEntry(container.ChildHost(), work[index], work, byMaster);
    }
}

// Returns a control only when its type holds children, so null means there is nothing to go down
// into, not that building failed. Form, menu and hot key sections take their own branches and do
// not enter all_, and type none builds nothing.
DescribedControl* DescriptionEngine::MakeObject(DockingHost* parent, const std::string& name, std::string_view typeIn)
{
    const std::string type = LowerCase(typeIn);
    building_ = {name, {}};
    if (type == "form") {
        SetProperty(window_, name);
        return nullptr;
    }
    if (type == "pop_menu") {
        auto* menu = new DescribedMenu(window_, name);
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
    const ControlType* row = context_.FindControlType(type);
    if (row == nullptr) {
        building_.key = "type";
        ShowError("MakeObject. Объект "_cp + name + " имеет неизвестный тип "_cp + type);
        return nullptr;
    }
    QWidget& area = parent != nullptr ? parent->Area() : static_cast<QWidget&>(window_);
    DescribedControl* control = row->make(*this, area, name);
    if (parent != nullptr)
        parent->Add(*control);
    // A type connected before its keys can send events to the engine while they are applied; one
    // with connectAfterKeys set stays unconnected until KeysApplied has run.
    if (!row->connectAfterKeys)
        control->ConnectEvents(*this);
    SetProperty(*control, name);
    building_.key.clear();
    control->KeysApplied(*this);
    if (row->connectAfterKeys)
        control->ConnectEvents(*this);
    // The control is entered only after its keys have run, so a lookup by name made from one of
    // those keys does not find the control itself, nor any built later.
    registries_[type].push_back(control);
    all_.push_back(control);
    QObject::connect(&control->Widget(), &QObject::destroyed, this, [this, control, type] {
        if (destroying_)
            return;
        // control serves only as a value to compare. QObject emits destroyed from its own
        // destructor, when the derived control is already gone, so nothing may be read through the
        // pointer here.
        auto forget = [control](std::vector<DescribedControl*>& list) {
            list.erase(std::remove(list.begin(), list.end(), control), list.end());
        };
        forget(registries_[type]);
        forget(all_);
    });
    return row->holdsChildren ? control : nullptr;
}

void DescriptionEngine::RegisterHotKeys(const std::string& name)
{
    for (const std::string& key : Document().ReadSection(name)) {
        if (SameText(key, "type"))
            continue;
        window_.HotKeys().AddHotKey(Document().ReadString(name, key), window_.CurrentPageIndex());
    }
}

void DescriptionEngine::SetProperty(DescribedControl& control, const std::string& name)
{
    if (splash_)
        splash_->Advance();
    const std::vector<std::string> keys = Document().ReadSection(name);
    if (keys.empty())
        return;
    // The anchors are cleared so that Any() can tell afterwards whether a key set one. If the keys
    // set only the right edge, the control has that edge alone; if they set none, it gets its
    // former anchors back.
    const AnchorEdges saved = control.Anchors();
    control.SetAnchors({false, false, false, false});
    ApplyKeys(control, name, keys, true);
    ApplyKeys(control, name, keys, false);
    if (!control.Anchors().Any())
        control.SetAnchors(saved);
}

void DescriptionEngine::ApplyKeys(DescribedControl& control, const std::string& name,
                                  const std::vector<std::string>& keys, bool common)
{
    // Common keys go from the last line to the first, type keys the other way.
    const std::size_t count = keys.size();
    for (std::size_t n = 0; n < count; ++n) {
        // For the lines type, left, align the common pass takes positions 2, 1, 0, so align is
        // applied before left; the type pass takes 0, 1, 2. Both passes offer every key to the
        // control.
        const std::string key = LowerCase(keys[common ? count - 1 - n : n]);
        const std::string value = Document().ReadString(name, key);
        building_.key = key;
        try {
            if (common)
                control.ApplyCommonKey(key, value, *this);
            else
                control.ApplyKey(key, value, *this);
        } catch (const ConversionError& error) {
            ShowError("SetProperty. Объект "_cp + name + ", ключ "_cp + key + ": " + error.what());
        }
    }
}

DescribedControl* DescriptionEngine::GetControl(std::string_view name)
{
    for (DescribedControl* control : all_) {
        if (SameName(control->Name(), name))
            return control;
    }
    ShowError("GetControl. Не найден контрол: "_cp + std::string(name));
    return nullptr;
}

DescribedControl* DescriptionEngine::GetComponent(std::string_view name, std::string_view typeWord)
{
    for (DescribedControl* control : Registry(typeWord)) {
        if (SameName(control->Name(), name))
            return control;
    }
    ShowError("GetComponent. Не найден контрол: "_cp + std::string(name));
    return nullptr;
}

DescribedMenu* DescriptionEngine::GetMenu(std::string_view name)
{
    for (DescribedMenu* menu : menus_) {
        if (SameName(menu->Name(), name))
            return menu;
    }
    ShowError("GetComponent. Не найден контрол: "_cp + std::string(name));
    return nullptr;
}

const std::vector<DescribedControl*>& DescriptionEngine::Registry(std::string_view typeWord) const
{
    // MakeObject stores the type words in lower case and they are looked up here as given, so
    // callers must pass sp_button, not SP_Button. A type with no controls built yet gives an empty
    // list, not an error.
    const auto it = registries_.find(std::string(typeWord));
    return it == registries_.end() ? NoControls() : it->second;
}

void DescriptionEngine::ShowError(std::string_view text) const
{
    if (!errorReporting_)
        return;
    Messages().Show(ToQString(fileName_ + "\r\n" + std::string(text)), MessageKind::Error);
}

// Runs the commands of one action text in turn. A known verb goes to its handler, which can end
// the list by returning Stop; a value that fails to convert is reported and the next command runs.
// The first verb without a handler goes to callback_ and ends the list, or is skipped when there
// is no callback.
void DescriptionEngine::DoAction(const ActionRecord& record)
{
    ActionNesting::Level& nesting = CurrentNesting(context_);
    if (nesting.stopping)
        return;
    // If the limit were 10, ten actions could be open at once and the eleventh would see depth 10.
    // It sets stopping before the message appears, so further actions at this level return at once
    // and each open list ends before its next command.
    if (nesting.depth >= kMaxActionNesting) {
        nesting.stopping = true;
        ShowError(RunawayActionMessage(record.action));
        return;
    }
    const NestedAction nested(nesting);
    const CommandList commands(record.action);
    for (int i = 0; i < commands.Count() && !nesting.stopping; ++i) {
        const ActionCommand& command = commands.Command(i);
        VerbCall call{command, command.argumentText,
                       ArgumentAt(command.arguments, 0, context_.askOpenFileName),
                       ArgumentAt(command.arguments, 1, context_.askOpenFileName), record};
        if (const VerbHandler* handler = context_.FindVerb(command.verb)) {
            try {
                if ((*handler)(*this, call) == VerbResult::Stop)
                    return;
            } catch (const ConversionError& error) {
                ShowError("DoAction. "_cp + commands.CommandText(i) + ": " + error.what());
            }
            continue;
        }
        if (!callback_)
            continue;
        // The copy keeps the sender and position of the original record, and only the text
        // changes. Command text open*a with the rest close is handed over as open*a//close.
        ActionRecord handOver = record;
        handOver.action = commands.CommandText(i);
        if (!command.rest.empty())
            handOver.action += "//" + command.rest;
        callback_(handOver);
        return;
    }
}

bool DescriptionEngine::ActionsStopped() const
{
    return CurrentNesting(context_).stopping;
}

void DescriptionEngine::RunAction(std::string_view action)
{
    ActionRecord record;
    record.action = std::string(action);
    DoAction(record);
}

void DescriptionEngine::ControlClick(DescribedControl& control)
{
    ActionRecord record;
    record.sender = &control.Widget();
    if (control.BuildClickAction(record))
        DoAction(record);
}

void DescriptionEngine::ControlKey(DescribedControl& control, int key)
{
    ActionRecord record;
    record.sender = &control.Widget();
    if (control.BuildKeyAction(key, record))
        DoAction(record);
}

DescribedControl* DescriptionEngine::FindComboByVerb(std::string_view verb) const
{
    for (DescribedControl* control : Registry("combo_box")) {
        if (SameText(TextBefore(control->ActionTemplate(), "*"), verb))
            return control;
    }
    return nullptr;
}

DescribedControl* DescriptionEngine::FindSpeedButtonByAction(std::string_view verb, std::string_view rest) const
{
    for (DescribedControl* control : Registry("sp_button")) {
        ActionRecord record;
        control->BuildClickAction(record);
        // The action save*notes is split into the head save and the remainder notes. An empty rest
        // accepts the first button with the right verb; otherwise the remainder must match too.
        std::string after = record.action;
        const std::string head = CutToken(after, "*");
        if (SameText(head, verb) && (rest.empty() || SameText(after, rest)))
            return control;
    }
    return nullptr;
}

void DescriptionEngine::ShowSplash(std::string_view text)
{
    splash_ = std::make_unique<SplashWindow>(text);
    // Even when headless the splash object exists, so SetProperty can go on advancing it; it is
    // just not shown.
    if (context_.headless)
        return;
    splash_->show();
    splash_->repaint();
    QApplication::processEvents();
}

void DescriptionEngine::CloseSplash()
{
    splash_.reset();
}

void DescriptionEngine::WriteReg(std::string_view valueName, std::string_view text) const
{
    if (registryPath_.empty()) {
        ShowError("WriteReg. Укажите путь в реестре (reg_dat для form)"_cp);
        return;
    }
    SettingsStore().Write(ToQString(registryPath_), ToQString(valueName), ToQString(text));
}

std::string DescriptionEngine::ReadReg(std::string_view valueName) const
{
    if (registryPath_.empty()) {
        ShowError("WriteReg. Укажите путь в реестре (reg_dat для form)"_cp);
        return {};
    }
    return FromQString(SettingsStore().Read(ToQString(registryPath_), ToQString(valueName)).toString());
}

bool DescriptionEngine::RegValueExists(std::string_view valueName) const
{
    return !registryPath_.empty()
        && SettingsStore().Contains(ToQString(registryPath_), ToQString(valueName));
}

void DescriptionEngine::DeleteReg(std::string_view valueName) const
{
    if (!registryPath_.empty())
        SettingsStore().Remove(ToQString(registryPath_), ToQString(valueName));
}

void DescriptionEngine::SavePos() const
{
    // A maximised window stores the width and height it returns to, not those it has while
    // maximised. The text holds top, left, width, height and a maximised flag, for instance
    // 40;60;800;600;0.
    const QRect bounds = window_.isMaximized() ? window_.normalGeometry() : window_.geometry();
    const std::string text = std::to_string(window_.y()) + ";" + std::to_string(window_.x()) + ";"
        + std::to_string(bounds.width()) + ";" + std::to_string(bounds.height()) + ";"
        + (window_.isMaximized() ? "1" : "0");
    WriteReg("pos_" + window_.Name(), text);
}

void DescriptionEngine::LoadPos()
{
    std::string value = ReadReg("pos_" + window_.Name());
    std::vector<std::string> parts;
    while (!value.empty())
        parts.push_back(CutToken(value, ";"));
    // At least four fields are needed, and a missing entry gives none. The text 40;60;800;600;0
    // moves the window to left 60 and top 40 and makes it 800 by 600. All four numbers are
    // converted before the window is touched, so a bad one changes nothing.
    if (parts.size() < 4)
        return;
    try {
        const int top = TextToInt(parts[0]);
        const int left = TextToInt(parts[1]);
        const int width = TextToInt(parts[2]);
        const int height = TextToInt(parts[3]);
        window_.move(left, top);
        window_.resize(width, height);
        window_.MarkPlaced();
        // A hidden window has no resize event before it is shown: its
        // controls take the stored size now, before the pages they show are
        // laid out at the size they were built at.
        if (!window_.isVisible()) {
            if (DockingHost* host = window_.ChildHost())
                host->Realign();
            SizePanels();
        }
    } catch (const ConversionError&) {
        // A damaged stored position leaves the window where its description put it.
    }
}

// The window may have been resized or maximised while another engine was registered on it, and
// this one was not told. The page noted at load time is therefore shown first, and then both
// notifications are repeated with the present state.
void DescriptionEngine::Activate()
{
    if (PageContainer* pages = window_.Pages())
        pages->SetCurrentIndex(loadedPage_);
    window_.SetEngine(this);
    resizeConnected_ = true;
    WindowResized(window_.width(), window_.height());
    ApplyMaximiseButtons();
}

void DescriptionEngine::WindowResized(int width, int height)
{
    if (!resizeConnected_)
        return;
    // Panels take their sizes before the action runs, so it meets the finished layout. At 800 by
    // 600 the action is resize_form*800*600.
    SizePanels();
    if (actionOnResize_)
        RunAction("resize_form*" + std::to_string(width) + "*" + std::to_string(height));
}

void DescriptionEngine::SizePanels()
{
    // The order matters for nested panels: those of type panel have their pass before those of
    // type parent_panel, and within a type a container comes before the panels inside it, because
    // it was built first.
    for (const char* type : {"panel", "parent_panel"}) {
        for (DescribedControl* control : Registry(type))
            control->LayoutPass();
    }
}

void DescriptionEngine::KeepBoundaries()
{
    if (!resizeConnected_)
        return;
    for (DescribedControl* control : Registry("parent_panel"))
        control->KeepBoundary();
}

void DescriptionEngine::ApplyMaximiseButtons()
{
    const auto& maximised = window_.MaximisedButtons();
    const auto& normal = window_.NormalButtons();
    // Both lists must hold a name, or no button is touched. Names for which no sp_button is found
    // are passed over.
    if (maximised.empty() || normal.empty())
        return;
    const bool isMaximised = window_.isMaximized();
    QuietLookups quiet(*this);
    for (const std::string& name : maximised) {
        if (DescribedControl* button = GetComponent(name, "sp_button"))
            button->SetShown(isMaximised);
    }
    for (const std::string& name : normal) {
        if (DescribedControl* button = GetComponent(name, "sp_button"))
            button->SetShown(!isMaximised);
    }
}

std::string RunawayActionMessage(std::string_view action)
{
    return "DoAction. Действие вызывает само себя без конца и остановлено: "_cp + std::string(action);
}

}  // namespace lectern
