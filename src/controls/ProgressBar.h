// The progress bar: shows a progress from 0 to 100 that the application sets.
#pragma once

#include "engine/DescribedControl.h"

#include <QProgressBar>

#include <string>

namespace lectern {

class ProgressBar final : public QProgressBar, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "progress_bar";
    static std::vector<std::string_view> KeyNames();

    ProgressBar(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

private:
    static const KeyTable<ProgressBar>& Keys();
};

}  // namespace lectern
