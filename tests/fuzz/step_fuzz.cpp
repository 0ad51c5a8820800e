// The time step on worlds no creation would make: any float bit pattern in
// every field that the step reads, any box, any sequence of elapsed times.
// Whatever it computes, the list must keep every ball exactly once, come out
// sorted by y when no NaN is around, and leave each contact memory with one
// entry per other ball.
//
// Input: u8 flags, i32 box width, i32 box height, f32 lastTime, u8 ball
// count, then per ball f32 radius, mass, x, y, vx, vy; then up to 32 calls,
// each u8 kind and u32 elapsed (kind odd: the u32 is the float's bits; even:
// a millisecond count as the frame driver passes it).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "support/float_bits.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/lib/world.h"
#include "world/step.h"
#include "world/step_invariants.h"
#include "world/world.h"

namespace {

using namespace vemo;

constexpr unsigned MAX_BALLS = 64;
constexpr int MAX_CALLS = 32;

void fail(const char* what, int call) {
    std::fprintf(stderr, "step fuzz: %s (call %d)\n", what, call);
    std::abort();
}

// The balls as a set: their addresses in address order.
std::vector<const Ball*> ballsOf(const World& world) {
    std::vector<const Ball*> balls;
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        balls.push_back(world.balls.at(i));
    }
    std::sort(balls.begin(), balls.end(), std::less<const Ball*>());
    return balls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t flags = in.u8();
    World world;
    world.box.width = in.i32();
    world.box.height = in.i32();
    world.clock.lastTime = in.f32();
    const unsigned count = in.u8() % (MAX_BALLS + 1);
    for (unsigned i = 0; i < count; ++i) {
        auto ball = std::make_unique<Ball>();
        ball->radius = in.f32();
        ball->mass = in.f32();
        ball->x = in.f32();
        ball->y = in.f32();
        ball->vx = in.f32();
        ball->vy = in.f32();
        world.balls.append(std::move(ball));
    }
    // Sized like createBalls sizes them, or left empty as a hand-built list
    // leaves them: both must end with the same entries.
    if ((flags & 1) != 0) {
        for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
            world.balls.at(i)->contacts.reserve(world.balls.count());
        }
    }

    const std::vector<const Ball*> owned = ballsOf(world);
    for (int call = 0; call < MAX_CALLS && !in.empty(); ++call) {
        const bool rawBits = (in.u8() & 1) != 0;
        const std::uint32_t word = in.u32();
        const float elapsed = rawBits ? floatFromBits(word) : static_cast<float>(word);

        const float t = simulationTime(elapsed);
        const bool runs = !(t == 0.0f || t == world.clock.lastTime);
        const std::uint64_t before = stateHash(world);
        stepWorld(world, elapsed);

        if (ballsOf(world) != owned) {
            fail("the list lost, duplicated or invented a ball", call);
        }
        if (!runs) {
            if (stateHash(world) != before) {
                fail("a step that should not run changed the world", call);
            }
            continue;
        }
        if (floatBits(world.clock.lastTime) != floatBits(t)) {
            fail("lastTime is not the step's t", call);
        }
        if (const char* broken = brokenStepInvariant(world)) {
            fail(broken, call);
        }
    }
    return 0;
}
