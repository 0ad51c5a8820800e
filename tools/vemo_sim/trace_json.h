#pragma once

#include <cstdint>
#include <string>

#include "world/world.h"

namespace vemo::sim {

// Appends the shortest text that reads back as the same float; non-finite
// values as the JSON strings "nan", "inf" and "-inf".
void appendFloat(std::string& out, float value);

// One JSON Lines record of the world after a call:
// {"call":K,"elapsed":E,"t":T,"lastTime":L,"balls":[[x,y,vx,vy,radius],...]}
void appendWorldLine(std::string& out, std::uint64_t call, std::uint32_t elapsed, float t,
                     const World& world);

}  // namespace vemo::sim
