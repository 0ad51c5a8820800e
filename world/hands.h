#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "world/ball.h"
#include "world/constants.h"

namespace vemo {

struct World;

// A pointer's hold on a ball. The ball itself carries the mark (its
// `reserved` word is the pointer's number plus one, or LET_GO_MARK once
// dropped until the next step stops it), so the hold follows the ball
// through the sorts and the snapshots; the hand keeps where the pointer is
// and where on the ball it took hold.
//
// A hold changes no motion field until the next step: taking, moving and
// letting go set the mark and the hand only, so the state hash of a world
// and the checkpoints of its record are those of the frame that stepped,
// whatever the user did since.
struct Hand {
    // DROPPING: let go without a throw; the pointer takes nothing more
    // until the step has stopped the ball, so that a press the system sends
    // again at once (Escape with the button still down) takes nothing.
    enum class State : std::uint32_t { FREE, HOLDING, DROPPING };
    State state = State::FREE;
    bool caught = false;     // taken since the last step: the hand stops it
    std::uint32_t ball = 0;  // the ball's place in the list when taken, as the record names it
    float pointerX = 0, pointerY = 0;  // the pointer, in world coordinates
    float offsetX = 0, offsetY = 0;    // the ball's centre minus the pointer when taken
};

using Hands = std::array<Hand, POINTER_COUNT>;

// A ball let go without a throw: the next step stops it where it is.
inline constexpr std::uint32_t LET_GO_MARK = POINTER_COUNT + 1;

// Whether a pointer holds `ball`. Any other word in `reserved` is no hold:
// only grabBall writes one, and the step then treats the ball as free.
inline bool isHeld(const Ball& ball) {
    return ball.reserved - 1 < POINTER_COUNT;  // 0 wraps to the largest word
}

// The pointer holding `ball`, or none.
inline std::optional<std::uint32_t> holder(const Ball& ball) {
    if (!isHeld(ball)) {
        return std::nullopt;
    }
    return ball.reserved - 1;
}

// Whether any pointer holds a ball.
bool anyHeld(const Hands& hands);

// The ball under (x, y): the last in the list whose disc holds the point,
// which is the one drawn on top. None over empty space.
std::optional<std::uint32_t> ballAt(const World& world, float x, float y);

// What a pointer does, each at a step boundary. Each returns whether it
// took effect: a pointer takes a ball only when it holds none and the ball
// is free, and moves or lets go only what it holds. Out-of-range pointers
// and balls take no effect.
bool grabBall(World& world, std::uint32_t pointer, std::uint32_t ball, float x, float y);
bool movePointer(World& world, std::uint32_t pointer, float x, float y);
// Lets go now: the ball goes on with the velocity it moved with last.
bool releaseBall(World& world, std::uint32_t pointer);
// Lets go without a throw: the next step stops the ball where it is, and
// frees the pointer.
bool dropBall(World& world, std::uint32_t pointer);

// The step's hold phase, after the prediction: every held ball is predicted
// where its hand puts it instead. See docs/hands.md for the rules and the
// operation order.
void holdBalls(World& world, float dt);

}  // namespace vemo
