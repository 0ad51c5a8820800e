#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "shell/frame_driver.h"
#include "shell/frame_pacing.h"
#include "shell/run/run_history.h"
#include "shell/run/run_options.h"
#include "support/outcome.h"

namespace vemo {

// The run in the user's hands: paused or running, stepped one frame forward
// or back, shown at any earlier frame, slowed down or sped up, restarted,
// saved and opened. The shell owns exactly one in place of its bare
// FrameDriver, calls paintControlled for every frame and one function per
// control, and shows statusLine; the world and the picture are the frame
// driver's, stepped by the same stepWorld.
//
// The run's clock: with a fixed frame clock (options.frameMs, M) frame k
// steps to k * M whatever the speed, and the speed paces the frames, one per
// M / speed real milliseconds. With the real clock the run's time advances
// by the real time between frames times the speed, while running only, so
// time spent paused never reaches the world; at speed 1 with no pause the
// frames step to exactly what the program without controls steps to. A step
// forward by hand is one frame of M ms (STEP_MS when no frame clock was
// given) after the shown frame.
inline constexpr std::uint32_t STEP_MS = 16;

// Speeds, slowest first, as quarters of real time, and as the status line
// and a shell's choice box show them.
inline constexpr std::uint32_t SPEED_QUARTERS[] = {1, 2, 4, 8};
inline constexpr std::string_view SPEED_NAMES[] = {"1/4", "1/2", "1", "2"};
inline constexpr std::uint32_t NORMAL_SPEED = 2;  // index of 1

// The largest record Open run reads; a ten-minute run is about 250 kB.
inline constexpr std::uintmax_t MAX_OPEN_BYTES = 64u << 20;

struct ControlledRun {
    FrameDriver driver;  // its world is the world of the shown frame
    RunOptions options;  // as the user gave them; set before the first frame
    RunHistory history;  // every frame stepped so far
    bool started = false;
    bool paused = false;
    std::uint64_t shown = 0;             // the frame on screen
    std::uint32_t speed = NORMAL_SPEED;  // index into SPEED_QUARTERS
    std::uint64_t runQuarterMs = 0;      // the run's clock, in quarters of a millisecond
    std::uint32_t lastRealMs = 0;        // the real clock when the run's clock last moved
    FramePacer pacer;                    // frame-clock runs: on the run's clock
    ClientSize client;                   // the last painted client area
    // Frames a second: frames stepped over the last whole second of running
    // real time; 0 while paused.
    std::uint32_t rateStartMs = 0;
    std::uint32_t rateFrames = 0;
    std::uint32_t framesPerSecond = 0;
};

// A paint's steps: starts the run on the first frame with a client area, or
// steps a new frame when running and one is due (dropping any frames after
// the shown one first). False, and nothing done, for an empty client area.
bool advanceControlled(ControlledRun& run, ClientSize client);

// One paint: advanceControlled, then the shown frame drawn. No picture for
// an empty client area.
FrameView paintControlled(ControlledRun& run, ClientSize client);

// Whether the shell should keep asking for frames: false while paused or
// once a frame limit is reached, so that the program idles.
bool wantsFrames(const ControlledRun& run);

// While the run runs, its status line and timeline change with every
// frame, faster than anyone reads them, and shown that often they cost a
// shell more than the picture. So a shell shows them after a frame only
// when the run has stopped (paused, at its limit) or when this long has
// passed since it last did; after a control, always.
inline constexpr double RUN_STATE_PERIOD_MS = 100;
bool runStateDue(const ControlledRun& run, double msSinceShown);

// The controls. Each takes effect at once on the world; the shell repaints
// after it.
void togglePause(ControlledRun& run);
void stepForward(ControlledRun& run);  // pauses; a new branch from the shown frame
void stepBack(ControlledRun& run);     // pauses; nothing at frame 0
// Shows `frame` (clamped to the last), for a timeline from 0 to
// frameCount(run.history) - 1. Keeps running or paused as it was; running,
// the run continues from there as a new branch.
void showFrame(ControlledRun& run, std::uint64_t frame);
void setSpeed(ControlledRun& run, std::uint32_t index);  // clamped to the table
void faster(ControlledRun& run);
void slower(ControlledRun& run);
// A new run seeded from the wall clock, in the current client area.
void restartNewSeed(ControlledRun& run);
// The same run again from frame 0: its seed and its first client area.
void restartSameSeed(ControlledRun& run);

// Writes the record of frames 0 to the shown one (the existing record
// format, which replay and openRun read) to a temporary file beside `path`
// and renames it into place. Refused with one line saying
// why, with nothing left under `path` that was not there, and the run goes
// on untouched.
Outcome<> saveRun(const ControlledRun& run, const std::filesystem::path& path);

// Reads the record at `path` and makes it the run: shown at its last frame,
// paused, every frame kept. Refused with one line naming the
// file and the problem (missing, unreadable, too large, or the reader's
// "line N: ..."), and the run is untouched.
Outcome<> openRun(ControlledRun& run, const std::filesystem::path& path);

// "frame 120  1.920 s  seed 5  speed 1  60 fps  hash 0123456789abcdef",
// (frame number, simulated seconds of the shown frame, seed, speed, frames
// stepped a second),
// with "  paused" while paused; the hash is stateHash of the shown world.
std::string statusLine(const ControlledRun& run);

// Releases the buffer and the balls, as onDestroy; returns 0.
[[nodiscard]] int destroyControlledRun(ControlledRun& run);

}  // namespace vemo
