#pragma once

#include <map>
#include <vector>

#include "world/world.h"

namespace vemo::bench {

// The textbook structure, kept here for comparison only: each ball's contact
// memory an ordered map from the other ball's position to the flag, one node
// per entry, N * (N - 1) nodes built and torn down every step. Indexed by
// list position; the memories are emptied and filled within the pair phase,
// so a position names the same ball while any of them holds entries.
struct MapMemory {
    std::vector<std::map<int, bool>> contacts;
};

// The pair phase over the maps: the same visits, tests and
// responses as resolvePairs, so the same world.
void resolvePairsWithMaps(BallList& balls, MapMemory& memory);

// The program's step with that pair phase in place of its own: the baseline.
void stepWorldWithMaps(World& world, MapMemory& memory, float elapsedMs);

}  // namespace vemo::bench
