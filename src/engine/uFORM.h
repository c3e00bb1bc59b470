// The plain described window used for dialogs, the reading window and the
// message window.
#pragma once

#include "engine/skForm.h"

namespace lectern {

class TfrmFORM final : public TSkForm {
    Q_OBJECT
public:
    explicit TfrmFORM(QWidget* owner);
};

}  // namespace lectern
