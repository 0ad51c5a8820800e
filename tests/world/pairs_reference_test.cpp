// The pair phase against its plainest form: one visit at a time, each
// memory an ordered map, every formula written out as the evaluation order
// fixes it. The fast phase tests several visits at once and keeps its own
// memory layout; on any list, adversarial values included, it must end in
// the same bits and the same memories.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "support/float_bits.h"
#include "support/precision.h"
#include "tests/lib/world.h"
#include "world/constants.h"
#include "world/pairs.h"

namespace vemo {
namespace {

struct Velocity {
    float x, y;
};

// Splits each velocity into a part along the line of centres and the rest, mixes only the first
// parts by mass, and adds each ball's own rest back. Sums run in double and round to float once,
// at the outputs; regrouping a term could change the last bit.
void referenceResponse(const Ball& a, const Ball& b, Velocity& outA, Velocity& outB) {
    const Vec2f n = normalize({f32(f64(b.px) - f64(a.px)), f32(f64(b.py) - f64(a.py))});
    const double nx = f64(n.x), ny = f64(n.y);
    const double along = nx * f64(a.nvx) + ny * f64(a.nvy);
    const double naX = along * nx, naY = along * ny;
    const double taX = f64(a.nvx) - naX, taY = f64(a.nvy) - naY;
    // b uses the reversed normal, and the two sign flips cancel: with n = (1, 0) and nvx = -30,
    // alongB is 30 and nbX is -30 again.
    const double alongB = (-nx) * f64(b.nvx) + (-ny) * f64(b.nvy);
    const double nbX = alongB * (-nx), nbY = alongB * (-ny);
    const double tbX = f64(b.nvx) - nbX, tbY = f64(b.nvy) - nbY;
    const double m = f64(a.mass) + f64(b.mass);
    // With equal masses kAA and kBB are 0, so each ball takes the other's normal part, scaled by a
    // weight.
    const double kAA = ((f64(a.mass) - f64(b.mass)) * f64(FIRST_WEIGHT)) / m;
    const double kAB = ((f64(b.mass) + f64(b.mass)) * f64(SECOND_WEIGHT)) / m;
    const double kBA = ((f64(a.mass) + f64(a.mass)) * f64(FIRST_WEIGHT)) / m;
    const double kBB = ((f64(b.mass) - f64(a.mass)) * f64(SECOND_WEIGHT)) / m;
    outA = {f32((kAA * naX + kAB * nbX) + taX), f32((kAA * naY + kAB * nbY) + taY)};
    outB = {f32((kBA * naX + kBB * nbX) + tbX), f32((kBA * naY + kBB * nbY) + tbY)};
}

bool referenceTouching(const Ball& a, const Ball& b) {
    const double dx = f64(b.px) - f64(a.px), dy = f64(b.py) - f64(a.py);
    const double wx = f64(b.nvx) - f64(a.nvx), wy = f64(b.nvy) - f64(a.nvy);
    const double reach = f64(a.radius) + f64(b.radius);
    const double s = wx * dx + wy * dy;
    // A NaN s fails this test and goes on: balls that overlap but have a NaN velocity still count
    // as touching. Past here a number s is negative, so the relative speed divided by below is not
    // zero.
    if (s >= 0.0) {
        return false;
    }
    if (dx * dx + dy * dy < reach * reach) {
        return true;
    }
    // Time until the centres are closest, not until the edges meet: dx = 30 and wx = -10 give s =
    // -300 and 300 / 100 = 3.
    return -s / (wx * wx + wy * wy) <= CONTACT_HORIZON;
}

// Velocities after the phase, and the memories it leaves.
struct Outcome {
    std::vector<Velocity> velocities;
    std::vector<std::map<std::uint32_t, bool>> memories;
};

// Works on its own copy of the balls. Each pair is visited twice, as (e, j) and (j, e), and a
// visit sees the velocities earlier ones wrote, so the loop order is part of the result.
Outcome referencePhase(std::vector<Ball> balls) {
    const auto n = static_cast<std::uint32_t>(balls.size());
    std::vector<std::map<std::uint32_t, bool>> memory(n);
    for (std::uint32_t e = 0; e < n; ++e) {
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == e) {
                continue;
            }
            Ball& a = balls[e];
            Ball& b = balls[j];
            if (referenceTouching(a, b)) {
                // Both answers are computed before either is stored, as b's needs a's old
                // velocity.
                Velocity va{}, vb{};
                referenceResponse(a, b, va, vb);
                // Indexing inserts false for a new key, so a first touch changes the velocities.
                // If (1, 0) still touches after (0, 1) did, it changes nothing.
                if (!memory[e][j]) {
                    a.nvx = va.x, a.nvy = va.y;
                }
                if (!memory[j][e]) {
                    b.nvx = vb.x, b.nvy = vb.y;
                }
                memory[j][e] = true;
                memory[e][j] = true;
            } else {
                // A miss is stored too: it lets a later touch respond again, and leaves every map
                // with n - 1 keys.
                memory[j][e] = false;
                memory[e][j] = false;
            }
        }
    }
    Outcome out{{}, memory};
    for (const Ball& b : balls) {
        out.velocities.push_back({b.nvx, b.nvy});
    }
    return out;
}

