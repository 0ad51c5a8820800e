#pragma once

#include <windows.h>

namespace vemo {

// The key reader with --controls: the message loop's keys that are the
// run's controls (the table in shell/run/control_keys.h), read before
// translation and before a focused button, trackbar or choice box sees
// them.

// Takes `message` when it is a control key for the main window or one of
// its children, and carries it out on the run; false for every other
// message, and for every message without --controls.
bool takeControlKey(const MSG& message);

}  // namespace vemo
