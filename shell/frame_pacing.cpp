/*
 * Keeps one due time per pacer and moves it on as frames are granted.
 */
#include "shell/frame_pacing.h"

namespace vemo {

bool frameDue(FramePacer& pacer, double nowMs, std::uint32_t periodMs) {
    const double period = static_cast<double>(periodMs);
    if (!pacer.started) {
        pacer.started = true;
        pacer.nextDueMs = nowMs + period;
        return true;
    }
    if (nowMs < pacer.nextDueMs) {
        return false;
    }
    // With period 20, a frame due at 100 but offered at 107 sets the next to 120, not 127.
    pacer.nextDueMs += period;
    if (pacer.nextDueMs <= nowMs) {
        pacer.nextDueMs = nowMs + period;
    }
    return true;
}

}  // namespace vemo
