#pragma once

#include <cstdint>

namespace vemo {

// Where a step's time goes, phase by phase, added up over the steps that ran
// while it was attached to a world (World::profile). The step reads the clock
// only when one is attached, so the program's own step pays one untaken
// branch per phase. It is the real step that is measured, not a copy of its
// phase list with clock reads in between, so the figures follow the step
// when it changes.
struct StepProfile {
    double prediction = 0;  // seconds, each
    double sorts = 0;       // both sorts together
    double walls = 0;
    double pairs = 0;
    double commit = 0;
    std::uint64_t steps = 0;  // steps that ran; calls that returned early do not count
};

}  // namespace vemo
