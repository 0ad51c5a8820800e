#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vemo::sim {

// A long replay's or verification's progress on standard error, rewritten in
// place, once the work has taken PROGRESS_AFTER and only when standard error
// is a terminal: a pipe, a file or a CI log gets nothing but the result.
inline constexpr std::chrono::milliseconds PROGRESS_AFTER{500};

struct TerminalProgress {
    std::string what;  // "verifying run.vemorun"
    std::uint64_t total = 0;
    std::string unit = "frames";  // what `total` counts
    bool terminal = false;
    bool shown = false;  // a line is on the terminal, to be cleared at the end
    int lastPercent = -1;
    std::chrono::steady_clock::time_point start;
};

TerminalProgress beginProgress(std::string what, std::uint64_t total);
void showProgress(TerminalProgress& progress, std::uint64_t done);
bool standardOutputIsTerminal();
// Clears the line, so that the result is printed on a clean one.
void endProgress(TerminalProgress& progress);

}  // namespace vemo::sim
