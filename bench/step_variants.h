#pragma once

#include "bench/map_pairs.h"
#include "world/world.h"

namespace vemo::bench {

// Seconds spent in each phase, added up over steps.
struct PhaseTimes {
    double prediction = 0;
    double sorts = 0;
    double walls = 0;
    double pairs = 0;
    double commit = 0;
};

// stepWorld spelled out phase by phase, with a clock read around each phase.
// The same world as stepWorld; the benchmarks check that before they trust it.
void stepWorldTimed(World& world, float elapsedMs, PhaseTimes& times);

// stepWorld with the pair phase over ordered maps: the baseline.
void stepWorldWithMaps(World& world, MapMemory& memory, float elapsedMs);

}  // namespace vemo::bench
