#pragma once

// The controls over a controlled run: the one entry of every input, and
// what each control does (pause, step, show a frame, speed, restart, save;
// the clip's mark and stretch are run_clip.h's).

#include <cstdint>
#include <string>

#include "shell/run/run_input.h"
#include "shell/run/run_record.h"

namespace vemo {

struct WindowRun;

// The one entry of every input: carries it out on the run and then asks the
// platform for what follows (a repaint and the state, a file to save to or
// to open). Returns whether the input was the controls' (a shell keeps such
// a key from the widget with the focus, and the page from the browser).
// Nothing without controls, or before the first frame. Pointers are the
// hands' (run_hands.h): a ball taken, moved or let go returns true, and a
// shell then keeps the pointer to the window. Escape cancels an opening
// under way, or else drops every held ball.
bool takeInput(WindowRun& run, const RunInput& input);

// The controls, as takeInput carries them out; tests and tools call them
// directly. Each takes effect at once on the world.
void togglePause(WindowRun& run);
void stepForward(WindowRun& run);  // pauses; a new branch from the shown frame
void stepBack(WindowRun& run);     // pauses; nothing at frame 0
// Shows `frame` (clamped to the last), for a timeline from 0 to
// frameCount(run.history) - 1. Keeps running or paused as it was; running,
// the run continues from there as a new branch.
void showFrame(WindowRun& run, std::uint64_t frame);
void setSpeed(WindowRun& run, std::uint32_t index);  // clamped to the table
// A new run seeded from the wall clock, in the current client area.
void restartNewSeed(WindowRun& run);
// The same run again from frame 0: its seed and its first client area.
void restartSameSeed(WindowRun& run);

// The record of frames 0 to the shown one, in the record format that
// replay and Open run read: what Save run offers, taken when it is asked.
std::string shownRunText(const WindowRun& run);
// That record itself, its checkpoints closed; empty before the first frame.
RunRecord shownRecord(const WindowRun& run);

}  // namespace vemo
