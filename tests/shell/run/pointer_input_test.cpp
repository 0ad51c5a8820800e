// A pointer's inputs: each kind carried out on the world as the hands' rule
// of that name, at the boundary of its own frame only, and a shell's point
// mapped to the world's point drawn under it.

#include "shell/run/pointer_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/lib/world.h"
#include "world/hands.h"
#include "world/population.h"

namespace vemo {
namespace {

// What a world's hand and ball say after inputs, written out by hand.
struct HandAfter {
    Hand::State state;
    std::uint32_t reserved;  // of ball 3
    float pointerX;
    float pointerY;
};

struct ApplyCase {
    const char* name;
    std::vector<PointerInput> inputs;  // pointer 2, ball 3, applied in order
    std::vector<bool> took;
    HandAfter after;
};

class ApplyingInputs : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyingInputs, CarriesOutEachKindAsTheHandsRuleOfItsName) {
    World world = testing::seededWorld(5, 300, 200, 10);
    for (std::size_t k = 0; k < GetParam().inputs.size(); ++k) {
        EXPECT_EQ(applyInput(world, GetParam().inputs[k]), GetParam().took[k]) << "input " << k;
    }
    const Hand& hand = world.hands[2];
    EXPECT_EQ(hand.state, GetParam().after.state);
    EXPECT_EQ(world.balls.at(3)->reserved, GetParam().after.reserved);
    EXPECT_EQ(hand.pointerX, GetParam().after.pointerX);
    EXPECT_EQ(hand.pointerY, GetParam().after.pointerY);
    destroyBalls(world);
}

constexpr PointerInput grab{
    .kind = PointerInput::Kind::GRAB, .pointer = 2, .ball = 3, .x = 1.25, .y = -7.5};
constexpr PointerInput move{.kind = PointerInput::Kind::MOVE, .pointer = 2, .x = 40.1, .y = 0.1};
constexpr PointerInput release{.kind = PointerInput::Kind::RELEASE, .pointer = 2};
constexpr PointerInput drop{.kind = PointerInput::Kind::DROP, .pointer = 2};
constexpr std::uint32_t HELD_BY_POINTER_2 = 3;  // the pointer's number plus one

INSTANTIATE_TEST_SUITE_P(
    Kinds, ApplyingInputs,
    ::testing::Values(ApplyCase{"a_grab_holds_the_ball_where_the_pointer_is",
                                {grab},
                                {true},
                                {Hand::State::HOLDING, HELD_BY_POINTER_2, 1.25f, -7.5f}},
                      // Kept as doubles, applied as the floats a ball's place is.
                      ApplyCase{"a_move_takes_the_point_rounded_to_float",
                                {grab, move},
                                {true, true},
                                {Hand::State::HOLDING, HELD_BY_POINTER_2, 40.1f, 0.1f}},
                      ApplyCase{"a_release_frees_the_ball_and_the_hand",
                                {grab, release},
                                {true, true},
                                {Hand::State::FREE, 0, 0, 0}},
                      ApplyCase{"a_drop_marks_the_ball_to_stop",
                                {grab, drop},
                                {true, true},
                                {Hand::State::DROPPING, LET_GO_MARK, 0, 0}},
                      ApplyCase{"nothing_held_nothing_moves_or_lets_go",
                                {move, release, drop},
                                {false, false, false},
                                {Hand::State::FREE, 0, 0, 0}},
                      ApplyCase{"a_second_grab_of_a_holding_pointer_takes_nothing",
                                {grab, PointerInput{.pointer = 2, .ball = 4}},
                                {true, false},
                                {Hand::State::HOLDING, HELD_BY_POINTER_2, 1.25f, -7.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A replay applies, before frame f steps, the inputs of frame f in their
// order, and none of another frame's.
TEST(FrameInputs, AreThoseOfTheFrameInTheirOrder) {
    const std::vector<PointerInput> inputs = {
        {.kind = PointerInput::Kind::GRAB, .frame = 3, .pointer = 0, .ball = 1},
        {.kind = PointerInput::Kind::GRAB, .frame = 4, .pointer = 1, .ball = 2, .x = 5, .y = 6},
        {.kind = PointerInput::Kind::MOVE, .frame = 4, .pointer = 1, .x = 7, .y = 8},
        {.kind = PointerInput::Kind::MOVE, .frame = 4, .pointer = 1, .x = 9, .y = 10},
        {.kind = PointerInput::Kind::GRAB, .frame = 5, .pointer = 3, .ball = 0}};
    World world = testing::seededWorld(5, 300, 200, 10);
    applyFrameInputs(world, inputs, 4);
    EXPECT_EQ(world.hands[0].state, Hand::State::FREE);
    EXPECT_EQ(world.hands[3].state, Hand::State::FREE);
    EXPECT_EQ(world.hands[1].state, Hand::State::HOLDING);
    EXPECT_EQ(world.hands[1].ball, 2u);
    EXPECT_EQ(world.hands[1].pointerX, 9.0f);  // the moves in order: the last stays
    EXPECT_EQ(world.hands[1].pointerY, 10.0f);
    applyFrameInputs(world, inputs, 6);  // none
    applyFrameInputs(world, inputs, 2);
    EXPECT_EQ(world.hands[0].state, Hand::State::FREE);
    destroyBalls(world);
}

// The pointer's point is the world's point drawn under it, in a shell's own
// units at any scale: the centre of the client area is the world's origin,
// +x to the left and +y up.
struct MappingCase {
    const char* name;
    ClientSize client;
    double x, y, unitsPerPixel;
    float wantX, wantY;
};

class PointerMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PointerMapping, IsTheWorldPointDrawnUnderIt) {
    const MappingCase& c = GetParam();
    const WorldPoint p = pointerToWorld(c.client, c.x, c.y, c.unitsPerPixel);
    EXPECT_EQ(p.x, c.wantX);
    EXPECT_EQ(p.y, c.wantY);
}

INSTANTIATE_TEST_SUITE_P(
    Shells, PointerMapping,
    ::testing::Values(
        MappingCase{"the_centre", {400, 300}, 200, 150, 1, 0, 0},
        MappingCase{"the_top_left_corner", {400, 300}, 0, 0, 1, 200, 150},
        MappingCase{"an_odd_client_area", {401, 301}, 0.5, 300.25, 1, 199.5, -150.25},
        MappingCase{"physical_pixels_at_150_percent", {400, 300}, 450, 75, 1.5, -100, 100},
        MappingCase{"physical_pixels_at_200_percent", {400, 300}, 1, 1, 2, 199.5, 149.5},
        MappingCase{"css_pixels_of_a_canvas_shown_half_size", {400, 300}, 100, 75, 0.5, 0, 0}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vemo
