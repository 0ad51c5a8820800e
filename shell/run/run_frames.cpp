/*
 * Keeps the history, the world, the shown frame's index and the driver's counters in agreement as
 * a run starts, steps or is replaced. startRun leaves a history without frames, so stepNewFrame or
 * a swapped-in history has to follow before settleDriver, restartClock or nextFixedElapsed, which
 * index the elapsed times by the shown frame.
 */
#include "shell/run/run_frames.h"

#include <utility>

#include "shell/run/window_run.h"
#include "world/population.h"
#include "world/step.h"

namespace vemo {

void startRun(WindowRun& run, std::uint32_t seed, ClientSize first) {
    FrameDriver& driver = run.driver;
    destroyBalls(driver.world);
    driver.world.clock = {};
    driver.options = run.options;
    // Set after the options are copied, so that the seed passed in wins over theirs.
    driver.options.seed = seed;
    driver.framesStepped = 0;
    driver.lastElapsed = 0;
    startWorld(driver, first);
    beginHistory(run.history, seed, first);
    forgetGraph(run);
    run.givenBoundary = 0;
    run.started = true;
    run.shown = 0;
    run.clock = clockFrom(0, driver.startTime);
    run.rate = rateFrom(driver.startTime);
    run.verification.clear();
    run.clipMark.reset();
}

bool frameLimitReached(const WindowRun& run) {
    // Frames count from 0: with a limit of 100, stepping stops at shown frame 99. The limit goes
    // by the shown frame, so stepping back makes room again.
    return run.options.frames && frameCount(run.history) != 0 &&
           run.shown + 1 >= *run.options.frames;
}

void stepNewFrame(WindowRun& run, std::uint32_t elapsed) {
    if (frameLimitReached(run)) {
        return;
    }
    // The first frame stays at index 0 and has nothing to drop. With frames 0 to 9 kept and 4
    // shown, 5 to 9 go and the new frame is 5.
    if (frameCount(run.history) != 0) {
        dropFramesAfter(run.history, run.shown, run.givenBoundary == run.shown + 1);
        forgetGraphAfter(run, run.shown);
        ++run.shown;
    }
    stepWorld(run.driver.world, static_cast<float>(elapsed));
    addFrame(run.history, elapsed, run.client, run.driver.world);
    if (run.driver.overlays.trails) {
        // Fed as it steps, so that frames stepped between two paints (keys
        // held down) are not stepped again for the trails.
        forgetTrailsAfter(run.driver.trails, run.shown - 1);
        // Trails are fed only when they end at the frame just before this one, so they never hold
        // a gap.
        if (holdsTrails(run.driver.trails) && lastTrailFrame(run.driver.trails) + 1 == run.shown) {
            feedTrails(run.driver.trails, run.shown, elapsed, run.driver.world);
        }
    }
    settleDriver(run);
    ++run.rate.frames;
    run.verification.clear();  // no longer the run as it opened
}

void settleDriver(WindowRun& run) {
    run.driver.framesStepped = run.shown + 1;
    run.driver.lastElapsed = run.history.record.elapsed[run.shown];
}

void restartClock(WindowRun& run) {
    run.clock = clockFrom(run.history.record.elapsed[run.shown], run.driver.clocks.milliseconds());
}

std::uint32_t nextFixedElapsed(const WindowRun& run) {
    return run.history.record.elapsed[run.shown] + run.options.frameMs.value_or(STEP_MS);
}

void pause(WindowRun& run) {
    run.paused = true;
    run.rate.perSecond = 0;
}

void becomeRun(WindowRun& run, RecordCheck& check, RunHistory& history) {
    const RunRecord& record = *check.record;
    // Comes before the swaps, since it empties the world and the history that they fill.
    startRun(run, record.seed, record.sizes.front().size);
    std::swap(run.history, history);
    // The profile pointer belongs to the run and not to the checked world, so it is put back after
    // the swap.
    StepProfile* const profile = run.driver.world.profile;
    std::swap(run.driver.world, check.world);
    run.driver.world.profile = profile;
    endRecordCheck(check);
    run.shown = frameCount(run.history) - 1;
    pause(run);
    settleDriver(run);
    restartClock(run);
}

void adoptRecord(WindowRun& run, const RunRecord& record) {
    RecordCheck check;
    RunHistory history;
    beginRecordCheck(check, record, &history);
    (void)continueRecordCheck(check, record.elapsed.size());
    becomeRun(run, check, history);
}

}  // namespace vemo
