#pragma once

// How a controlled run starts, steps and shows its frames: what the paint,
// the controls, the hands and the opening share.

#include <cstdint>

#include "shell/frame_driver.h"

namespace vemo {

struct WindowRun;
struct RunHistory;
struct RecordCheck;
struct RunRecord;

// A fresh world of `seed` in the client area `first`, with no frame yet,
// on a clock and a frame rate of its own: nothing of the run before it
// (its time, its sizes, its inputs, its clip mark) carries over.
void startRun(WindowRun& run, std::uint32_t seed, ClientSize first);

// Whether the run's frame limit (options.frames) keeps it from stepping on.
bool frameLimitReached(const WindowRun& run);

// Steps a new frame after the shown one, to `elapsed`, dropping the frames
// after the shown one first (a new branch), but the inputs given at the
// shown frame: the world holds them already.
void stepNewFrame(WindowRun& run, std::uint32_t elapsed);

// The frame driver's account of the frames, as recordFrame and
// stillStepping read it: the shown frame is the last one stepped.
void settleDriver(WindowRun& run);

// After the shown frame changed by hand or the run resumed: the run's clock
// goes on from the shown frame's time, and no real time before now counts.
void restartClock(WindowRun& run);

// The next frame's elapsed milliseconds by hand or on a fixed frame clock:
// the shown frame's plus one period, which is k * M for frame k as the frame
// driver counts it (modulo 2^32 either way), and also goes on from a record
// opened from another clock.
std::uint32_t nextFixedElapsed(const WindowRun& run);

// Paused, and so stepping no frames a second.
void pause(WindowRun& run);

// Makes the frames `check` stepped into `history` the run, shown at the
// last, paused: what Open run and showing the controls come to.
void becomeRun(WindowRun& run, RecordCheck& check, RunHistory& history);

// The same at once, every frame stepped again from `record`.
void adoptRecord(WindowRun& run, const RunRecord& record);

}  // namespace vemo
