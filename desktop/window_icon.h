#pragma once

// The program's icon for the window and the task bar.

#include <QIcon>

namespace hakohige {

// The program's icon at the sizes of a window's icon, from the bare pixels built into the
// program.
QIcon WindowIcon();

}  // namespace hakohige
