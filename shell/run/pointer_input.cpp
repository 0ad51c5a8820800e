/*
 * Applies recorded pointer inputs to the world's grab, move, release and drop functions, and
 * converts a shell's pointer position to world coordinates.
 */
#include "shell/run/pointer_input.h"

#include <algorithm>

#include "support/precision.h"
#include "world/hands.h"

namespace vemo {

bool applyInput(World& world, const PointerInput& input) {
    const float x = static_cast<float>(input.x);
    const float y = static_cast<float>(input.y);
    switch (input.kind) {
        case PointerInput::Kind::GRAB:
            return grabBall(world, input.pointer, input.ball, x, y);
        case PointerInput::Kind::MOVE:
            return movePointer(world, input.pointer, x, y);
        case PointerInput::Kind::RELEASE:
            return releaseBall(world, input.pointer);
        case PointerInput::Kind::DROP:
            return dropBall(world, input.pointer);
    }
    return false;
}

void applyFrameInputs(World& world, std::span<const PointerInput> inputs, std::uint64_t frame) {
    // The binary search relies on the order by frame; it finds the first input not before `frame`,
    // and the loop ends at the first later one.
    auto at = std::lower_bound(
        inputs.begin(), inputs.end(), frame,
        [](const PointerInput& input, std::uint64_t f) { return input.frame < f; });
    for (; at != inputs.end() && at->frame == frame; ++at) {
        (void)applyInput(world, *at);
    }
}

WorldPoint pointerToWorld(ClientSize client, double x, double y, double unitsPerPixel) {
    const double cx = static_cast<double>(client.width / 2);
    const double cy = static_cast<double>(client.height / 2);
    // Dividing turns shell units into client pixels: in 800x600 at 1.25 units per pixel, (250,
    // 100) is pixel (200, 80), which gives (200, 220).
    return {f32(cx - x / unitsPerPixel), f32(cy - y / unitsPerPixel)};
}

}  // namespace vemo
