// The progress bar: shows a progress from 0 to 100 that the application sets.
#pragma once

#include "engine/skControl.h"

#include <QProgressBar>

#include <string>

namespace lectern {

class TSkProgressBar final : public QProgressBar, public TSkControl {
public:
    static constexpr const char* kTypeWord = "progress_bar";

    TSkProgressBar(TSkStract& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
};

}  // namespace lectern
