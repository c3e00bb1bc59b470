/*
 * Ties a description's control to its Qt widget and keeps the container's docking up to date. A
 * property on the widget points back to the control, which is how ControlOf finds it. The common
 * keys go through a table whose handlers call the same setters as other code, so a key that
 * changes geometry, visibility or alignment also re-runs the docking.
 */
#include "engine/DescribedControl.h"

#include "engine/DockingHost.h"
#include "engine/EngineUtilities.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace lectern {
namespace {

constexpr const char* kControlProperty = "lecternControl";

}  // namespace

DescribedControl::DescribedControl(QWidget& self, std::string name) : self_(self), name_(std::move(name))
{
    self_.setObjectName(ToQString(name_));
    // Stored as a DescribedControl pointer, the exact type ControlOf casts back to. A pointer to a
    // derived class could hold another address under multiple inheritance.
    self_.setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    self_.setProperty("theme", QStringLiteral("default"));
}

DescribedControl::~DescribedControl()
{
    // The widget must still exist here. Clearing the property keeps ControlOf from returning a
    // destroyed control.
    self_.setProperty(kControlProperty, QVariant());
    if (parentHost_ != nullptr)
        parentHost_->Remove(*this);
}

DescribedControl* ControlOf(QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return static_cast<DescribedControl*>(widget->property(kControlProperty).value<void*>());
}

void DescribedControl::SetAlign(Docking align)
{
    align_ = align;
    if (parentHost_ != nullptr)
        parentHost_->Realign();
}

void DescribedControl::SetBounds(const QRect& bounds)
{
    self_.setGeometry(bounds);
    // The control's own children are docked to the new size before the container places the
    // control among its neighbours.
    if (DockingHost* host = ChildHost())
        host->Realign();
    if (parentHost_ != nullptr)
        parentHost_->Realign();
}

void DescribedControl::SetShown(bool shown)
{
    self_.setVisible(shown);
    if (parentHost_ != nullptr)
        parentHost_->Realign();
}

void DescribedControl::ToggleShown()
{
    // isHidden looks at the control's own state, so one on a page that is not showing still counts
    // as shown.
    if (!self_.isHidden()) {
        savedPlace_ = self_.pos();
        SetShown(false);
        return;
    }
    SetShown(true);
    // Moved last, because SetShown re-runs the docking, which could place the control elsewhere.
    self_.move(savedPlace_);
}

namespace {

const KeyTable<DescribedControl>& CommonKeys()
{
    static const KeyTable<DescribedControl> kCommonKeys = {
        {"top", [](DescribedControl& c, const std::string& v, DescriptionEngine&) {
             // Shifts by the difference, keeping x and the size: from y 10 to 25 is a shift of 15.
             c.SetBounds(c.Widget().geometry().translated(0, TextToPixels(v) - c.Widget().y()));
         }},
        {"left", [](DescribedControl& c, const std::string& v, DescriptionEngine&) {
             c.SetBounds(c.Widget().geometry().translated(TextToPixels(v) - c.Widget().x(), 0));
         }},
        {"width", [](DescribedControl& c, const std::string& v, DescriptionEngine&) {
             QRect bounds = c.Widget().geometry();
             bounds.setWidth(TextToPixels(v));
             c.SetBounds(bounds);
         }},
        {"height", [](DescribedControl& c, const std::string& v, DescriptionEngine&) {
             QRect bounds = c.Widget().geometry();
             bounds.setHeight(TextToPixels(v));
             c.SetBounds(bounds);
         }},
        {"enabled", [](DescribedControl& c, const std::string& v, DescriptionEngine&) {
             c.Widget().setEnabled(TextToBool(v, true));
         }},
        {"cursor", [](DescribedControl& c, const std::string& v, DescriptionEngine&) {
             c.Widget().setCursor(CursorFromNumber(TextToCursor(v)));
         }},
        {"visible", [](DescribedControl& c, const std::string& v, DescriptionEngine&) {
             c.SetShown(TextToBool(v, true));
         }},
        {"align", [](DescribedControl& c, const std::string& v, DescriptionEngine&) { c.SetAlign(TextToAlign(v)); }},
        {"anchor", [](DescribedControl& c, const std::string& v, DescriptionEngine&) { PlaceByAnchor(c, v); }},
    };
    return kCommonKeys;
}

}  // namespace

void DescribedControl::ApplyCommonKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(CommonKeys(), *this, key, value, engine);
}

std::vector<std::string_view> SortedNames(std::vector<std::string_view> names)
{
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring duplicates, so the sort must come first: b, a, b becomes a,
    // b.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string_view> CommonKeyNames()
{
    return KeyNamesOf(CommonKeys());
}

}  // namespace lectern
