/*
 * Keeps a one-line percentage on standard error: beginProgress() fixes the terminal check and
 * start time once, showProgress() redraws from that state, and endProgress() erases what was
 * drawn.
 */
#include "tools/vemo_sim/terminal_progress.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define VEMO_ISATTY _isatty
#else
#include <unistd.h>
#define VEMO_ISATTY isatty
#endif

namespace vemo::sim {

TerminalProgress beginProgress(std::string what, std::uint64_t total) {
    TerminalProgress progress;
    progress.what = std::move(what);
    progress.total = total;
    progress.terminal = VEMO_ISATTY(2) != 0;
    progress.start = std::chrono::steady_clock::now();
    return progress;
}

bool standardOutputIsTerminal() {
    return VEMO_ISATTY(1) != 0;
}

void showProgress(TerminalProgress& progress, std::uint64_t done) {
    if (!progress.terminal || progress.total == 0 ||
        std::chrono::steady_clock::now() - progress.start < PROGRESS_AFTER) {
        return;
    }
    // A zero total has already returned above, so the division is defined. Of 4000 frames, 50 to
    // 79 done all give 1, which is drawn once.
    const int percent = static_cast<int>(done * 100 / progress.total);
    if (percent == progress.lastPercent) {
        return;
    }
    progress.lastPercent = percent;
    progress.shown = true;
    std::fprintf(stderr, "\rvemo-sim: %s: %3d%% of %llu %s", progress.what.c_str(), percent,
                 static_cast<unsigned long long>(progress.total), progress.unit.c_str());
    std::fflush(stderr);
}

void endProgress(TerminalProgress& progress) {
    if (progress.shown) {
        // Returns to the first column, then erases to the line's end; resetting the flag makes a
        // second call do nothing.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        progress.shown = false;
    }
}

}  // namespace vemo::sim
