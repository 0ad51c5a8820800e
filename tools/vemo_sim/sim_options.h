#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::sim {

// first, first + stride, ... up to last; a single count has first == last.
struct ElapsedRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t stride = 1;
};

struct SimOptions {
    std::optional<std::uint32_t> seed;  // none: the wall clock
    int width = 384;                    // a 400 by 400 window's client area
    int height = 341;
    std::vector<ElapsedRange> elapsed;  // the calls, in order
    std::string pngPath;
    std::string gifPath;
    std::string replayPath;  // a record to replay instead of seed, size and list
    bool help = false;
};

struct ParseResult {
    std::optional<SimOptions> options;
    std::string error;  // one line naming the argument, when options is empty
};

// Reads the arguments after the program name. Never throws.
ParseResult parseSimOptions(std::span<const std::string_view> args);

extern const char* const USAGE;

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
