#include "shell/run/controlled_run.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "world/population.h"
#include "world/state_hash.h"
#include "world/step.h"

namespace vemo {
namespace {

// A path as one line of text, in UTF-8 on every platform.
std::string nameOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

void pause(ControlledRun& run) {
    run.paused = true;
    run.framesPerSecond = 0;
}

std::uint32_t manualStepMs(const ControlledRun& run) {
    return run.options.frameMs.value_or(STEP_MS);
}

// A fresh world of `seed` in the client area `first`, with no frame yet.
void startRun(ControlledRun& run, std::uint32_t seed, ClientSize first) {
    FrameDriver& driver = run.driver;
    destroyBalls(driver.world);
    driver.world.clock = {};
    driver.options = run.options;
    driver.options.seed = seed;
    driver.framesStepped = 0;
    driver.lastElapsed = 0;
    startWorld(driver, first);
    beginHistory(run.history, seed, first);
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
void settleDriver(ControlledRun& run) {
    run.driver.framesStepped = run.shown + 1;
    run.driver.lastElapsed = run.history.record.elapsed[run.shown];
}

bool frameLimitReached(const ControlledRun& run) {
    return run.options.frames && frameCount(run.history) != 0 &&
           run.shown + 1 >= *run.options.frames;
}

// Steps a new frame after the shown one, to `elapsed`, dropping the frames
// after the shown one first (a new branch).
void stepNewFrame(ControlledRun& run, std::uint32_t elapsed) {
    if (frameLimitReached(run)) {
        return;
    }
    if (frameCount(run.history) != 0) {
        dropFramesAfter(run.history, run.shown);
        ++run.shown;
    }
    stepWorld(run.driver.world, static_cast<float>(elapsed));
    addFrame(run.history, elapsed, run.client, run.driver.world);
    settleDriver(run);
    ++run.rateFrames;
}

// After the shown frame changed by hand or the run resumed: the run's clock
// goes on from the shown frame's time, and no real time before now counts.
void restartClock(ControlledRun& run) {
    run.runQuarterMs = std::uint64_t{run.history.record.elapsed[run.shown]} * 4;
    run.lastRealMs = run.driver.clocks.milliseconds();
    run.pacer = {};
}

// The next frame's elapsed milliseconds on a fixed frame clock: the shown
// frame's plus one period, which is k * M for frame k as the frame driver
// counts it (modulo 2^32 either way), and also goes on from a record opened
// from another clock.
std::uint32_t nextFixedElapsed(const ControlledRun& run) {
    return run.history.record.elapsed[run.shown] + manualStepMs(run);
}

void advanceRunning(ControlledRun& run) {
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
        stepNewFrame(run, static_cast<std::uint32_t>(run.runQuarterMs / 4));
    }
}

}  // namespace

bool advanceControlled(ControlledRun& run, ClientSize client) {
    if (client.width < 1 || client.height < 1) {
        return false;
    }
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
    return true;
}

FrameView paintControlled(ControlledRun& run, ClientSize client) {
    if (!advanceControlled(run, client)) {
        return {};
    }
    return drawWorld(run.driver.buffer, run.driver.world, client);
}

bool wantsFrames(const ControlledRun& run) {
    return !run.started || (!run.paused && !frameLimitReached(run));
}

bool runStateDue(const ControlledRun& run, double msSinceShown) {
    return !wantsFrames(run) || msSinceShown >= RUN_STATE_PERIOD_MS;
}

void togglePause(ControlledRun& run) {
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

void stepForward(ControlledRun& run) {
    if (!run.started) {
        return;
    }
    pause(run);
    stepNewFrame(run, nextFixedElapsed(run));
    restartClock(run);
}

void showFrame(ControlledRun& run, std::uint64_t frame) {
    if (!run.started) {
        return;
    }
    frame = std::min(frame, frameCount(run.history) - 1);
    showHistoryFrame(run.history, run.driver.world, run.shown, frame);
    run.shown = frame;
    settleDriver(run);
    restartClock(run);
}

void stepBack(ControlledRun& run) {
    if (!run.started) {
        return;
    }
    pause(run);
    if (run.shown > 0) {
        showFrame(run, run.shown - 1);
    }
}

void setSpeed(ControlledRun& run, std::uint32_t index) {
    run.speed = std::min<std::uint32_t>(index, std::size(SPEED_QUARTERS) - 1);
}

void faster(ControlledRun& run) {
    setSpeed(run, run.speed + 1);
}

void slower(ControlledRun& run) {
    setSpeed(run, run.speed == 0 ? 0 : run.speed - 1);
}

void restartNewSeed(ControlledRun& run) {
    if (!run.started) {
        return;
    }
    startRun(run, run.driver.clocks.wallSeconds(), run.client);
    stepNewFrame(run, 0);
}

void restartSameSeed(ControlledRun& run) {
    if (!run.started) {
        return;
    }
    const std::uint32_t seed = run.history.record.seed;
    const ClientSize first = run.history.record.sizes.front().size;
    startRun(run, seed, first);
    stepNewFrame(run, 0);
}

Outcome<> saveRun(const ControlledRun& run, const std::filesystem::path& path) {
    const std::string name = nameOf(path);
    if (!run.started) {
        return refusal("Cannot save the run to " + name + ": no frame has been shown yet");
    }
    const RunRecord record = recordUpTo(run.history, run.shown, run.client);
    // Written beside the file and renamed into place, so that a failure
    // leaves nothing half-written under the chosen name.
    std::filesystem::path temporary = path;
    temporary += ".part";
#ifdef _WIN32
    std::FILE* file = _wfopen(temporary.c_str(), L"wb");
#else
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
#endif
    if (file == nullptr) {
        return refusal("Cannot save the run to " + name + ": " + std::strerror(errno));
    }
    // The lines of the record writer itself, fed the frames as the window
    // met them: one format, written by one function.
    RecordWriter writer;
    writer.file = file;
    FrameDriver frames;
    frames.worldStarted = true;
    frames.seed = record.seed;
    std::size_t change = 0;
    ClientSize client = record.sizes.front().size;
    for (std::uint64_t frame = 0; frame < record.elapsed.size(); ++frame) {
        while (change < record.sizes.size() && record.sizes[change].frame <= frame) {
            client = record.sizes[change++].size;
        }
        frames.framesStepped = frame + 1;
        frames.lastElapsed = record.elapsed[frame];
        recordFrame(writer, frames, client);
    }
    if (change < record.sizes.size()) {
        recordFrame(writer, frames, record.sizes.back().size);  // the redraw at a new size
    }
    std::error_code error;
    if (!closeRecord(writer).value) {
        std::filesystem::remove(temporary, error);
        return refusal("Cannot save the run to " + name + ": writing failed");
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return refusal("Cannot save the run to " + name + ": " + error.message());
    }
    return done();
}

Outcome<> openRun(ControlledRun& run, const std::filesystem::path& path) {
    const std::string name = nameOf(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return refusal("Cannot open " + name + ": no such file");
    }
    if (std::filesystem::is_directory(status)) {
        return refusal("Cannot open " + name + ": a folder, not a record");
    }
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (!error && bytes > MAX_OPEN_BYTES) {
        return refusal("Cannot open " + name + ": larger than " + std::to_string(MAX_OPEN_BYTES >> 20) +
               " MB, not a record");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return refusal("Cannot open " + name + ": " + std::strerror(errno));
    }
    const Outcome<RunRecord> read = readRecord(in);
    if (in.bad()) {
        return refusal("Cannot open " + name + ": reading failed");
    }
    if (!read.value) {
        return refusal("Cannot open " + name + ": " + read.why);
    }
    const RunRecord& record = *read.value;
    startRun(run, record.seed, record.sizes.front().size);
    std::size_t change = 0;
    ClientSize client = record.sizes.front().size;
    for (std::uint64_t frame = 0; frame < record.elapsed.size(); ++frame) {
        while (change < record.sizes.size() && record.sizes[change].frame <= frame) {
            client = record.sizes[change++].size;
        }
        stepWorld(run.driver.world, static_cast<float>(record.elapsed[frame]));
        addFrame(run.history, record.elapsed[frame], client, run.driver.world);
    }
    run.shown = frameCount(run.history) - 1;
    pause(run);
    settleDriver(run);
    restartClock(run);
    return done();
}

std::string statusLine(const ControlledRun& run) {
    if (!run.started) {
        return {};
    }
    const float seconds = simulationTime(static_cast<float>(run.history.record.elapsed[run.shown]));
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame %" PRIu64 "  %.3f s  seed %" PRIu32 "  speed %s  %" PRIu32
                  " fps  hash %016" PRIx64 "%s",
                  run.shown, static_cast<double>(seconds), run.history.record.seed,
                  SPEED_NAMES[run.speed].data(), run.framesPerSecond, stateHash(run.driver.world),
                  run.paused ? "  paused" : "");
    return line;
}

int destroyControlledRun(ControlledRun& run) {
    return onDestroy(run.driver);
}

}  // namespace vemo
