#pragma once

#include <windows.h>

namespace vemo {

// The key reader: the message loop's keys that are the run's controls (the
// table in shell/run/control_keys.h), read before translation and before a
// focused button, trackbar or choice box sees them; without --controls the
// overlays' A and T alone, when they are offered (--arrows or --trails).

// Takes `message` when it is such a key for the main window or one of its
// children, and carries it out on the run; false for every other message,
// and for every message of a window started with none of those options.
bool takeControlKey(const MSG& message);

}  // namespace vemo
