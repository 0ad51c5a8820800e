#pragma once

namespace vemo {

// Where no display answers, QApplication ends the process with a core dump
// and three lines of Qt's own (ending with advice to reinstall). Between
// these two calls, around QApplication's construction, Qt's messages are
// held back; if it then gives up, the program says in one line that there
// is no display and ends with exit code 1. After it has opened the display,
// what Qt said goes out as it would have.
void holdBackDisplayMessages();
void releaseDisplayMessages();

// The one line said instead.
inline constexpr const char* NO_DISPLAY_LINE =
    "vemo: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY answers); "
    "vemo-sim draws the same pictures without one";

}  // namespace vemo
