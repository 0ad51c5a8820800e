/*
 * Builds the text and timeline state the controls show and passes them to the platform callbacks
 * that are set. After an input, inputDone asks for a paint and then calls showState, which notes
 * the time and hands over runView's result. After a paint, paintFrame asks runStateDue first,
 * which limits how often a running run refreshes its text.
 */
#include "shell/run/run_status.h"

#include <cinttypes>
#include <cstdio>

#include "shell/run/numbers_text.h"
#include "shell/run/window_run.h"
#include "world/hands.h"
#include "world/state_hash.h"

namespace vemo {

bool runStateDue(const WindowRun& run, double msSinceShown) {
    return !wantsFrames(run) || msSinceShown >= RUN_STATE_PERIOD_MS;
}

std::string statusLine(const WindowRun& run) {
    // Returns before elapsed is indexed below, since a run not yet started has no shown frame to
    // look up.
    if (!run.started) {
        return {};
    }
    // The run's own time: what the record's elapsed column holds, in whole
    // milliseconds, so no rounding of a float shows.
    const std::uint32_t ms = run.history.record.elapsed[run.shown];
    char line[160];
    // 1920 ms prints as 1.920, and %03 keeps 5 ms as 0.005. The speed's name goes to %s through
    // data(), so the names in SPEED_NAMES must be null-terminated.
    std::snprintf(line, sizeof line,
                  "frame %" PRIu64 "  %" PRIu32 ".%03" PRIu32 " s  seed %" PRIu32
                  "  speed %s  %" PRIu32 " fps  hash %016" PRIx64,
                  run.shown, ms / 1000, ms % 1000, run.history.record.seed,
                  SPEED_NAMES[run.speed].data(), run.rate.perSecond, stateHash(run.driver.world));
    std::string status = line;
    std::string held;
    std::size_t holding = 0;
    // Gathered before anything is appended, because the wording depends on the count: hands
    // holding 3 and 17 give "3, 17" after "holding balls".
    for (const Hand& hand : run.driver.world.hands) {
        if (hand.state == Hand::State::HOLDING) {
            held.append(holding++ == 0 ? "" : ", ").append(std::to_string(hand.ball));
        }
    }
    if (holding != 0) {
        status.append(holding == 1 ? "  holding ball " : "  holding balls ").append(held);
    }
    if (run.clipMark) {
        status.append("  clip from frame ").append(std::to_string(*run.clipMark));
    }
    if (run.paused) {
        status += "  paused";
    }
    if (run.showNumbers || run.showGraph) {
        status.append("  ").append(numbersText(measureWorld(run.driver.world)));
    }
    if (!run.verification.empty()) {
        status.append("  ").append(run.verification);
    }
    return status;
}

RunView runView(const WindowRun& run) {
    const std::uint64_t frames = frameCount(run.history);
    // With no frames yet, frames - 1 would wrap to a huge timeline end, so the end is 0.
    return {.status = statusLine(run),
            .shown = run.shown,
            .last = frames == 0 ? 0 : frames - 1,
            .paused = run.paused,
            .speed = run.speed,
            .clipMark = run.clipMark};
}

void showState(WindowRun& run) {
    // Stamped even when the platform shows no state, so runStateDue measures from this call either
    // way.
    run.stateShownAtMs = run.driver.clocks.milliseconds();
    if (run.platform.showRunState) {  // the view's text is built only for a platform to show
        run.platform.showRunState(runView(run));
    }
}

void inputDone(WindowRun& run) {
    if (run.platform.repaint) {
        run.platform.repaint();
    }
    showState(run);
}

void tellUser(WindowRun& run, const std::string& line) {
    if (run.platform.notice) {
        run.platform.notice(line);
    }
}

}  // namespace vemo
