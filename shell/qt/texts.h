#pragma once

namespace vemo {

// The words the user sees. The Windows shell's resources carry the same
// texts, so a change here belongs there too.
inline constexpr char WINDOW_TITLE[] = "vemo";
inline constexpr char ABOUT_CAPTION[] = "About";
inline constexpr char ABOUT_VERSION_LINE[] = "vemo Version 1.0";
inline constexpr char ABOUT_LINE[] = "Sixty balls fall and bounce.";

}  // namespace vemo
