#pragma once

#include <cstdint>
#include <span>

#include "shell/frame_driver.h"
#include "world/constants.h"
#include "world/world.h"

namespace vemo {

// A pointer's input, applied at the step boundary before frame `frame`
// steps: a grab of ball `ball` (its place in the list then) at (x, y) in
// world coordinates, a move to (x, y), a release (the ball goes on with the
// motion it had) or a drop (it stops). What the run keeps of the user's
// hands, in its history and its record; never screen pixels, so that no
// window size, screen density or page zoom changes a replay.
struct PointerInput {
    enum class Kind { GRAB, MOVE, RELEASE, DROP };
    Kind kind = Kind::GRAB;
    std::uint64_t frame = 0;
    std::uint32_t pointer = 0;
    std::uint32_t ball = 0;  // GRAB
    double x = 0;            // GRAB, MOVE
    double y = 0;
};

// The largest pointer number, and the most inputs one step boundary takes:
// four for each pointer (a grab, a move, a release and a grab again) is more
// than a hand does between two frames, and a record that claims more is
// refused rather than replayed at any length.
inline constexpr std::uint32_t MAX_POINTER = POINTER_COUNT - 1;
inline constexpr std::uint32_t MAX_FRAME_INPUTS = 4 * POINTER_COUNT;

// Carries out one input on the world; whether it took effect (world/hands.h
// says when it does not). Coordinates are rounded to float, as a ball's are.
bool applyInput(World& world, const PointerInput& input);

// The inputs of frame `frame`, in their order, of a list ordered by frame:
// every replay of a run calls it before it steps that frame, so a replay
// meets each input where the run did.
void applyFrameInputs(World& world, std::span<const PointerInput> inputs, std::uint64_t frame);

// A point in the world, as a ball's centre is kept.
struct WorldPoint {
    float x = 0;
    float y = 0;
};

// The world's point under (x, y), given in a shell's own units with
// `unitsPerPixel` of them to one pixel of `client`, the client area the
// frame is drawn in: Qt's logical pixels are the client's (1), Windows'
// physical ones are the monitor's scale (DPI / 96), the page's CSS pixels
// are the canvas's shown width over its width in pixels. The world's centre
// is the client area's, +x to the left and +y up, as the frame draws it.
WorldPoint pointerToWorld(ClientSize client, double x, double y, double unitsPerPixel);

}  // namespace vemo
