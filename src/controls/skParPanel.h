// The parent panel: a plain container whose per cent size follows its
// parent at every layout pass of the window.
#pragma once

#include "controls/skPanel.h"

#include <QWidget>

#include <string>

namespace lectern {

class TParentPanel final : public QWidget, public TSkControl {
public:
    static constexpr const char* kTypeWord = "parent_panel";

    TParentPanel(TSkStract& engine, QWidget& parent, const std::string& name);

    TAlignHost* ChildHost() override { return host_; }
    void ConnectEvents(TSkStract& engine) override { clickEngine_ = &engine; }
    void ApplyCommonKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    bool BuildClickAction(RHelpAction& record) override;
    void SetCentring(bool horizontally, bool vertically) override;
    void LayoutPass() override;

    void ApplyPercent() { sizing_.ApplyPercent(*this); }
    void ApplyCentre() { sizing_.ApplyCentre(*this); }
    // The window's frame was resized by the user: the size the panel has now
    // (a boundary moved by a splitter, say) becomes its percentage.
    void KeepBoundary() override { sizing_.KeepBoundary(*this); }
    const TPanelSizing& Sizing() const { return sizing_; }
    const std::string& Action() const { return action_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend struct TParentPanelKeys;

    TAlignHost* host_;
    TSkStract* clickEngine_ = nullptr;
    TPanelSizing sizing_;
    std::string action_;
};

}  // namespace lectern
