// The panel of a description: a borderless container whose size can be given
// in per cent of its parent and which can centre itself in its parent.
#pragma once

#include "engine/skControl.h"

#include <QFrame>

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

class TSkPanel final : public QFrame, public TSkControl {
public:
    static constexpr const char* kTypeWord = "panel";

    TSkPanel(TSkStract& engine, QWidget& parent, const std::string& name);

    TAlignHost* ChildHost() override { return host_; }
    void ConnectEvents(TSkStract& engine) override { clickEngine_ = &engine; }
    void ApplyCommonKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    bool BuildClickAction(RHelpAction& record) override;
    void SetCentring(bool horizontally, bool vertically) override;
    void LayoutPass() override { ApplyCentre(); }

    void ApplyPercent() { sizing_.ApplyPercent(*this); }
    void ApplyCentre() { sizing_.ApplyCentre(*this); }
    const TPanelSizing& Sizing() const { return sizing_; }
    const std::string& Action() const { return action_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend struct TPanelKeys;

    TAlignHost* host_;
    TSkStract* clickEngine_ = nullptr;
    TPanelSizing sizing_;
    std::string action_;
};

}  // namespace lectern
