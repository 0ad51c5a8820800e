#pragma once

// The run options and their one table: what makes a run repeatable (seed,
// frame clock, frame limit) and puts it in the user's hands (controls),
// and which programs take each: the desktop command line, vemo-sim's and
// the page's URL read them from the same rows.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "shell/frame_driver.h"

namespace vemo {

inline constexpr std::uint32_t MAX_U32 = std::numeric_limits<std::uint32_t>::max();

// A refused command line or record file ends a program with this code,
// before any window opens or any output is written.
inline constexpr int EXIT_REFUSED = 2;

// Which programs take an option, as bits that a row combines: the desktop
// programs (--name), the web page (its URL parameter of that name) and
// vemo-sim (--name). Constants rather than an enum, since a row holds any
// combination of them.
using Takers = unsigned;
inline constexpr Takers DESKTOP = 1u << 0;
inline constexpr Takers PAGE = 1u << 1;
inline constexpr Takers SIM = 1u << 2;
inline constexpr Takers EVERY_PROGRAM = DESKTOP | PAGE | SIM;

// One option of a run. A number row sets `number` to a whole number from
// `low` to `high`; a flag row (no value word) sets `flag` and takes no value,
// and `implies` too when it names another flag the row cannot do without.
struct RunOptionRow {
    std::string_view name{};   // after "--" on a command line; a URL parameter's name
    std::string_view value{};  // the value's word in the help texts; empty for a flag
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::optional<std::uint32_t> RunOptions::*number = nullptr;
    bool RunOptions::*flag = nullptr;
    bool RunOptions::*implies = nullptr;
    std::string_view help{};  // what it does, one sentence without its range
    Takers takers = EVERY_PROGRAM;
};

// Every run option, in the order the help texts list them. The command
// lines, their help, vemo-sim's usage and the page read this alone; the
// manual pages are checked against it.
inline constexpr RunOptionRow RUN_OPTIONS[] = {
    {.name = "seed",
     .value = "N",
     .low = 0,
     .high = MAX_U32,
     .number = &RunOptions::seed,
     .help = "Seed the world with N instead of the clock"},
    {.name = "frame-ms",
     .value = "M",
     .low = 1,
     .high = 1000,
     .number = &RunOptions::frameMs,
     .help = "Fixed frame clock: frame k steps to k*M ms, one frame every M ms"},
    {.name = "frames",
     .value = "K",
     .low = 1,
     .high = MAX_U32,
     .number = &RunOptions::frames,
     .help = "Stop stepping after K frames; the last one stays shown"},
    {.name = "controls",
     .flag = &RunOptions::controls,
     .help = "Put the run in your hands: pause, step, scrub, speed, restart, save and open runs",
     .takers = DESKTOP | PAGE},
    {.name = "arrows",
     .flag = &RunOptions::arrows,
     .help = "Start with each moving ball's velocity drawn as an arrow (the A key toggles it)",
     .takers = DESKTOP | PAGE},
    {.name = "trails",
     .flag = &RunOptions::trails,
     .help = "Start with the path of each ball's centre over the last second drawn (the T key "
             "toggles it)",
     .takers = DESKTOP | PAGE},
    // The graph is of the frames a controlled run keeps, and its clicks show
    // them as the timeline does: it brings the controls, as a run file
    // does, where --arrows and --trails only offer their own keys.
    {.name = "graph",
     .flag = &RunOptions::graph,
     .implies = &RunOptions::controls,
     .help = "Start with the controls and the graph of the run's energy and momentum below the "
             "picture (the G key toggles it)",
     .takers = DESKTOP | PAGE},
};

// The row of that name that `program` takes, if any.
const RunOptionRow* findRunOption(std::string_view name, Takers program);

// `text` as a whole number from `low` to `high`: decimal digits only, no
// sign, no space. Empty for anything else.
std::optional<std::uint32_t> wholeNumber(std::string_view text, std::uint32_t low,
                                         std::uint32_t high);

// Sets the row's member from its text: a whole number in the row's range,
// or for a flag no text at all. Leaves the options as they were and returns
// false for anything else.
bool setRunOption(RunOptions& options, const RunOptionRow& row, std::string_view value);

// What the row takes, for one-line refusals: "a whole number from 0 to
// 4294967295", "no value".
std::string runOptionTakes(const RunOptionRow& row);

// The row's help sentence with its range: "Seed the world with N instead of
// the clock (N: 0 to 4294967295)."
std::string runOptionHelp(const RunOptionRow& row);

}  // namespace vemo
