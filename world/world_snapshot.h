#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/world.h"

namespace vemo {

// The whole state of a World, in bytes: the box, the step clock, the
// generator's state, every ball in list order with every field (the
// unused ones too) and its contact memory, and the hands holding balls. Restored, the world
// continues bit for bit as the one it was taken from. Compact (about 115 bytes a ball), because a
// run under the user's control keeps one every so many frames for the whole run; the attached
// profile is not part of it.
struct WorldSnapshot {
    std::vector<std::uint8_t> bytes;
};

// Appends the image of `world` to `out`; returns the number of bytes
// appended. Allocates only when `out` must grow.
std::size_t appendSnapshot(const World& world, std::vector<std::uint8_t>& out);

// Sets `world` to the image starting at `image`, as appendSnapshot wrote
// it: adds or removes balls to match its count, then overwrites every
// field. Returns the byte after the image. Allocates only for balls or
// contact tables the world did not have yet.
const std::uint8_t* restoreSnapshot(World& world, const std::uint8_t* image);

// The same for one snapshot of its own.
void takeSnapshot(const World& world, WorldSnapshot& snapshot);
void restoreSnapshot(World& world, const WorldSnapshot& snapshot);

}  // namespace vemo
