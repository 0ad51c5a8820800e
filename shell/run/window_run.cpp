#include "shell/run/window_run.h"

#include <algorithm>
#include <cstdio>

namespace vemo {
namespace {

void advanceRunning(WindowRun& run) {
    const std::uint32_t now = run.driver.clocks.milliseconds();
    advanceClock(run.clock, now, SPEED_QUARTERS[run.speed]);
    updateRate(run.rate, now);
    if (run.options.frameMs) {
        if (frameDue(run.clock.pacer, static_cast<double>(run.clock.quarterMs) / 4.0,
                     *run.options.frameMs)) {
            stepNewFrame(run, nextFixedElapsed(run));
        }
    } else {
        const std::uint32_t elapsed = clockMs(run.clock);
        // Within the shown frame's millisecond the step would change
        // nothing: no frame, and nothing kept.
        if (elapsed != run.history.record.elapsed[run.shown]) {
            stepNewFrame(run, elapsed);
        }
    }
}

// A plain run's frame kept for showControls: its time and client area,
// as a record holds them.
void keepFrame(WindowRun& run, ClientSize client) {
    RunRecord& record = run.history.record;
    if (record.elapsed.empty()) {
        beginHistory(run.history, run.driver.seed, client);
    } else if (record.sizes.back().size != client) {
        record.sizes.push_back({record.elapsed.size(), client});
    }
    record.elapsed.push_back(run.driver.lastElapsed);
}

// A controlled run's paint: starts the run on the first frame with a client
// area, or steps a new frame when running and one is due.
void advanceControlled(WindowRun& run, ClientSize client) {
    run.client = client;
    if (!run.started) {
        startRun(run, run.options.seed.value_or(run.driver.clocks.wallSeconds()), client);
        stepNewFrame(run, 0);
        if (run.options.frameMs) {
            (void)frameDue(run.clock.pacer, 0.0,
                           *run.options.frameMs);  // frame 0 was the first due
        }
    } else if (!run.paused) {
        advanceRunning(run);
    }
}

}  // namespace

FrameView paintFrame(WindowRun& run, ClientSize client) {
    // A window shown minimised has no client area: nothing to start (the box
    // would be empty), to step or to draw.
    if (client.width < 1 || client.height < 1) {
        return {};
    }
    if (!run.options.controls) {
        // The driver seeds, paces and stops the plain program by these.
        if (!run.driver.worldStarted) {
            run.driver.options = run.options;
        }
        const std::uint64_t before = run.driver.framesStepped;
        const FrameView view = onPaint(run.driver, client);
        recordFrame(run.record, run.driver, client);
        if (run.keepFrames && run.driver.framesStepped != before) {
            keepFrame(run, client);
        }
        return view;
    }
    const bool first = !run.started;
    advanceControlled(run, client);
    const FrameView view = drawShownFrame(run, client);
    if (first || runStateDue(run, run.driver.clocks.milliseconds() - run.stateShownAtMs)) {
        showState(run);
    }
    return view;
}

FrameView drawShownFrame(WindowRun& run, ClientSize client) {
    FrameDriver& driver = run.driver;
    if (!driver.overlays.trails) {
        // Turned on again later, they start from the run, not from frames
        // of a branch since given up.
        clearTrails(driver.trails);
    } else if (run.options.controls && run.started && frameCount(run.history) != 0) {
        showTrailsAt(driver.trails, run.history, run.shown, driver.world, run.trailWorld);
    }
    return drawWorld(driver.buffer, driver.world, client, driver.overlays, driver.trails);
}

bool wantsFrames(const WindowRun& run) {
    if (!run.options.controls) {
        return stillStepping(run.driver);
    }
    return !run.started || (!run.paused && !frameLimitReached(run));
}

std::optional<int> frameTickMs(const WindowRun& run) {
    if (!run.options.frameMs) {
        return std::nullopt;
    }
    if (!run.options.controls) {
        return static_cast<int>(*run.options.frameMs);
    }
    const std::uint32_t periodQuarterMs = *run.options.frameMs * 4;
    return static_cast<int>(
        std::max<std::uint32_t>(1, periodQuarterMs / SPEED_QUARTERS[run.speed] / 2));
}

void showControls(WindowRun& run) {
    if (run.options.controls) {
        return;
    }
    run.options.controls = true;
    if (!run.driver.worldStarted || run.history.record.elapsed.empty()) {
        return;  // the first paint starts the controlled run
    }
    const RunRecord kept = run.history.record;
    // The plain run painted without setting the controlled run's client
    // area, which the repaint after this input draws in.
    run.client = kept.sizes.back().size;
    adoptRecord(run, kept);
    inputDone(run);
}

Outcome<int> endWindowRun(WindowRun& run) {
    run.opening.reset();  // the window is going: nothing to show it in
    if (run.options.controls && run.record.file != nullptr && run.started) {
        const std::string text = shownRunText(run);
        if (std::fwrite(text.data(), 1, text.size(), run.record.file) != text.size()) {
            run.record.failed = true;
        }
    }
    finishRecord(run.record, run.driver);
    const int code = onDestroy(run.driver);
    if (const Outcome<> closed = closeRecord(run.record); !closed.value) {
        return refusal<int>(closed.why);
    }
    return {code, {}};
}

}  // namespace vemo
