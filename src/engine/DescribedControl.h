// The part that every control built from a description shares: its name, its
// docking and anchors within its container, the common keys, and the hooks
// through which the engine applies type keys and builds click actions.
#pragma once

#include "engine/EngineTypes.h"

#include <QRect>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QWidget;

namespace lectern {

class DockingHost;
class DescribedMenu;
class DescriptionEngine;

class DescribedControl {
public:
    DescribedControl(QWidget& self, std::string name);
    virtual ~DescribedControl();
    DescribedControl(const DescribedControl&) = delete;
    DescribedControl& operator=(const DescribedControl&) = delete;

    QWidget& Widget() const { return self_; }
    const std::string& Name() const { return name_; }

    Docking Align() const { return align_; }
    void SetAlign(Docking align);
    AnchorEdges Anchors() const { return anchors_; }
    void SetAnchors(AnchorEdges anchors) { anchors_ = anchors; }

    // Geometry and visibility changes made through these re-run the docking
    // of the container, as the described windows expect.
    void SetBounds(const QRect& bounds);
    void SetShown(bool shown);
    // Hides the control remembering its place, or shows it back there.
    void ToggleShown();

    // The container this control sits in, when the engine placed it in one.
    DockingHost* ParentHost() const { return parentHost_; }
    void SetParentHost(DockingHost* host) { parentHost_ = host; }
    // Containers give the host that places their children.
    virtual DockingHost* ChildHost() { return nullptr; }

    // Connects the control's events to the engine (click, change, keys).
    virtual void ConnectEvents(DescriptionEngine&) {}
    // The common keys: top, left, width, height, enabled, cursor, visible,
    // align, anchor. Panels take sizes in per cent and override this.
    virtual void ApplyCommonKey(const std::string& key, const std::string& value, DescriptionEngine& engine);
    // The keys of the control's own type; unknown keys are ignored.
    virtual void ApplyKey(const std::string&, const std::string&, DescriptionEngine&) {}
    // Runs after every key of the section has been applied.
    virtual void KeysApplied(DescriptionEngine&) {}
    // Fills the action a click of this control dispatches; false when the
    // click dispatches nothing.
    virtual bool BuildClickAction(ActionRecord&) { return false; }
    // The action as the description wrote it, before a value is put in.
    virtual std::string ActionTemplate() const { return {}; }
    // Key handling of edit boxes and extended trees: fills the action that a
    // key dispatches; false when it dispatches nothing.
    virtual bool BuildKeyAction(int, ActionRecord&) { return false; }
    // Panels centre themselves when an anchor text gives neither edge.
    virtual void SetCentring(bool, bool) {}
    // The layout pass of the window: centring and per cent sizes.
    virtual void LayoutPass() {}
    // The user resized the window's frame: a size that follows the window
    // in per cent takes the size it has now as its new share.
    virtual void KeepBoundary() {}
    // Controls that fit their content to their container keep the size they
    // have while the window closes or switches between maximised and normal,
    // and fit again afterwards.
    virtual void SuspendFit() {}
    virtual void ResumeFit() {}
    // Controls that keep a browsing history fill a history menu.
    virtual bool FillHistoryMenu(DescribedMenu&, DescriptionEngine&) { return false; }

private:
    QWidget& self_;
    std::string name_;
    Docking align_ = Docking::None;
    AnchorEdges anchors_;
    DockingHost* parentHost_ = nullptr;
    QPoint savedPlace_;
};

// The control of a widget, when the engine built it.
DescribedControl* ControlOf(QWidget* widget);

// The keys of a control type as a table: key name (lower case) -> handler.
template <class Control>
using KeyHandler = void (*)(Control&, const std::string& value, DescriptionEngine& engine);
template <class Control>
using KeyTable = std::unordered_map<std::string_view, KeyHandler<Control>>;

// Names sorted, each once.
std::vector<std::string_view> SortedNames(std::vector<std::string_view> names);

// The names a table (a map keyed by name) holds, sorted.
template <class Map>
std::vector<std::string_view> NamesOf(const Map& map)
{
    std::vector<std::string_view> names;
    names.reserve(map.size());
    for (const auto& entry : map)
        names.push_back(entry.first);
    return SortedNames(std::move(names));
}

// The key names of tables, sorted, each once: what a type takes, for the
// authors' reference and the course check.
template <class... Controls>
std::vector<std::string_view> KeyNamesOf(const KeyTable<Controls>&... tables)
{
    std::vector<std::string_view> names;
    (..., [&names](const auto& table) {
        const std::vector<std::string_view> more = NamesOf(table);
        names.insert(names.end(), more.begin(), more.end());
    }(tables));
    return SortedNames(std::move(names));
}

// The common keys of every control (top, left, width, ...).
std::vector<std::string_view> CommonKeyNames();

// Applies a key through its table; keys that the table lacks are ignored.
template <class Control>
bool ApplyKeyFrom(const KeyTable<Control>& table, Control& control, const std::string& key,
                  const std::string& value, DescriptionEngine& engine)
{
    const auto it = table.find(key);
    if (it == table.end())
        return false;
    it->second(control, value, engine);
    return true;
}

}  // namespace lectern
