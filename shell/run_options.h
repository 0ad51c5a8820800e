#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vemo {

// What makes a run reproducible: the same options, in every program (the
// desktop programs' --seed, --frame-ms and --frames, vemo-sim's, and the web
// page's URL parameters seed, frame-ms and frames). With none of them set a
// run is seeded from the wall clock and follows the real millisecond clock,
// frame after frame without end.
struct RunOptions {
    std::optional<std::uint32_t> seed;     // the world's seed instead of the wall clock
    std::optional<std::uint32_t> frameMs;  // a fixed frame clock: frame k steps to k * frameMs
    std::optional<std::uint32_t> frames;   // stop stepping after this many frames
};

// The options' names, as the command lines spell them after "--" and the web
// page spells its URL parameters.
inline constexpr std::string_view RUN_OPTION_SEED = "seed";
inline constexpr std::string_view RUN_OPTION_FRAME_MS = "frame-ms";
inline constexpr std::string_view RUN_OPTION_FRAMES = "frames";

inline constexpr std::uint32_t MIN_FRAME_MS = 1;
inline constexpr std::uint32_t MAX_FRAME_MS = 1000;

// `text` as a whole number from `low` to `high`: decimal digits only, no
// sign, no space. Empty for anything else.
std::optional<std::uint32_t> wholeNumber(std::string_view text, std::uint32_t low,
                                         std::uint32_t high);

// True for "seed", "frame-ms" and "frames".
bool isRunOption(std::string_view name);

// Sets the named option from its text: a whole number in the option's range,
// digits only. Leaves the options as they were and returns false for any
// other text, and for a name that is not a run option.
bool setRunOption(RunOptions& options, std::string_view name, std::string_view value);

// What the named option takes, for one-line errors: "a whole number from 0 to
// 4294967295".
std::string_view runOptionTakes(std::string_view name);

}  // namespace vemo
