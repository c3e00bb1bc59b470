// The scroll box: a container whose children sit on a canvas that scrolls
// when they extend past the visible area.
#pragma once

#include "engine/skControl.h"

#include <QScrollArea>

#include <string>

namespace lectern {

class TSkScrollBox final : public QScrollArea, public TSkControl {
public:
    static constexpr const char* kTypeWord = "scroll_box";

    TSkScrollBox(TSkStract& engine, QWidget& parent, const std::string& name);

    TAlignHost* ChildHost() override { return host_; }
    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    void KeysApplied(TSkStract&) override { UpdateCanvas(); }

    QWidget& Canvas() const { return *canvas_; }
    // The canvas covers the visible area and every child that is not docked.
    void UpdateCanvas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* canvas_;
    TAlignHost* host_;
    bool updating_ = false;
};

}  // namespace lectern
