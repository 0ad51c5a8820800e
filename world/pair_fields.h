#pragma once

#include <cstddef>
#include <vector>

#include "world/contact_memory.h"

namespace vemo {

// The pair phase's working copy of what it reads on every visit: the fields
// of each list position widened to double (exactly, as every formula widens
// them anyway) and laid out one array per field, so that two neighbouring
// positions load as one SSE2 register and a visit touches no Ball record.
// The list sizes it as it grows, so a step never allocates. The double
// arrays run SCAN_WIDTH - 1 entries past the last position, so that a scan
// of four visits may load past the end of the list and drop those lanes.
struct PairFields {
    static constexpr std::size_t SCAN_WIDTH = 4;

    std::vector<double> px, py, nvx, nvy, radius, mass;
    std::vector<ContactMemory::Flag*> answered;  // each position's contact flags

    void resize(std::size_t count);
};

}  // namespace vemo
