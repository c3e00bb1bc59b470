/*
 * Sets up the plain window, named frmFORM, at 783 by 540.
 */
#include "engine/uFORM.h"

namespace lectern {

TfrmFORM::TfrmFORM(QWidget* owner) : TSkForm(owner, "frmFORM")
{
    resize(783, 540);
}

}  // namespace lectern
