// The track bar: the position bar that the Flash and media players bind to.
#pragma once

#include "engine/DescribedControl.h"

#include <QSlider>

#include <string>

namespace lectern {

class TrackBar final : public QSlider, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "track_bar";

    TrackBar(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
};

}  // namespace lectern
