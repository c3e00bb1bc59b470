// The decoration of descriptions ("pic"): holds no picture of its own and
// shows what the window's skin gives its theme object, such as a logo or a
// background drawn behind other controls.
#pragma once

#include "engine/DescribedControl.h"

#include <QWidget>

#include <string>

namespace lectern {

class Picture final : public QWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "pic";
    static std::vector<std::string_view> KeyNames();

    Picture(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace lectern
