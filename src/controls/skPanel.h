// The panel of a description: a borderless container whose size can be given
// in per cent of its parent and which can centre itself in its parent.
#pragma once

#include "controls/skKeys.h"
#include "engine/skControl.h"
#include "engine/skLayout.h"
#include "engine/skUseStract.h"
#include "resources/uUtils.h"

#include <QFrame>
#include <QMouseEvent>

#include <string>

namespace lectern {

class TSkStract;

// Per cent sizes and centring that panels and parent panels share.
class TPanelSizing {
public:
    // A width or height written with "%": the percentage is kept and applied
    // at once. False for every other key or value.
    bool ApplySizeKey(TSkControl& panel, const std::string& key, const std::string& value);
    // Flags that are on stay on; the panel is centred at once.
    void SetCentring(TSkControl& panel, bool horizontally, bool vertically);
    void ApplyPercent(TSkControl& panel) const;
    void ApplyCentre(TSkControl& panel) const;
    // Takes the panel's current size, in per cent of its parent, as its
    // percentages (those that are set), so that a moved boundary is kept.
    void KeepBoundary(const TSkControl& panel);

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
class TPanelControl : public QtBase, public TSkControl {
public:
    TPanelControl(QWidget& parent, const std::string& name, QSize size)
        : QtBase(&parent), TSkControl(*this, name), host_(new TAlignHost(*this))
    {
        this->resize(size);
    }

    TAlignHost* ChildHost() override { return host_; }
    void ConnectEvents(TSkStract& engine) override { clickEngine_ = &engine; }
    void ApplyCommonKey(const std::string& key, const std::string& value, TSkStract& engine) override
    {
        if (!sizing_.ApplySizeKey(*this, key, value))
            TSkControl::ApplyCommonKey(key, value, engine);
    }
    bool BuildClickAction(RHelpAction& record) override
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
    const TPanelSizing& Sizing() const { return sizing_; }
    const std::string& Action() const { return action_; }

protected:
    // The keys both kinds of panel take: action, anchor and the size limits.
    bool ApplyPanelKey(const std::string& key, const std::string& value, TSkStract& engine);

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

    TPanelSizing sizing_;

private:
    TAlignHost* host_;
    TSkStract* clickEngine_ = nullptr;
    std::string action_;
};

template <class QtBase>
bool TPanelControl<QtBase>::ApplyPanelKey(const std::string& key, const std::string& value, TSkStract&)
{
    if (key == "action")
        action_ = value;
    else if (key == "anchor")
        PlaceByAnchor(*this, value);
    else if (key == "min_width")
        this->setMinimumWidth(TextToInt(value));
    else if (key == "max_width")
        this->setMaximumWidth(TextToInt(value));
    else if (key == "min_height")
        this->setMinimumHeight(TextToInt(value));
    else
        return false;
    return true;
}

class TSkPanel final : public TPanelControl<QFrame> {
public:
    static constexpr const char* kTypeWord = "panel";

    TSkPanel(TSkStract& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    void LayoutPass() override { ApplyCentre(); }
};

}  // namespace lectern
