/*
 * Warms a world up once per ball count, keeps a copy and starts runs from it. startRun builds a
 * fresh driver and overwrites its world with the copy; rewindIfDue repeats that overwrite once a
 * stretch is used up. regimeOf steps a run of its own, so measuring does not disturb the caller's
 * world.
 */
#include "bench/steady_world.h"

#include <cmath>
#include <map>
#include <memory>

#include "tests/lib/world.h"

namespace vemo::bench {

WorldBox scaledBox(unsigned count) {
    // The area grows with the count: 240 balls give a scale of 2 and a box of 768 by 682.
    const double scale = std::sqrt(static_cast<double>(count) / BALL_COUNT);
    return {static_cast<int>(std::lround(BOX_WIDTH * scale)),
            static_cast<int>(std::lround(BOX_HEIGHT * scale))};
}

namespace {

// The world of `count` balls as a window of the scaled box would create it,
// started, on the fixed seed and frame clock.
void startDriver(FrameDriver& driver, unsigned count) {
    driver.options.seed = SEED;
    driver.options.frameMs = FRAME_MS;
    const WorldBox box = scaledBox(count);
    driver.world = testing::seededWorld(SEED, box.width, box.height, count);
    driver.worldStarted = true;
}

// The world must hold as many balls as the state, since the loop counts the world's balls and
// indexes the state's without a check.
void restore(SteadyRun& run) {
    const SteadyState& state = *run.state;
    World& world = run.driver.world;
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        *world.balls.at(i) = state.balls[i];
    }
    world.box = state.box;
    world.clock = state.clock;
    run.driver.framesStepped = state.framesStepped;
}

}  // namespace

const SteadyState& steadyState(unsigned count) {
    // Entries are never erased, so the pointer a SteadyRun keeps stays valid while other counts
    // are added.
    static std::map<unsigned, std::unique_ptr<SteadyState>> built;
    std::unique_ptr<SteadyState>& slot = built[count];
    if (!slot) {
        FrameDriver driver;
        startDriver(driver, count);
        while (driver.lastElapsed < WARM_UP_MS) {
            stepFrame(driver);
        }
        slot = std::make_unique<SteadyState>();
        const World& world = driver.world;
        for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
            slot->balls.push_back(*world.balls.at(i));
        }
        slot->box = world.box;
        slot->clock = world.clock;
        slot->framesStepped = driver.framesStepped;
        (void)onDestroy(driver);
    }
    return *slot;
}

SteadyRun startRun(unsigned count) {
    SteadyRun run;
    run.state = &steadyState(count);
    startDriver(run.driver, count);
    restore(run);
    return run;
}

void rewindIfDue(SteadyRun& run, benchmark::State* timer) {
    // Before the first frame the difference is 0 and before the 128th it is 127; the next call
    // finds 128 and restores.
    if (run.driver.framesStepped - run.state->framesStepped < CYCLE_FRAMES) {
        return;
    }
    if (timer != nullptr) {
        timer->PauseTiming();
    }
    restore(run);
    if (timer != nullptr) {
        timer->ResumeTiming();
    }
}

const Regime& regimeOf(unsigned count) {
    static std::map<unsigned, Regime> measured;
    if (const auto found = measured.find(count); found != measured.end()) {
        return found->second;
    }
    SteadyRun run = startRun(count);
    Regime sum;
    for (std::uint32_t k = 0; k < CYCLE_FRAMES; ++k) {
        stepFrame(run.driver);
        const World& world = run.driver.world;
        for (std::uint32_t i = 0; i < count; ++i) {
            Ball& ball = *world.balls.at(i);
            for (std::uint32_t j = 0; j < count; ++j) {
                // A touching pair counts once for each of its two balls.
                sum.contactsPerBall += ball.contacts.contains(j) && ball.contacts.entry(j) ? 1 : 0;
            }
            // Positions are measured from the box's centre. Halving drops the remainder: a height
            // of 341 gives 170, so a ball at y = 170.4 counts as outside.
            const bool inside = std::abs(ball.x) <= static_cast<float>(world.box.width / 2) &&
                                std::abs(ball.y) <= static_cast<float>(world.box.height / 2);
            sum.inBox += inside ? 1 : 0;
        }
    }
    const double samples = static_cast<double>(CYCLE_FRAMES) * count;
    return measured[count] = {sum.contactsPerBall / samples, sum.inBox / samples};
}

}  // namespace vemo::bench
