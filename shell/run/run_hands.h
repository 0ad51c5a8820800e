#pragma once

// The user's hands in a controlled run: pointer events become the world's
// inputs at the next step boundary, kept in the run's history.

#include "shell/run/pointer_input.h"
#include "shell/run/run_input.h"

namespace vemo {

struct WindowRun;

// A pointer reaches the world at the next step boundary, the one after the
// shown frame, in world coordinates (pointer_input.h), and is kept in the
// history and so in every record of the run. A press on a ball takes hold of
// it, a press on empty space does nothing; a move carries the held ball, a
// release throws it, a cancel drops it (lets it go without a throw). A ball
// shown held at an earlier frame stays held when the run goes on from there,
// until its pointer presses again or every ball is dropped. Returns whether
// the pointer took, moved or let go a ball (a shell then keeps the pointer
// to the window). Acting while an earlier frame is shown starts a new
// future from it: the frames after it are dropped.
bool takePointer(WindowRun& run, const PointerEvent& event);

// Escape (Control::LET_GO): every held ball dropped, as dropBall lets one
// go. Whether a ball was held.
bool dropHeldBalls(WindowRun& run);

// Applies `input` to the world at the boundary after the shown frame and,
// when it takes effect, keeps it there and drops the frames after the shown
// one: the world shown no longer leads to them. Moves of one pointer at one
// boundary are kept as one move to the last place, which is what applying
// them all comes to. Whether it took effect.
bool applyPointerInput(WindowRun& run, PointerInput input);

}  // namespace vemo
