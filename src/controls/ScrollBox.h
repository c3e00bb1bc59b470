// The scroll box: a container whose children sit on a canvas that scrolls
// when they extend past the visible area.
#pragma once

#include "engine/DescribedControl.h"

#include <QScrollArea>

#include <string>

namespace lectern {

class ScrollBox final : public QScrollArea, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "scroll_box";
    static std::vector<std::string_view> KeyNames();

    ScrollBox(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    DockingHost* ChildHost() override { return host_; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void KeysApplied(DescriptionEngine&) override { UpdateCanvas(); }

    QWidget& Canvas() const { return *canvas_; }
    // The canvas covers the visible area and every child that is not docked.
    void UpdateCanvas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static const KeyTable<ScrollBox>& Keys();
    QWidget* canvas_;
    DockingHost* host_;
    bool updating_ = false;
};

}  // namespace lectern
