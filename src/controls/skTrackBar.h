// The track bar: the position bar that the Flash and media players bind to.
#pragma once

#include "engine/skControl.h"

#include <QSlider>

#include <string>

namespace lectern {

class TSkTrackBar final : public QSlider, public TSkControl {
public:
    static constexpr const char* kTypeWord = "track_bar";

    TSkTrackBar(TSkStract& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
};

}  // namespace lectern
