/*
 * Steps a world with its contact memory in ordered maps: the program's step is given a pair phase
 * that empties the maps, then visits every ordered pair, so two balls meet twice a step.
 */
#include "bench/map_pairs.h"

#include "world/pairs.h"
#include "world/step.h"

namespace vemo::bench {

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
                const PairVelocities answer = pairResponse(pairBall(a), pairBall(b));
                // A missing key starts as false. For balls 0 and 1, visit (0, 1) writes both
                // velocities and sets both flags; if they still touch at visit (1, 0), it finds
                // the flags true and writes nothing.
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
                // Stored even for balls that never touch, so every map ends with N - 1 entries.
                contactsB[static_cast<int>(e)] = false;
                contactsA[static_cast<int>(j)] = false;
            }
        }
    }
}

void stepWorldWithMaps(World& world, MapMemory& memory, float elapsedMs) {
    stepWorldWith(
        world, elapsedMs,
        [](BallList& balls, void* context) {
            auto& maps = *static_cast<MapMemory*>(context);
            // Emptied here rather than in the prediction, where the flat
            // tables are: nothing reads a memory in between.
            maps.contacts.resize(balls.count());
            // Flags left true from the step before would suppress this step's answers.
            for (std::map<int, bool>& contacts : maps.contacts) {
                contacts.clear();
            }
            resolvePairsWithMaps(balls, maps);
        },
        &memory);
}

}  // namespace vemo::bench
