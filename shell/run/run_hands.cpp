/*
 * Turns pointer events into inputs of the world at the boundary after the shown frame, numbered
 * run.shown + 1. Both takePointer and dropHeldBalls go through applyPointerInput, which changes
 * the world first and the history second, so that a refused input leaves the history as it was.
 * run.pointersDown holds a bit for a pointer that is down, and run.givenBoundary names the
 * boundary whose inputs the shown world already holds.
 */
#include "shell/run/run_hands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "shell/run/window_run.h"
#include "world/hands.h"

namespace vemo {
namespace {

// The inputs kept so far at the boundary after the shown frame.
std::size_t inputsAtNextBoundary(const WindowRun& run) {
    const std::vector<PointerInput>& inputs = run.history.record.inputs;
    // The search needs the inputs in ascending frame order, which applyPointerInput keeps by
    // dropping later ones before it appends. With frame 10 shown and inputs at 4, 11 and 11, the
    // count is 2.
    const auto [first, last] = std::equal_range(
        inputs.begin(), inputs.end(), PointerInput{.frame = run.shown + 1},
        [](const PointerInput& a, const PointerInput& b) { return a.frame < b.frame; });
    return static_cast<std::size_t>(last - first);
}

}  // namespace

bool applyPointerInput(WindowRun& run, PointerInput input) {
    input.frame = run.shown + 1;
    const bool given = run.givenBoundary == input.frame;
    // The count is tested before applyInput, which changes the world. When not `given`, inputs
    // kept at this boundary belong to the old future and are dropped below, so they do not count.
    if ((given && inputsAtNextBoundary(run) >= MAX_FRAME_INPUTS) ||
        !applyInput(run.driver.world, input)) {
        return false;
    }
    dropFramesAfter(run.history, run.shown, given);
    forgetGraphAfter(run, run.shown);
    run.givenBoundary = input.frame;
    run.verification.clear();  // no longer the run as it opened
    std::vector<PointerInput>& inputs = run.history.record.inputs;
    // Only a move directly before this one is replaced: moves of pointers 0, 0, 1, 0 are kept as
    // 0, 1, 0.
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
    // A pointer above MAX_POINTER gets no bit: it is never marked down, and its number is never
    // used as a shift.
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
                applyPointerInput(run,
                                  {.kind = PointerInput::Kind::RELEASE, .pointer = event.pointer});
            const std::optional<std::uint32_t> ball = ballAt(run.driver.world, at.x, at.y);
            if (!ball) {
                // The release above has already changed the run, so it is reported even though no
                // ball is taken.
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
    if (!applyPointerInput(run, input)) {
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

bool dropHeldBalls(WindowRun& run) {
    bool dropped = false;
    for (std::uint32_t p = 0; p <= MAX_POINTER; ++p) {
        if (run.driver.world.hands[p].state == Hand::State::HOLDING) {
            // The call stands left of || so that it runs for each held ball, even after one has
            // dropped.
            dropped =
                applyPointerInput(run, {.kind = PointerInput::Kind::DROP, .pointer = p}) || dropped;
        }
    }
    if (dropped) {
        inputDone(run);
    }
    return dropped;
}

}  // namespace vemo
