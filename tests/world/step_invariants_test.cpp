#include "world/step_invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "tests/lib/world.h"
#include "world/step.h"

namespace vemo {
namespace {

// A world a few steps in, which keeps every invariant, then broken the way
// the case says.
struct BreakCase {
    const char* name;
    std::function<void(World&)> breakIt;
    bool holds;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

class StepInvariants : public ::testing::TestWithParam<BreakCase> {};

TEST_P(StepInvariants, AreFoundBrokenExactlyWhenTheyAre) {
    World world = testing::seededWorld(4, 120, 90, 12);
    for (int k = 1; k <= 20; ++k) {
        stepWorld(world, 16.0f * static_cast<float>(k));
    }
    ASSERT_EQ(brokenStepInvariant(world), nullptr);
    GetParam().breakIt(world);
    const char* broken = brokenStepInvariant(world);
    EXPECT_EQ(broken == nullptr, GetParam().holds) << (broken != nullptr ? broken : "");
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, StepInvariants,
    ::testing::Values(
        BreakCase{"Untouched", [](World&) {}, true},
        BreakCase{"TwoNeighboursOutOfOrder",
                  [](World& w) { std::swap(w.balls.at(3)->y, w.balls.at(4)->y); }, false},
        BreakCase{"LastBelowTheFirst", [](World& w) { w.balls.at(11)->y = -1e9f; }, false},
        // Ties are in order either way round.
        BreakCase{"Ties", [](World& w) { w.balls.at(5)->y = w.balls.at(6)->y; }, true},
        // A NaN height has no place in an order, so no order is checked.
        BreakCase{"NaNAmongOutOfOrder",
                  [](World& w) {
                      w.balls.at(0)->y = 1e9f;
                      w.balls.at(7)->y = std::numeric_limits<float>::quiet_NaN();
                  },
                  true},
        BreakCase{"AnEntryMissing", [](World& w) { w.balls.at(2)->contacts.clear(); }, false},
        BreakCase{"AnEntryForItsOwnPosition",
                  [](World& w) { (void)w.balls.at(2)->contacts.entry(2); }, false},
        BreakCase{"AnEntryBeyondTheList", [](World& w) { (void)w.balls.at(2)->contacts.entry(12); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
