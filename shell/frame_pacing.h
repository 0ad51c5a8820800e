#pragma once

#include <cstdint>

namespace vemo {

// Paces a shell whose frames are offered faster than a fixed frame clock
// asks for (a browser's animation frames, a display's refresh): frame k is
// due `periodMs` after frame k - 1 was due, so a fixed clock of M ms runs at
// one frame per M ms of real time. A shell that falls a whole period behind
// (a hidden tab, a busy machine) starts counting again from then, rather
// than rushing through the frames it missed: the run stays reproducible
// either way, and a burst would only show as a jump.
struct FramePacer {
    bool started = false;
    double nextDueMs = 0.0;
};

// True when a frame is due at `nowMs` (any clock that never goes back, in
// milliseconds); the shell then runs exactly one frame. The first call is
// always due.
bool frameDue(FramePacer& pacer, double nowMs, std::uint32_t periodMs);

}  // namespace vemo
