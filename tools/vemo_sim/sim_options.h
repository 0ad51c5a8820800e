#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/frame_driver.h"
#include "support/outcome.h"

namespace vemo::sim {

// first, first + stride, ... up to last; a single count has first == last.
struct ElapsedRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t stride = 1;
};

struct SimOptions {
    std::optional<std::uint32_t> seed;  // none: the wall clock
    int width = DEFAULT_CLIENT_AREA.width;
    int height = DEFAULT_CLIENT_AREA.height;
    std::vector<ElapsedRange> elapsed;  // the calls, in order
    std::string pngPath;
    std::string gifPath;
    std::string csvPath;     // the run's measures, a row a call
    std::string ballsPath;   // the table of the balls after the last call
    std::string replayPath;  // a record to replay instead of seed, size and list
    std::string verifyPath;  // a record whose checkpoints to verify, and nothing else
    // --gif as a clip of frames clipFrom to clipTo on a clock of clipMs; a
    // clip when any is given, the range defaulting to the whole run.
    std::optional<std::uint32_t> clipFrom;
    std::optional<std::uint32_t> clipTo;
    std::optional<std::uint32_t> clipMs;
    Overlays overlays;  // drawn over the pictures; none by default
    // The graph strip under each picture, of the frames run so far, its
    // cursor at the picture's frame, as a window shows it at its last frame.
    bool graph = false;
    bool help = false;
};

// Reads the arguments after the program name; refused in one line naming
// the argument. Never throws.
Outcome<SimOptions> parseSimOptions(std::span<const std::string_view> args);

// The frames a clip shows, first to last, counted from 0, on its clock.
struct ClipStretch {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint32_t clipMs = 0;
};

// Whether the options ask for a clip rather than a GIF of every frame.
bool wantsClip(const SimOptions& options);

// The stretch the clip options choose of a run of `frames` frames, once
// that is known (a replay's record read); refused in one line when it holds
// no frames or reaches past the run's last.
Outcome<ClipStretch> clipStretch(const SimOptions& options, std::uint64_t frames);

// The number of calls of the list, and the elapsed count of call k.
std::uint64_t callCount(const std::vector<ElapsedRange>& ranges);
std::uint32_t elapsedOfCall(const std::vector<ElapsedRange>& ranges, std::uint64_t call);

// What --help prints.
std::string simUsage();

// Calls f(elapsed) for every count of the list, in order.
template <class F>
void forEachElapsed(const std::vector<ElapsedRange>& ranges, F f) {
    for (const ElapsedRange& range : ranges) {
        for (std::uint64_t e = range.first; e <= range.last; e += range.stride) {
            f(static_cast<std::uint32_t>(e));
        }
    }
}

}  // namespace vemo::sim
