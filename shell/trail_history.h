#pragma once

// The recent path of every ball's centre, for the trails drawn over a
// frame: what the frames of the run up to the shown one say, never what a
// window happened to draw, so that a frame has the same trails however it
// was reached.

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/client_size.h"
#include "world/world.h"

namespace vemo {

// How far back a trail reaches, in the run's elapsed milliseconds.
inline constexpr std::uint32_t TRAIL_MS = 1000;

// The run's time from a frame at `from` to the next at `to`: modulo 2^32, as
// the elapsed count wraps, so that a time that goes back (only a made-up
// record has one) counts as nearly 2^32 ms and ends every trail there.
inline std::uint32_t stepMs(std::uint32_t from, std::uint32_t to) {
    return to - from;
}

// A ball's centre after one frame, in world coordinates, and its pixel
// (screenPoint) in the client area the trails were last drawn in.
struct TrailPoint {
    std::uint64_t frame = 0;
    float x = 0;
    float y = 0;
    Point screen;
};

// The frames firstFrame, firstFrame + 1, ... up to the last one fed, each
// within TRAIL_MS of the last: frame f is held while the stepMs of the
// frames after it up to the last add up to at most TRAIL_MS, and no earlier
// frame. Added step by step, a frame once out of reach stays out, so the
// trails of each frame follow from the last one's. The balls' centres are
// kept by the ball's identity (Ball::id), since the list is re-sorted by
// height every step.
struct TrailHistory {
    std::uint64_t firstFrame = 0;
    std::vector<std::uint32_t> elapsed;  // each held frame's elapsed ms, oldest first
    // The elapsed ms of frame firstFrame - 1, the newest one given up,
    // when it is known; with firstFrame 0 there is none.
    std::optional<std::uint32_t> before;
    std::vector<std::vector<TrailPoint>> paths;  // by identity, oldest first
    // The points' pixels are those of `mappedFor` for every frame before
    // `mappedNext`: a frame's trails are drawn again every frame, so each
    // centre is mapped once rather than every time it is drawn.
    ClientSize mappedFor;
    std::uint64_t mappedNext = 0;
};

// Empties the trails, to be fed from frame `from` on; `before` is the
// elapsed ms of frame from - 1 when it is known. Keeps the storage.
void clearTrails(TrailHistory& trails, std::uint64_t from = 0,
                 std::optional<std::uint32_t> before = std::nullopt);

// Whether any frame is held, and the last of them.
bool holdsTrails(const TrailHistory& trails);
std::uint64_t lastTrailFrame(const TrailHistory& trails);

// Adds the world after frame `frame`, stepped to `elapsed`, and gives up
// the frames that fell out of reach. A frame other than the one after the
// last held starts the trails again from it.
void feedTrails(TrailHistory& trails, std::uint64_t frame, std::uint32_t elapsed,
                const World& world);

// Forgets every frame after `frame`: the trails of `frame` itself, shown
// again after a step back, when trailsComplete says the frames given up
// earlier did not reach it.
void forgetTrailsAfter(TrailHistory& trails, std::uint64_t frame);

// Sets every held point's pixel for the client area `client`: the points
// not mapped yet, or all of them for another client area.
void mapTrails(TrailHistory& trails, ClientSize client);

// Whether the trails hold every frame that reaches the last one held: the
// run's first frame is among them, or the frame before the first held is
// known to lie out of reach.
bool trailsComplete(const TrailHistory& trails);

}  // namespace vemo