// NaNs match NaNs whatever their sign and payload, which depend on operand
// order the evaluation order does not fix; every other value to the bit.
bool sameBits(float a, float b) {
    // Comparing bits also tells -0 from 0, which == would not.
    return (std::isnan(a) && std::isnan(b)) || floatBits(a) == floatBits(b);
}

struct ListCase {
    const char* name;
    unsigned seed;
    int lists;
    bool adversarial;  // NaN, infinities, huge and tiny values, exact ties
};

class PairsAgainstReference : public ::testing::TestWithParam<ListCase> {};

TEST_P(PairsAgainstReference, SameVelocitiesAndMemories) {
    std::mt19937 random(GetParam().seed);
    std::uniform_real_distribution<float> position(-40, 40);
    std::uniform_real_distribution<float> speed(-30, 30);
    std::uniform_int_distribution<int> radius(5, 16);
    std::uniform_int_distribution<int> oneIn(0, 15);
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         1e30f,
                         -1e-40f,
                         0.0f,
                         -0.0f,
                         3.0f};

    for (int list = 0; list < GetParam().lists; ++list) {
        // Sizes run from 2 to 24 balls and then repeat.
        const int n = 2 + list % 23;
        std::vector<Ball> plain;
        BallList balls;
        for (int i = 0; i < n; ++i) {
            auto ball = testing::predictedBall(position(random), position(random), speed(random),
                                               speed(random), static_cast<float>(radius(random)));
            if (GetParam().adversarial) {
                float* fields[] = {&ball->px, &ball->py, &ball->nvx, &ball->nvy};
                for (float* field : fields) {
                    // About one field in sixteen is replaced, by each odd value equally often.
                    if (oneIn(random) == 0) {
                        *field = odd[oneIn(random) % 8];
                    }
                }
            }
            // Copied before the move below gives the ball away, so both phases start from equal
            // values.
            plain.push_back(*ball);
            balls.append(std::move(ball));
        }
        const Outcome expected = referencePhase(plain);
        resolvePairs(balls);
        for (std::uint32_t i = 0; i < balls.count(); ++i) {
            const Ball& b = *balls.at(i);
            ASSERT_TRUE(sameBits(b.nvx, expected.velocities[i].x))
                << "list " << list << " ball " << i;
            ASSERT_TRUE(sameBits(b.nvy, expected.velocities[i].y))
                << "list " << list << " ball " << i;
            // Equal sizes, plus every expected key being present, make the key sets equal.
            ASSERT_EQ(b.contacts.size(), expected.memories[i].size());
            for (const auto& [key, flag] : expected.memories[i]) {
                // Must come before entry(), which would insert a missing key as false and so match
                // an expected false.
                ASSERT_TRUE(b.contacts.contains(key));
                ASSERT_EQ(balls.at(i)->contacts.entry(key), flag)
                    << "list " << list << " ball " << i << " key " << key;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, PairsAgainstReference,
                         ::testing::Values(ListCase{"Crowded", 1, 400, false},
                                           ListCase{"Adversarial", 2, 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
