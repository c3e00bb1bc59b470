/*
 * Builds a described window that starts at 783 by 540 pixels.
 */
#include "engine/DialogWindow.h"

namespace lectern {

DialogWindow::DialogWindow(QWidget* owner) : DescribedWindow(owner, "frmFORM")
{
    resize(783, 540);
}

}  // namespace lectern
