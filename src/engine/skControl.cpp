/*
 * Ties a widget to its description object and applies the keys that controls have in common. The
 * constructor stores the object's address in a property of the widget, from which ControlOf gets
 * it back. Changes of bounds, alignment or visibility go through the setters, which make the
 * parent's align host lay out its children again.
 */
#include "engine/skControl.h"

#include "engine/skLayout.h"
#include "engine/skUtils.h"
#include "resources/uCodec.h"
#include "resources/uUtils.h"

#include <QVariant>
#include <QWidget>

namespace lectern {
namespace {

constexpr const char* kControlProperty = "lecternControl";

}  // namespace

TSkControl::TSkControl(QWidget& self, std::string name) : self_(self), name_(std::move(name))
{
    self_.setObjectName(ToQString(name_));
    self_.setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    self_.setProperty("theme", QStringLiteral("default"));
}

TSkControl::~TSkControl()
{
    // Once the property is cleared ControlOf returns null for this widget, so the widget must
    // still exist when this destructor runs.
    self_.setProperty(kControlProperty, QVariant());
    if (parentHost_ != nullptr)
        parentHost_->Remove(*this);
}

TSkControl* ControlOf(QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    // The constructor stored a TSkControl pointer as void*, so the cast back must name exactly
    // that type. A widget without the property gives null.
    return static_cast<TSkControl*>(widget->property(kControlProperty).value<void*>());
}

void TSkControl::SetAlign(TAlign align)
{
    align_ = align;
    if (parentHost_ != nullptr)
        parentHost_->Realign();
}

void TSkControl::SetBounds(const QRect& bounds)
{
    self_.setGeometry(bounds);
    // The control's own children are laid out in the new size first, then the parent places the
    // control among its siblings.
    if (TAlignHost* host = ChildHost())
        host->Realign();
    if (parentHost_ != nullptr)
        parentHost_->Realign();
}

void TSkControl::SetShown(bool shown)
{
    self_.setVisible(shown);
    if (parentHost_ != nullptr)
        parentHost_->Realign();
}

void TSkControl::ToggleShown()
{
    // isHidden() tells an explicit hide apart from a parent that is not shown yet, which
    // isVisible() would not.
    if (!self_.isHidden()) {
        savedPlace_ = self_.pos();
        SetShown(false);
        return;
    }
    SetShown(true);
    // The move follows SetShown, whose realignment may have put the control elsewhere.
    self_.move(savedPlace_);
}

void TSkControl::ApplyCommonKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    static const TKeyTable<TSkControl> kCommonKeys = {
        {"top", [](TSkControl& c, const std::string& v, TSkStract&) {
             // Translating by the difference keeps the size: top 30 for a control at y 12 moves it
             // down by 18.
             c.SetBounds(c.Widget().geometry().translated(0, TextToInt(v) - c.Widget().y()));
         }},
        {"left", [](TSkControl& c, const std::string& v, TSkStract&) {
             c.SetBounds(c.Widget().geometry().translated(TextToInt(v) - c.Widget().x(), 0));
         }},
        {"width", [](TSkControl& c, const std::string& v, TSkStract&) {
             QRect bounds = c.Widget().geometry();
             bounds.setWidth(TextToInt(v));
             c.SetBounds(bounds);
         }},
        {"height", [](TSkControl& c, const std::string& v, TSkStract&) {
             QRect bounds = c.Widget().geometry();
             bounds.setHeight(TextToInt(v));
             c.SetBounds(bounds);
         }},
        {"enabled", [](TSkControl& c, const std::string& v, TSkStract&) {
             c.Widget().setEnabled(TextToBool(v, true));
         }},
        {"cursor", [](TSkControl& c, const std::string& v, TSkStract&) {
             c.Widget().setCursor(CursorFromNumber(TextToCursor(v)));
         }},
        {"visible", [](TSkControl& c, const std::string& v, TSkStract&) {
             c.SetShown(TextToBool(v, true));
         }},
        {"align", [](TSkControl& c, const std::string& v, TSkStract&) { c.SetAlign(TextToAlign(v)); }},
        {"anchor", [](TSkControl& c, const std::string& v, TSkStract&) { PlaceByAnchor(c, v); }},
    };
    ApplyKeyFrom(kCommonKeys, *this, key, value, engine);
}

}  // namespace lectern
