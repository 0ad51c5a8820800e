#include "shell/run/window_run.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iterator>

#include "shell/run/run_verify.h"
#include "world/hands.h"
#include "world/population.h"
#include "world/state_hash.h"
#include "world/step.h"

namespace vemo {
namespace {

void pause(WindowRun& run) {
    run.paused = true;
    run.framesPerSecond = 0;
}

std::uint32_t manualStepMs(const WindowRun& run) {
    return run.options.frameMs.value_or(STEP_MS);
}

// A fresh world of `seed` in the client area `first`, with no frame yet.
void startRun(WindowRun& run, std::uint32_t seed, ClientSize first) {
    FrameDriver& driver = run.driver;
    destroyBalls(driver.world);
    driver.world.clock = {};
    driver.options = run.options;
    driver.options.seed = seed;
    driver.framesStepped = 0;
    driver.lastElapsed = 0;
    startWorld(driver, first);
    beginHistory(run.history, seed, first);
    run.givenBoundary = 0;
    run.started = true;
    run.shown = 0;
    run.runQuarterMs = 0;
    run.lastRealMs = driver.startTime;
    run.pacer = {};
    run.rateStartMs = driver.startTime;
    run.rateFrames = 0;
}

// The frame driver's account of the frames, as recordFrame and
// stillStepping read it: the shown frame is the last one stepped.
void settleDriver(WindowRun& run) {
    run.driver.framesStepped = run.shown + 1;
    run.driver.lastElapsed = run.history.record.elapsed[run.shown];
}

bool frameLimitReached(const WindowRun& run) {
    return run.options.frames && frameCount(run.history) != 0 &&
           run.shown + 1 >= *run.options.frames;
}

// Steps a new frame after the shown one, to `elapsed`, dropping the frames
// after the shown one first (a new branch).
void stepNewFrame(WindowRun& run, std::uint32_t elapsed) {
    if (frameLimitReached(run)) {
        return;
    }
    if (frameCount(run.history) != 0) {
        dropFramesAfter(run.history, run.shown, run.givenBoundary == run.shown + 1);
        ++run.shown;
    }
    stepWorld(run.driver.world, static_cast<float>(elapsed));
    addFrame(run.history, elapsed, run.client, run.driver.world);
    settleDriver(run);
    ++run.rateFrames;
}

// After the shown frame changed by hand or the run resumed: the run's clock
// goes on from the shown frame's time, and no real time before now counts.
void restartClock(WindowRun& run) {
    run.runQuarterMs = std::uint64_t{run.history.record.elapsed[run.shown]} * 4;
    run.lastRealMs = run.driver.clocks.milliseconds();
    run.pacer = {};
}

// The next frame's elapsed milliseconds on a fixed frame clock: the shown
// frame's plus one period, which is k * M for frame k as the frame driver
// counts it (modulo 2^32 either way), and also goes on from a record opened
// from another clock.
std::uint32_t nextFixedElapsed(const WindowRun& run) {
    return run.history.record.elapsed[run.shown] + manualStepMs(run);
}

void advanceRunning(WindowRun& run) {
    const std::uint32_t now = run.driver.clocks.milliseconds();
    run.runQuarterMs += std::uint64_t{now - run.lastRealMs} * SPEED_QUARTERS[run.speed];
    run.lastRealMs = now;
    if (now - run.rateStartMs >= 1000) {
        run.framesPerSecond = static_cast<std::uint32_t>(std::uint64_t{run.rateFrames} * 1000 /
                                                         (now - run.rateStartMs));
        run.rateStartMs = now;
        run.rateFrames = 0;
    }
    if (run.options.frameMs) {
        if (frameDue(run.pacer, static_cast<double>(run.runQuarterMs) / 4.0,
                     *run.options.frameMs)) {
            stepNewFrame(run, nextFixedElapsed(run));
        }
    } else {
        const auto elapsed = static_cast<std::uint32_t>(run.runQuarterMs / 4);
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
    } else if (record.sizes.back().size.width != client.width ||
               record.sizes.back().size.height != client.height) {
        record.sizes.push_back({record.elapsed.size(), client});
    }
    record.elapsed.push_back(run.driver.lastElapsed);
}

// Makes the frames `check` stepped into `history` the run, shown at the
// last, paused: what Open run and showing the controls come to.
void becomeRun(WindowRun& run, RecordCheck& check, RunHistory& history) {
    const RunRecord& record = *check.record;
    startRun(run, record.seed, record.sizes.front().size);
    std::swap(run.history, history);
    StepProfile* const profile = run.driver.world.profile;
    std::swap(run.driver.world, check.world);
    run.driver.world.profile = profile;
    endRecordCheck(check);
    run.shown = frameCount(run.history) - 1;
    pause(run);
    settleDriver(run);
    restartClock(run);
}

// The same at once, every frame stepped again from `record`.
void adoptRecord(WindowRun& run, const RunRecord& record) {
    RecordCheck check;
    RunHistory history;
    beginRecordCheck(check, record, &history);
    (void)continueRecordCheck(check, record.elapsed.size());
    becomeRun(run, check, history);
}

// A controlled run's paint: starts the run on the first frame with a client
// area, or steps a new frame when running and one is due.
void advanceControlled(WindowRun& run, ClientSize client) {
    run.client = client;
    if (!run.started) {
        startRun(run, run.options.seed.value_or(run.driver.clocks.wallSeconds()), client);
        stepNewFrame(run, 0);
        if (run.options.frameMs) {
            (void)frameDue(run.pacer, 0.0, *run.options.frameMs);  // frame 0 was the first due
        }
    } else if (!run.paused) {
        advanceRunning(run);
    }
}

void showState(WindowRun& run) {
    run.stateShownAtMs = run.driver.clocks.milliseconds();
    if (run.platform.showRunState) {  // the view's text is built only for a platform to show
        run.platform.showRunState(runView(run));
    }
}

// After an input: the shown frame painted once, at once, and the state.
void inputDone(WindowRun& run) {
    if (run.platform.repaint) {
        run.platform.repaint();
    }
    showState(run);
}

// Its progress bar hidden, if it showed one.
void hideOpening(WindowRun& run, const RunOpening& opening) {
    if (opening.progressShown && run.platform.showOpening) {
        run.platform.showOpening(std::nullopt);
    }
}

// The opening's frames stepped: they become the run, and the notice says
// whether this machine agrees with the file's checkpoints.
void finishOpening(WindowRun& run) {
    const std::unique_ptr<RunOpening> opening = std::move(run.opening);
    hideOpening(run, *opening);
    becomeRun(run, opening->check, opening->history);
    run.verification.clear();
    if (!opening->record.checks.empty()) {
        run.verification.append(opening->name)
            .append(": ")
            .append(verificationLine(opening->check.verification, opening->record));
    }
    inputDone(run);
    // After the state, so that a shell whose notice waits for the user has
    // the opened run on screen behind it.
    if (!run.verification.empty() && run.platform.notice) {
        run.platform.notice(run.verification);
    }
}

// The inputs kept so far at the boundary after the shown frame.
std::size_t inputsAtNextBoundary(const WindowRun& run) {
    const std::vector<PointerInput>& inputs = run.history.record.inputs;
    const auto [first, last] = std::equal_range(
        inputs.begin(), inputs.end(), PointerInput{.frame = run.shown + 1},
        [](const PointerInput& a, const PointerInput& b) { return a.frame < b.frame; });
    return static_cast<std::size_t>(last - first);
}

// Applies `input` to the world at the boundary after the shown frame and
// keeps it there, when it takes effect. The frames after the shown one go:
// the world shown no longer leads to them. Moves of one pointer at one
// boundary are one move to the last place, which is what applying them
// all comes to.
bool keepPointerInput(WindowRun& run, PointerInput input) {
    input.frame = run.shown + 1;
    const bool given = run.givenBoundary == input.frame;
    if ((given && inputsAtNextBoundary(run) >= MAX_FRAME_INPUTS) ||
        !applyInput(run.driver.world, input)) {
        return false;
    }
    dropFramesAfter(run.history, run.shown, given);
    run.givenBoundary = input.frame;
    std::vector<PointerInput>& inputs = run.history.record.inputs;
    if (input.kind == PointerInput::Kind::MOVE && !inputs.empty() &&
        inputs.back().kind == PointerInput::Kind::MOVE && inputs.back().frame == input.frame &&
        inputs.back().pointer == input.pointer) {
        inputs.back() = input;
    } else {
        inputs.push_back(input);
    }
    return true;
}

bool takePointer(WindowRun& run, const PointerEvent& event) {
    const std::uint32_t bit = event.pointer <= MAX_POINTER ? 1u << event.pointer : 0u;
    if (event.kind == PointerEvent::Kind::PRESS && (run.pointersDown & bit) != 0) {
        return false;
    }
    if (event.kind == PointerEvent::Kind::RELEASE || event.kind == PointerEvent::Kind::CANCEL) {
        run.pointersDown &= ~bit;
    }
    const WorldPoint at = pointerToWorld(run.client, event.x, event.y, event.unitsPerPixel);
    PointerInput input{.pointer = event.pointer, .x = at.x, .y = at.y};
    switch (event.kind) {
        case PointerEvent::Kind::PRESS: {
            // A pressing pointer was up: a ball it still holds is a hold of
            // the past, shown again by stepping back into it, and it goes on
            // as it moved.
            const bool letGo =
                event.pointer <= MAX_POINTER &&
                run.driver.world.hands[event.pointer].state == Hand::State::HOLDING &&
                keepPointerInput(run,
                                 {.kind = PointerInput::Kind::RELEASE, .pointer = event.pointer});
            const std::optional<std::uint32_t> ball = ballAt(run.driver.world, at.x, at.y);
            if (!ball) {
                if (letGo) {
                    run.pointersDown |= bit;
                    inputDone(run);
                }
                return letGo;
            }
            input.kind = PointerInput::Kind::GRAB;
            input.ball = *ball;
            break;
        }
        case PointerEvent::Kind::MOVE:
            input.kind = PointerInput::Kind::MOVE;
            break;
        case PointerEvent::Kind::RELEASE:
            input.kind = PointerInput::Kind::RELEASE;
            break;
        case PointerEvent::Kind::CANCEL:
            input.kind = PointerInput::Kind::DROP;
            break;
    }
    if (!keepPointerInput(run, input)) {
        return false;
    }
    if (input.kind == PointerInput::Kind::GRAB) {
        run.pointersDown |= bit;
    }
    // A move shows at the next step; a paused run has nothing new to show.
    if (input.kind != PointerInput::Kind::MOVE) {
        inputDone(run);
    }
    return true;
}

// Escape: every held ball let go without a throw.
bool dropEveryBall(WindowRun& run) {
    bool dropped = false;
    for (std::uint32_t p = 0; p <= MAX_POINTER; ++p) {
        if (run.driver.world.hands[p].state == Hand::State::HOLDING) {
            dropped =
                keepPointerInput(run, {.kind = PointerInput::Kind::DROP, .pointer = p}) || dropped;
        }
    }
    if (dropped) {
        inputDone(run);
    }
    return dropped;
}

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
        case Control::OPEN:
            if (run.platform.chooseRun) {
                run.platform.chooseRun();
            }
            return true;
        case Control::LET_GO:
            // Only when a ball was held: otherwise the key is the window's
            // (a dialog's, the page's).
            return dropEveryBall(run);
        case Control::CANCEL_OPEN:
            cancelOpening(run);
            return true;
        case Control::NONE:
            return false;
    }
    inputDone(run);
    return true;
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
    const FrameView view = drawWorld(run.driver.buffer, run.driver.world, client);
    if (first || runStateDue(run, run.driver.clocks.milliseconds() - run.stateShownAtMs)) {
        showState(run);
    }
    return view;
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

bool takeInput(WindowRun& run, const RunInput& input) {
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

bool runStateDue(const WindowRun& run, double msSinceShown) {
    return !wantsFrames(run) || msSinceShown >= RUN_STATE_PERIOD_MS;
}

void togglePause(WindowRun& run) {
    if (run.paused) {
        run.paused = false;
        if (run.started) {
            restartClock(run);
            run.rateStartMs = run.lastRealMs;  // the rate counts running time only
            run.rateFrames = 0;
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

std::string shownRunText(const WindowRun& run) {
    if (!run.started) {
        return {};
    }
    RunRecord record = recordUpTo(run.history, run.shown, run.client);
    closeCheckpoints(record, stateHash(run.driver.world));
    return recordText(record);
}

Outcome<> openRunText(WindowRun& run, std::string_view text, std::string_view name) {
    Outcome<RunRecord> read = readRecord(text);
    if (!read.value) {
        std::string line = "Cannot open ";
        line.append(name).append(": ").append(read.why);
        if (run.platform.notice) {
            run.platform.notice(line);
        }
        return refusal(std::move(line));
    }
    openRunRecord(run, std::move(*read.value), name);
    return done();
}

void openRunRecord(WindowRun& run, RunRecord record, std::string_view name) {
    cancelOpening(run);
    run.opening = std::make_unique<RunOpening>();
    RunOpening& opening = *run.opening;
    opening.record = std::move(record);
    opening.name = name;
    opening.beganMs = run.driver.clocks.milliseconds();
    beginRecordCheck(opening.check, opening.record, &opening.history);
    continueOpening(run);
}

void continueOpening(WindowRun& run) {
    if (!run.opening) {
        return;
    }
    RunOpening& opening = *run.opening;
    const std::uint64_t frames = opening.record.elapsed.size();
    if (!run.platform.openingContinues) {
        (void)continueRecordCheck(opening.check, frames);
        finishOpening(run);
        return;
    }
    // The clock is read between groups of frames: a frame steps in a few
    // microseconds, a clock's read costs about as much.
    constexpr std::uint64_t FRAMES_BETWEEN_READS = 256;
    const Clocks& clocks = run.driver.clocks;
    const std::uint32_t sliceBegan = clocks.milliseconds();
    while (!continueRecordCheck(opening.check, FRAMES_BETWEEN_READS)) {
        const std::uint32_t now = clocks.milliseconds();
        if (now - sliceBegan >= OPEN_SLICE_MS) {
            if (now - opening.beganMs >= OPEN_PROGRESS_AFTER_MS && run.platform.showOpening) {
                opening.progressShown = true;
                run.platform.showOpening(static_cast<double>(opening.check.stepped) /
                                         static_cast<double>(frames));
            }
            run.platform.openingContinues();
            return;
        }
    }
    finishOpening(run);
}

void cancelOpening(WindowRun& run) {
    if (run.opening) {
        const std::unique_ptr<RunOpening> opening = std::move(run.opening);
        hideOpening(run, *opening);
    }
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

std::string statusLine(const WindowRun& run) {
    if (!run.started) {
        return {};
    }
    // The run's own time: what the record's elapsed column holds, in whole
    // milliseconds, so no rounding of a float shows.
    const std::uint32_t ms = run.history.record.elapsed[run.shown];
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame %" PRIu64 "  %" PRIu32 ".%03" PRIu32 " s  seed %" PRIu32
                  "  speed %s  %" PRIu32 " fps  hash %016" PRIx64,
                  run.shown, ms / 1000, ms % 1000, run.history.record.seed,
                  SPEED_NAMES[run.speed].data(), run.framesPerSecond, stateHash(run.driver.world));
    std::string status = line;
    std::string held;
    std::size_t holding = 0;
    for (const Hand& hand : run.driver.world.hands) {
        if (hand.state == Hand::State::HOLDING) {
            held.append(holding++ == 0 ? "" : ", ").append(std::to_string(hand.ball));
        }
    }
    if (holding != 0) {
        status.append(holding == 1 ? "  holding ball " : "  holding balls ").append(held);
    }
    if (run.paused) {
        status += "  paused";
    }
    return status;
}

RunView runView(const WindowRun& run) {
    const std::uint64_t frames = frameCount(run.history);
    return {.status = statusLine(run),
            .shown = run.shown,
            .last = frames == 0 ? 0 : frames - 1,
            .paused = run.paused,
            .speed = run.speed};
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
