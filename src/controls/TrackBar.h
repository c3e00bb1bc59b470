// The track bar: the position bar that the Flash and media players bind to.
#pragma once

#include "engine/DescribedControl.h"

#include <QSlider>

#include <functional>
#include <string>

namespace lectern {

class TrackBar final : public QSlider, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "track_bar";
    static std::vector<std::string_view> KeyNames();

    TrackBar(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

    // A player bound to the bar takes over its mouse press and release; a
    // key that moves the bar counts as a press and a release. Empty
    // functions unbind it.
    void Bind(std::function<void()> pressed, std::function<void()> released);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static const KeyTable<TrackBar>& Keys();
    std::function<void()> pressed_;
    std::function<void()> released_;
};

}  // namespace lectern
