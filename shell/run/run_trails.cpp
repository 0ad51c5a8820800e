/*
 * Keeps a controlled run's trails in step with its shown frame. showTrailsAt first tries to trim
 * or extend what is held, and rebuilds from the history only if that does not give complete trails
 * ending at the frame.
 */
#include "shell/run/run_trails.h"

#include <limits>
#include <optional>

#include "shell/run/run_history.h"

namespace vemo {

std::uint64_t firstTrailFrame(const RunHistory& history, std::uint64_t frame) {
    const std::vector<std::uint32_t>& elapsed = history.record.elapsed;
    std::uint64_t first = frame;
    std::uint64_t span = 0;
    while (first > 0) {
        span += stepMs(elapsed[first - 1], elapsed[first]);
        // A span of exactly TRAIL_MS still counts. With steps of half of it, frame 10 gives 8: the
        // third step back breaks the loop.
        if (span > TRAIL_MS) {
            break;
        }
        --first;
    }
    return first;
}

void showTrailsAt(TrailHistory& trails, const RunHistory& history, std::uint64_t frame,
                  const World& shown, World& scratch) {
    const std::vector<std::uint32_t>& elapsed = history.record.elapsed;
    if (holdsTrails(trails) && frame >= trails.firstFrame) {
        if (frame <= lastTrailFrame(trails)) {
            // Stepping back may leave trails that no longer reach far enough, so trailsComplete is
            // asked again below before they are accepted.
            forgetTrailsAfter(trails, frame);
        } else if (frame == lastTrailFrame(trails) + 1 && trailsComplete(trails)) {
            feedTrails(trails, frame, elapsed[frame], shown);
        }
        if (lastTrailFrame(trails) == frame && trailsComplete(trails)) {
            return;
        }
    }
    const std::uint64_t first = firstTrailFrame(history, frame);
    clearTrails(trails, first,
                first == 0 ? std::nullopt : std::optional<std::uint32_t>(elapsed[first - 1]));
    // From the snapshot at or before the first frame, whatever `scratch` held.
    showHistoryFrame(history, scratch, std::numeric_limits<std::uint64_t>::max(), first);
    feedTrails(trails, first, elapsed[first], scratch);
    // Every frame's centres are needed, not just the last, so the frames are fed one by one in
    // order, `scratch` going from f - 1 to f.
    for (std::uint64_t f = first + 1; f <= frame; ++f) {
        showHistoryFrame(history, scratch, f - 1, f);
        feedTrails(trails, f, elapsed[f], scratch);
    }
}

}  // namespace vemo
