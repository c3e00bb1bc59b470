// Where the player keeps its per-user files on Linux.
#pragma once

#include <QString>

namespace lectern {

// Lectern's own per-user data folder (stands for the Windows folder), created
// when missing; ends in "/".
QString UserDataFolder();

// The per-user application data folder shared by programs; ends in "/".
QString GenericDataFolder();

}  // namespace lectern
