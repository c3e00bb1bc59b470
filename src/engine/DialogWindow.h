// The plain described window used for dialogs, the reading window and the
// message window.
#pragma once

#include "engine/DescribedWindow.h"

namespace lectern {

class DialogWindow final : public DescribedWindow {
    Q_OBJECT
public:
    explicit DialogWindow(QWidget* owner);
};

}  // namespace lectern
