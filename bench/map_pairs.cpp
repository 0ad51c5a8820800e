#include "bench/map_pairs.h"

#include "support/precision.h"
#include "world/constants.h"
#include "world/contacts.h"

namespace vemo::bench {
namespace {

struct PairVelocities {
    Vec2f first;
    Vec2f second;
};

// A plain copy of the response that the program's pair phase computes.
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

void resolvePairsWithMaps(BallList& balls, MapMemory& memory) {
    const std::uint32_t n = balls.count();
    for (std::uint32_t e = 0; e < n; ++e) {
        Ball& a = *balls.at(e);
        std::map<int, bool>& contactsA = memory.contacts[e];
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == e) {
                continue;
            }
            Ball& b = *balls.at(j);
            std::map<int, bool>& contactsB = memory.contacts[j];
            if (inContact(a, b)) {
                const PairVelocities answer = pairResponse(a, b);
                bool& answeredA = contactsA[static_cast<int>(j)];
                if (!answeredA) {
                    a.nvx = answer.first.x;
                    a.nvy = answer.first.y;
                }
                bool& answeredB = contactsB[static_cast<int>(e)];
                if (!answeredB) {
                    b.nvx = answer.second.x;
                    b.nvy = answer.second.y;
                }
                answeredB = true;
                answeredA = true;
            } else {
                contactsB[static_cast<int>(e)] = false;
                contactsA[static_cast<int>(j)] = false;
            }
        }
    }
}

}  // namespace vemo::bench
