// The list's own operations: the stable sorts, both the merge sort and the
// fast path that reverses and inserts, against std::stable_sort on lists
// with ties, and the order they give lists with NaN heights; and removing
// from the end of a list whose order is no longer the order of creation.

#include "world/ball_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/lib/world.h"
#include "world/step.h"

namespace vemo {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// A list whose balls have the given predicted heights, in that order.
BallList listOfHeights(const std::vector<float>& heights) {
    BallList balls;
    for (float height : heights) {
        balls.append(testing::predictedBall(0, height, 0, 0));
    }
    return balls;
}

std::vector<Ball*> orderOf(const BallList& balls) {
    std::vector<Ball*> order;
    for (std::uint32_t i = 0; i < balls.count(); ++i) {
        order.push_back(balls.at(i));
    }
    return order;
}

// Heights drawn from a handful of values, so that most balls tie with others.
std::vector<float> manyTies(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(0, 5);
    std::vector<float> heights;
    for (int i = 0; i < count; ++i) {
        heights.push_back(static_cast<float>(value(random)) - 2.5f);
    }
    return heights;
}

struct TieCase {
    const char* name;
    std::vector<float> heights;
};

void PrintTo(const TieCase& c, std::ostream* out) {
    *out << c.name;
}

const TieCase TIE_CASES[] = {
    {"Empty", {}},
    {"One", {1}},
    {"TwoEqual", {2, 2}},
    {"AllEqual", {3, 3, 3, 3, 3, 3, 3}},
    {"AscendingWithTies", {1, 1, 2, 2, 2, 3, 4, 4}},
    {"DescendingWithTies", {4, 4, 3, 2, 2, 2, 1, 1}},
    {"Alternating", {1, 2, 1, 2, 1, 2, 1, 2, 1}},
    {"SignedZerosAreEqual", {0.0f, -0.0f, 1, 0.0f, -0.0f, -1, -0.0f}},
    {"InfinitiesTie", {INF, -INF, 1, INF, -INF, 0, INF}},
    {"SixtyWithTies", manyTies(1, 60)},
    {"OddLengthWithTies", manyTies(2, 37)},
};

// Every way the list sorts: the merge sort, the fast path, and the step's
// sorts, which choose between them (the fast path here: no NaN).
enum class Sorter { MERGE, FROM_OPPOSITE, STEP };
enum class Direction { HIGHEST_FIRST, LOWEST_FIRST };

constexpr auto HIGHER = [](const Ball& a, const Ball& b) { return a.py > b.py; };
constexpr auto LOWER = [](const Ball& a, const Ball& b) { return a.py < b.py; };

void sortList(BallList& balls, Sorter sorter, Direction direction) {
    const bool highest = direction == Direction::HIGHEST_FIRST;
    switch (sorter) {
        case Sorter::MERGE:
            highest ? balls.stableSort(HIGHER) : balls.stableSort(LOWER);
            break;
        case Sorter::FROM_OPPOSITE:
            highest ? balls.stableSortFromOpposite(HIGHER) : balls.stableSortFromOpposite(LOWER);
            break;
        case Sorter::STEP:
            highest ? sortHighestFirst(balls) : sortLowestFirst(balls);
            break;
    }
}

// Each list as given, reversed (the order the step's sorts meet), and
// sorted the other way first.
enum class Start { AS_GIVEN, REVERSED, OPPOSITE_ORDER };

using TieParam = std::tuple<TieCase, Sorter, Direction, Start>;

class StableSorts : public ::testing::TestWithParam<TieParam> {};

TEST_P(StableSorts, KeepEqualBallsInTheirOrderAsStdStableSortDoes) {
    const auto& [tieCase, sorter, direction, start] = GetParam();
    std::vector<float> heights = tieCase.heights;
    if (start == Start::REVERSED) {
        std::reverse(heights.begin(), heights.end());
    }
    BallList balls = listOfHeights(heights);
    if (start == Start::OPPOSITE_ORDER) {
        balls.stableSort(direction == Direction::HIGHEST_FIRST ? LOWER : HIGHER);
    }
    std::vector<Ball*> expected = orderOf(balls);
    const bool highestFirst = direction == Direction::HIGHEST_FIRST;
    std::stable_sort(expected.begin(), expected.end(),
                     [highestFirst](const Ball* a, const Ball* b) {
                         return highestFirst ? HIGHER(*a, *b) : LOWER(*a, *b);
                     });

    sortList(balls, sorter, direction);
    EXPECT_EQ(orderOf(balls), expected);
}

std::string tieName(const ::testing::TestParamInfo<TieParam>& info) {
    const auto& [tieCase, sorter, direction, start] = info.param;
    const char* sorters[] = {"Merge", "FromOpposite", "Step"};
    const char* directions[] = {"HighestFirst", "LowestFirst"};
    const char* starts[] = {"", "Reversed", "OppositeOrder"};
    return std::string(tieCase.name) + starts[static_cast<int>(start)] + "_" +
           sorters[static_cast<int>(sorter)] + directions[static_cast<int>(direction)];
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StableSorts,
    ::testing::Combine(::testing::ValuesIn(TIE_CASES),
                       ::testing::Values(Sorter::MERGE, Sorter::FROM_OPPOSITE, Sorter::STEP),
                       ::testing::Values(Direction::HIGHEST_FIRST, Direction::LOWEST_FIRST),
                       ::testing::Values(Start::AS_GIVEN, Start::REVERSED, Start::OPPOSITE_ORDER)),
    tieName);

// With a NaN among the heights no order is "right", and different stable
// sorts give different ones; the step keeps the merge sort's, and that
// order is part of the world's exact result (it is the pair phase's visiting
// order). Worked by hand from the bottom-up merge: runs of 1, 2, 4 ...,
// taking from the right run only when it is strictly ahead.
struct NaNCase {
    const char* name;
    std::vector<float> heights;
    std::vector<int> lowestFirst;  // positions of the given list, in sorted order
    std::vector<int> highestFirst;
};

void PrintTo(const NaNCase& c, std::ostream* out) {
    *out << c.name;
}

class SortsWithNaN : public ::testing::TestWithParam<NaNCase> {};

TEST_P(SortsWithNaN, TheStepSortsGiveTheMergeSortsOrder) {
    const NaNCase& c = GetParam();
    for (const Direction direction : {Direction::LOWEST_FIRST, Direction::HIGHEST_FIRST}) {
        BallList balls = listOfHeights(c.heights);
        const std::vector<Ball*> given = orderOf(balls);
        sortList(balls, Sorter::STEP, direction);
        const std::vector<int>& positions =
            direction == Direction::LOWEST_FIRST ? c.lowestFirst : c.highestFirst;
        std::vector<Ball*> expected;
        for (int position : positions) {
            expected.push_back(given[position]);
        }
        EXPECT_EQ(orderOf(balls), expected)
            << (direction == Direction::LOWEST_FIRST ? "lowest first" : "highest first");
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, SortsWithNaN,
                         ::testing::Values(
                             // No pair compares as out of order under the highest-first order:
                             // the list is left as it is.
                             NaNCase{
                                 "FourBalls", {3, 1, NOT_A_NUMBER, 2}, {1, 0, 2, 3}, {0, 1, 2, 3}},
                             NaNCase{"SevenBalls",
                                     {NOT_A_NUMBER, 5, 4, NOT_A_NUMBER, 1, 2, 2},
                                     {0, 4, 5, 6, 2, 1, 3},
                                     {0, 1, 2, 3, 5, 6, 4}},
                             NaNCase{"NineBallsWithTies",
                                     {2, NOT_A_NUMBER, 2, 1, NOT_A_NUMBER, 0, 3, 1, NOT_A_NUMBER},
                                     {3, 0, 1, 2, 4, 5, 7, 6, 8},
                                     {0, 1, 2, 3, 4, 6, 7, 5, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RemoveCase {
    const char* name;
    std::vector<float> heights;
    int removals;
};

void PrintTo(const RemoveCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoveLast : public ::testing::TestWithParam<RemoveCase> {};

// After a sort the list's order is not the order the balls were appended
// in; removeLast must drop the list's last position, and destroy the ball
// there, whatever order it was appended in.
TEST_P(RemoveLast, DropsTheLastPositionAndKeepsTheRestInOrder) {
    const RemoveCase& c = GetParam();
    BallList balls = listOfHeights(c.heights);
    balls.stableSort(LOWER);
    const std::vector<Ball*> before = orderOf(balls);
    std::vector<float> heights;
    for (const Ball* ball : before) {
        heights.push_back(ball->py);
    }
    for (int k = 1; k <= c.removals; ++k) {
        balls.removeLast();
        const std::vector<Ball*> prefix(before.begin(), before.end() - k);
        ASSERT_EQ(orderOf(balls), prefix) << "after " << k << " removals";
        // Every ball still listed is alive and untouched (AddressSanitizer
        // reports a read of one that was destroyed instead).
        for (std::uint32_t i = 0; i < balls.count(); ++i) {
            ASSERT_EQ(balls.at(i)->py, heights[i]) << "position " << i;
        }
    }
    // The list still works after removals: appending and sorting again.
    balls.append(testing::predictedBall(0, -1000, 0, 0));
    balls.stableSort(LOWER);
    EXPECT_EQ(balls.at(0)->py, -1000.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RemoveLast,
    ::testing::Values(RemoveCase{"OneBall", {1}, 1}, RemoveCase{"TwoReversed", {2, 1}, 1},
                      RemoveCase{"FiveShuffled", {3, 1, 4, 0, 2}, 5},
                      RemoveCase{"DescendingRemovedToHalf", {9, 8, 7, 6, 5, 4, 3, 2}, 4},
                      RemoveCase{"SixtyWithTies", manyTies(3, 60), 60}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
