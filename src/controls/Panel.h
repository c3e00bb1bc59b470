// The panel of a description: a borderless container whose size can be given
// in per cent of its parent and which can centre itself in its parent.
#pragma once

#include "controls/SharedKeys.h"
#include "engine/DescribedControl.h"
#include "engine/DescriptionEngine.h"
#include "engine/DockingHost.h"
#include "resources/ValueForms.h"

#include <QFrame>
#include <QMouseEvent>

#include <string>

namespace lectern {

class DescriptionEngine;

// Per cent sizes and centring that panels and parent panels share.
class PanelSizing {
public:
    // A width or height written with "%": the percentage is kept and applied
    // at once. False for every other key or value.
    bool ApplySizeKey(DescribedControl& panel, const std::string& key, const std::string& value);
    // Flags that are on stay on; the panel is centred at once.
    void SetCentring(DescribedControl& panel, bool horizontally, bool vertically);
    void ApplyPercent(DescribedControl& panel) const;
    void ApplyCentre(DescribedControl& panel) const;
    // Takes the panel's current size, in per cent of its parent, as its
    // percentages (those that are set), so that a moved boundary is kept.
    void KeepBoundary(const DescribedControl& panel);

    int PercentWidth() const { return percentWidth_; }
    int PercentHeight() const { return percentHeight_; }
    bool CentredHorizontally() const { return centreHorizontally_; }
    bool CentredVertically() const { return centreVertically_; }

private:
    int percentWidth_ = 0;
    int percentHeight_ = 0;
    bool centreHorizontally_ = false;
    bool centreVertically_ = false;
};

// What panels and parent panels share: they hold children, take sizes in per
// cent, centre themselves, move the window when pressed and dispatch their
// action on a double click.
template <class QtBase>
class PanelBase : public QtBase, public DescribedControl {
public:
    PanelBase(QWidget& parent, const std::string& name, QSize size)
        : QtBase(&parent), DescribedControl(*this, name), host_(new DockingHost(*this))
    {
        this->resize(size);
    }

    DockingHost* ChildHost() override { return host_; }
    void ConnectEvents(DescriptionEngine& engine) override { clickEngine_ = &engine; }
    void ApplyCommonKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override
    {
        if (!sizing_.ApplySizeKey(*this, key, value))
            DescribedControl::ApplyCommonKey(key, value, engine);
    }
    bool BuildClickAction(ActionRecord& record) override
    {
        record.action = action_;
        return !action_.empty();
    }
    void SetCentring(bool horizontally, bool vertically) override
    {
        sizing_.SetCentring(*this, horizontally, vertically);
    }

    void ApplyPercent() { sizing_.ApplyPercent(*this); }
    void ApplyCentre() { sizing_.ApplyCentre(*this); }
    const PanelSizing& Sizing() const { return sizing_; }
    const std::string& Action() const { return action_; }

    // The keys both kinds of panel take: action, anchor and the size limits.
    static const KeyTable<PanelBase>& SharedPanelKeys();

protected:
    bool ApplyPanelKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
    {
        return ApplyKeyFrom(SharedPanelKeys(), *this, key, value, engine);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        DragWindow(*this, event->button());
        event->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->accept();
        if (clickEngine_ != nullptr)
            clickEngine_->ControlClick(*this);
    }

    PanelSizing sizing_;

private:
    DockingHost* host_;
    DescriptionEngine* clickEngine_ = nullptr;
    std::string action_;
};

template <class QtBase>
const KeyTable<PanelBase<QtBase>>& PanelBase<QtBase>::SharedPanelKeys()
{
    static const KeyTable<PanelBase> keys = {
        {"action", [](PanelBase& p, const std::string& v, DescriptionEngine&) { p.action_ = v; }},
        {"anchor", [](PanelBase& p, const std::string& v, DescriptionEngine&) { PlaceByAnchor(p, v); }},
        {"min_width", [](PanelBase& p, const std::string& v, DescriptionEngine&) { p.setMinimumWidth(TextToPixels(v)); }},
        {"max_width", [](PanelBase& p, const std::string& v, DescriptionEngine&) { p.setMaximumWidth(TextToPixels(v)); }},
        {"min_height", [](PanelBase& p, const std::string& v, DescriptionEngine&) {
             p.setMinimumHeight(TextToPixels(v));
         }},
    };
    return keys;
}

class Panel final : public PanelBase<QFrame> {
public:
    static constexpr const char* kTypeWord = "panel";
    static std::vector<std::string_view> KeyNames();

    Panel(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void LayoutPass() override { ApplyCentre(); }
};

}  // namespace lectern
