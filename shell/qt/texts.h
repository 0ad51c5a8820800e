#pragma once

#include "shell/about_text.h"

namespace vemo {

// The words the user sees. The About box's lines come from the header the
// Windows resources read too; the title matches their string table.
inline constexpr char WINDOW_TITLE[] = "vemo";
inline constexpr char ABOUT_CAPTION[] = "About";
inline constexpr char ABOUT_VERSION_LINE[] = VEMO_ABOUT_VERSION_LINE;
inline constexpr char ABOUT_LINE[] = VEMO_ABOUT_LINE;

}  // namespace vemo
