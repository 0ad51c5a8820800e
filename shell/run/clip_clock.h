#pragma once

// The clip clock: which frame of a stretch of the run each picture of a clip
// shows, and for how long, so that the clip plays at the run's own speed.

#include <cstdint>
#include <functional>
#include <vector>

namespace vemo {

// One picture every CLIP_MS of the run's time by default: 50 a second, the
// fastest rate browsers play as written (they slow a GIF delay under 20 ms
// to 100 ms).
inline constexpr std::uint32_t CLIP_MS = 20;
inline constexpr std::uint32_t MIN_CLIP_MS = 20;
inline constexpr std::uint32_t MAX_CLIP_MS = 1000;

struct ClipPicture {
    std::uint64_t frame = 0;  // the frame it shows
    int centiseconds = 0;     // its delay, in GIF's hundredths of a second
};

// The stretch of frames `first` to `last` (first <= last) with the elapsed
// milliseconds elapsedOf(k) gives for each, on a clock of `clipMs`: picture i
// is at the first frame's time plus i * clipMs and shows the last frame whose
// elapsed time is at or before it; there are as many as reach the last
// frame's time, the last of them showing the last frame. Each is shown for
// clipMs, rounded to centiseconds on the running total, so that the delays
// up to any picture add up to its time within half a centisecond, never
// drifting. Frames must not go back in time; clipMs is MIN_CLIP_MS to
// MAX_CLIP_MS.
std::vector<ClipPicture> clipPictures(std::uint64_t first, std::uint64_t last, std::uint32_t clipMs,
                                      const std::function<std::uint32_t(std::uint64_t)>& elapsedOf);

}  // namespace vemo
