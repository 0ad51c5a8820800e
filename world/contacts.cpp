#include "world/contacts.h"

#include <cmath>

#include "support/precision.h"
#include "world/constants.h"

namespace vemo {
namespace {

struct PairVelocities {
    Vec2f first;
    Vec2f second;
};

// New velocities of a pair along the line through their centres. The first
// ball's normal speed is weighted by FIRST_WEIGHT and the second's by
// SECOND_WEIGHT in both results, so the exchange is deliberately not
// symmetric: which ball comes first decides the outcome.
PairVelocities pairResponse(const Ball& a, const Ball& b) {
    const Vec2f n = normalize({f32(D(b.px) - D(a.px)), f32(D(b.py) - D(a.py))});
    const double nx = D(n.x);
    const double ny = D(n.y);

    const double alongA = nx * D(a.nvx) + ny * D(a.nvy);
    const double naX = alongA * nx;
    const double naY = alongA * ny;
    const double taX = D(a.nvx) - naX;
    const double taY = D(a.nvy) - naY;

    const double alongB = (-nx) * D(b.nvx) + (-ny) * D(b.nvy);
    const double nbX = alongB * (-nx);
    const double nbY = alongB * (-ny);
    const double tbX = D(b.nvx) - nbX;
    const double tbY = D(b.nvy) - nbY;

    const double m = D(a.mass) + D(b.mass);
    const double kAA = ((D(a.mass) - D(b.mass)) * D(FIRST_WEIGHT)) / m;
    const double kAB = ((D(b.mass) + D(b.mass)) * D(SECOND_WEIGHT)) / m;
    const double kBA = ((D(a.mass) + D(a.mass)) * D(FIRST_WEIGHT)) / m;
    const double kBB = ((D(b.mass) - D(a.mass)) * D(SECOND_WEIGHT)) / m;

    return {
        {f32((kAA * naX + kAB * nbX) + taX), f32((kAA * naY + kAB * nbY) + taY)},
        {f32((kBA * naX + kBB * nbX) + tbX), f32((kBA * naY + kBB * nbY) + tbY)},
    };
}

}  // namespace

Vec2f normalize(Vec2f v) {
    const double q = D(v.x) * D(v.x) + D(v.y) * D(v.y);
    constexpr float kSmallestNormal = 0x1p-126f;
    if (!(f32(q) > kSmallestNormal)) {
        return {0.0f, 0.0f};
    }
    const double length = std::sqrt(q);
    return {f32(D(v.x) / length), f32(D(v.y) / length)};
}

bool inContact(const Ball& a, const Ball& b) {
    const double dx = D(b.px) - D(a.px);
    const double dy = D(b.py) - D(a.py);
    const double wx = D(b.nvx) - D(a.nvx);
    const double wy = D(b.nvy) - D(a.nvy);
    const double reach = D(a.radius) + D(b.radius);
    const double s = wx * dx + wy * dy;
    if (s >= 0.0) {
        return false;  // not approaching; coincident centres land here too
    }
    if (dx * dx + dy * dy < reach * reach) {
        return true;
    }
    // Closest approach within the horizon counts, however far apart the
    // centres pass then. s < 0 guarantees w is not zero.
    const double closest = -s / (wx * wx + wy * wy);
    return closest <= CONTACT_HORIZON;
}

void resolvePairs(BallList& balls) {
    const std::uint32_t n = balls.count();
    for (std::uint32_t e = 0; e < n; ++e) {
        Ball& a = *balls.at(e);
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == e) {
                continue;
            }
            Ball& b = *balls.at(j);
            if (inContact(a, b)) {
                // Both entries of a pair always agree, so a pair already
                // answered at (j, e) is left alone here, and vice versa.
                const PairVelocities answer = pairResponse(a, b);
                bool& answeredA = a.contacts.entry(j);
                if (!answeredA) {
                    a.nvx = answer.first.x;
                    a.nvy = answer.first.y;
                }
                bool& answeredB = b.contacts.entry(e);
                if (!answeredB) {
                    b.nvx = answer.second.x;
                    b.nvy = answer.second.y;
                }
                answeredB = true;
                answeredA = true;
            } else {
                b.contacts.entry(e) = false;
                a.contacts.entry(j) = false;
            }
        }
    }
}

}  // namespace vemo
