#include "shell/run/run_controls.h"

#include <algorithm>
#include <iterator>

#include "shell/run/run_overlays.h"
#include "shell/run/window_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

bool carryOut(WindowRun& run, Control control) {
    switch (control) {
        case Control::PAUSE_RESUME:
            togglePause(run);
            break;
        case Control::STEP_FORWARD:
            stepForward(run);
            break;
        case Control::STEP_BACK:
            stepBack(run);
            break;
        case Control::SLOWER:
            setSpeed(run, run.speed == 0 ? 0 : run.speed - 1);
            break;
        case Control::FASTER:
            setSpeed(run, run.speed + 1);
            break;
        case Control::RESTART_NEW_SEED:
            restartNewSeed(run);
            break;
        case Control::RESTART_SAME_SEED:
            restartSameSeed(run);
            break;
        case Control::SAVE:
            // Taken now: the run goes on while the user chooses a file.
            if (run.platform.saveRun) {
                run.platform.saveRun(shownRunText(run));
            }
            return true;
        case Control::MARK_CLIP:
            // A mark that nothing can save would only puzzle: on a platform
            // without clips both keys stay the window's (the page's browser).
            if (!run.platform.saveClip) {
                return false;
            }
            toggleClipMark(run);
            break;
        case Control::SAVE_CLIP: {
            if (!run.platform.saveClip) {
                return false;
            }
            // Taken now, as Save run's text is.
            const Outcome<ClipStretch> clip = shownClip(run);
            if (!clip.value) {
                tellUser(run, clip.why);
            } else {
                run.platform.saveClip(*clip.value);
            }
            return true;
        }
        case Control::SAVE_NUMBERS:
            if (run.platform.saveNumbers) {
                run.platform.saveNumbers();
            }
            return true;
        case Control::SHOW_NUMBERS:
            run.showNumbers = !run.showNumbers;
            break;
        case Control::TOGGLE_GRAPH:
            run.showGraph = !run.showGraph;
            if (run.platform.showGraph) {
                run.platform.showGraph(run.showGraph);
            }
            break;
        case Control::OPEN:
            if (run.platform.chooseRun) {
                run.platform.chooseRun();
            }
            return true;
        case Control::LET_GO:
            // Only when a ball was held: otherwise the key is the window's
            // (a dialog's, the page's).
            return dropHeldBalls(run);
        case Control::CANCEL_OPEN:
            cancelOpening(run);
            return true;
        case Control::TOGGLE_ARROWS:
        case Control::TOGGLE_TRAILS:  // takeInput's, with or without controls
        case Control::NONE:
            return false;
    }
    inputDone(run);
    return true;
}

}  // namespace

bool takeInput(WindowRun& run, const RunInput& input) {
    // What is drawn over the balls is no part of the run: a plain run
    // started with --arrows or --trails takes these too, before its first
    // frame as after its last.
    if (const std::optional<Overlays> overlays = overlaysAfter(run, input)) {
        setOverlays(run, *overlays);
        return true;
    }
    if (!run.options.controls) {
        return false;
    }
    // Escape cancels an opening before it lets go of a ball, and an opening
    // may be under way before the first frame (`vemo FILE`).
    if (run.opening &&
        ((input.kind == RunInput::Kind::KEY && controlForKey(input.key) == Control::LET_GO) ||
         (input.kind == RunInput::Kind::BUTTON && input.control == Control::CANCEL_OPEN))) {
        cancelOpening(run);
        return true;
    }
    if (!run.started) {
        return false;
    }
    switch (input.kind) {
        case RunInput::Kind::KEY:
            return carryOut(run, controlForKey(input.key));
        case RunInput::Kind::POINTER:
            return takePointer(run, input.pointer);
        case RunInput::Kind::BUTTON:
            return carryOut(run, controlForButton(input.control, input.shift));
        case RunInput::Kind::TIMELINE:
            if (input.value != run.shown) {
                showFrame(run, input.value);
            }
            break;
        case RunInput::Kind::SPEED:
            setSpeed(run, static_cast<std::uint32_t>(
                              std::min<std::uint64_t>(input.value, std::size(SPEED_QUARTERS))));
            break;
    }
    inputDone(run);
    return true;
}

void togglePause(WindowRun& run) {
    if (run.paused) {
        run.paused = false;
        if (run.started) {
            restartClock(run);
            run.rate = rateFrom(run.clock.lastRealMs);  // the rate counts running time only
            run.verification.clear();                   // no longer the run as it opened
        }
    } else {
        pause(run);
    }
}

void stepForward(WindowRun& run) {
    if (!run.started) {
        return;
    }
    pause(run);
    stepNewFrame(run, nextFixedElapsed(run));
    restartClock(run);
}

void showFrame(WindowRun& run, std::uint64_t frame) {
    if (!run.started) {
        return;
    }
    frame = std::min(frame, frameCount(run.history) - 1);
    showHistoryFrame(run.history, run.driver.world, run.shown, frame);
    if (frame != run.shown) {
        run.givenBoundary = 0;  // the world holds no input after `frame`
        run.verification.clear();
    }
    run.shown = frame;
    settleDriver(run);
    restartClock(run);
}

void stepBack(WindowRun& run) {
    if (!run.started) {
        return;
    }
    pause(run);
    if (run.shown > 0) {
        showFrame(run, run.shown - 1);
    }
}

void setSpeed(WindowRun& run, std::uint32_t index) {
    run.speed = std::min<std::uint32_t>(index, std::size(SPEED_QUARTERS) - 1);
}

void restartNewSeed(WindowRun& run) {
    if (!run.started) {
        return;
    }
    startRun(run, run.driver.clocks.wallSeconds(), run.client);
    stepNewFrame(run, 0);
}

void restartSameSeed(WindowRun& run) {
    if (!run.started) {
        return;
    }
    const std::uint32_t seed = run.history.record.seed;
    const ClientSize first = run.history.record.sizes.front().size;
    startRun(run, seed, first);
    stepNewFrame(run, 0);
}

RunRecord shownRecord(const WindowRun& run) {
    if (!run.started) {
        return {};
    }
    RunRecord record = recordUpTo(run.history, run.shown, run.client);
    closeCheckpoints(record, stateHash(run.driver.world));
    return record;
}

std::string shownRunText(const WindowRun& run) {
    if (!run.started) {
        return {};
    }
    return recordText(shownRecord(run));
}

}  // namespace vemo
