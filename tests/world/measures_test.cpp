#include "world/measures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/constants.h"

namespace vemo {
namespace {

struct HandBall {
    float radius;
    float y;
    float vx;
    float vy;
};

// A world of hand-placed balls and the measures derived by hand for it.
struct MeasureCase {
    std::string name;
    int height;
    std::vector<HandBall> balls;
    RunMeasures expected;
};

World handWorld(const MeasureCase& c) {
    World world;
    world.box = {400, c.height};
    for (const HandBall& h : c.balls) {
        auto ball = std::make_unique<Ball>();
        ball->radius = h.radius;
        ball->mass = h.radius * MASS_PER_RADIUS;
        ball->y = h.y;
        ball->vx = h.vx;
        ball->vy = h.vy;
        world.balls.append(std::move(ball));
    }
    return world;
}

class Measures : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(Measures, AreTheHandDerivedTotals) {
    const World world = handWorld(GetParam());
    const RunMeasures m = measureWorld(world);
    const RunMeasures& e = GetParam().expected;
    EXPECT_EQ(m.kinetic, e.kinetic);
    EXPECT_EQ(m.potential, e.potential);
    EXPECT_EQ(m.energy, e.energy);
    EXPECT_EQ(m.momentumX, e.momentumX);
    EXPECT_EQ(m.momentumY, e.momentumY);
}

constexpr float HUGE_VX = 0x1p50f;

INSTANTIATE_TEST_SUITE_P(
    Worlds, Measures,
    ::testing::Values(
        MeasureCase{"Empty", 400, {}, {0, 0, 0, 0, 0}},
        // The floor of a box of odd height is at -(341 div 2) = -170: a
        // ball resting there has no potential, where half of 341 exactly
        // would leave it 180 * 9.8 * 0.5.
        MeasureCase{"RestingOnTheFloorOfAnOddBox", 341, {{12, 12 - 170, 0, 0}}, {0, 0, 0, 0, 0}},
        MeasureCase{"RestingOnTheFloor", 400, {{10, 10 - 200, 0, 0}}, {0, 0, 0, 0, 0}},
        // Mass 150 at speed 5 along the floor: 0.5 * 150 * 25.
        MeasureCase{"MovingAlongTheFloor", 400, {{10, -190, 3, -4}}, {1875, 0, 1875, 450, -600}},
        // Mass 150 at rest 190 above where it would rest: 150 * 9.8 * 190.
        MeasureCase{"AtRestInTheMiddle", 400, {{10, 0, 0, 0}}, {0, 279300, 279300, 0, 0}},
        MeasureCase{
            "TwoBalls", 400, {{10, 0, 0, 0}, {10, -190, 3, -4}}, {1875, 279300, 281175, 450, -600}},
        // Summed in list order: 75 * 2^50 less itself, then 75. Backwards,
        // 75 - 75 * 2^50 rounds to a multiple of 16, 80 above it, and the
        // total would be 80.
        MeasureCase{"SummedInListOrder",
                    400,
                    {{5, -195, HUGE_VX, 0}, {5, -195, -HUGE_VX, 0}, {5, -195, 1, 0}},
                    {75 * 0x1p100, 0, 75 * 0x1p100, 75, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vemo
