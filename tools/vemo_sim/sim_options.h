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
    std::string replayPath;  // a record to replay instead of seed, size and list
    std::string verifyPath;  // a record whose checkpoints to verify, and nothing else
    Overlays overlays;       // drawn over the pictures; none by default
    bool help = false;
};

// Reads the arguments after the program name; refused in one line naming
// the argument. Never throws.
Outcome<SimOptions> parseSimOptions(std::span<const std::string_view> args);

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
