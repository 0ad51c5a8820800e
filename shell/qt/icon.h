#pragma once

#include <QIcon>

namespace vemo {

// The program's icon, 32 by 32 and 16 by 16, from the resources linked into
// the shell: the main window's icon and the About box's picture.
QIcon mainIcon();

}  // namespace vemo
