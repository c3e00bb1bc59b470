// The parent panel: a plain container whose per cent size follows its
// parent at every layout pass of the window.
#pragma once

#include "controls/Panel.h"

#include <QWidget>

#include <string>

namespace lectern {

class ParentPanel final : public PanelBase<QWidget> {
public:
    static constexpr const char* kTypeWord = "parent_panel";
    static std::vector<std::string_view> KeyNames();

    ParentPanel(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void LayoutPass() override;
    // The window's frame was resized by the user: the size the panel has now
    // (a boundary moved by a splitter, say) becomes its percentage.
    void KeepBoundary() override { sizing_.KeepBoundary(*this); }
};

}  // namespace lectern
