#pragma once

// The trails of a controlled run's shown frame, kept from the run's history
// so that they are the same however the frame was reached: stepping on,
// stepping back, the timeline or opening a run.

#include <cstdint>

#include "shell/trail_history.h"
#include "world/world.h"

namespace vemo {

struct RunHistory;

// The first frame whose centre the trails of `frame` hold: the earliest f
// whose steps to `frame` add up to at most TRAIL_MS (trail_history.h).
std::uint64_t firstTrailFrame(const RunHistory& history, std::uint64_t frame);

// Makes `trails` the trails of frame `frame` of `history`, `shown` being the
// world at that frame: the frame after the last held is fed as it is, a
// frame among those held forgets the later ones, and any other frame, or
// one the held frames no longer reach, steps again from the history's
// snapshot before firstTrailFrame in `scratch`, a world of the caller's that
// nothing else reads.
void showTrailsAt(TrailHistory& trails, const RunHistory& history, std::uint64_t frame,
                  const World& shown, World& scratch);

}  // namespace vemo
