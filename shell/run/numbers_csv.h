#pragma once

// A run's numbers as CSV, one row a frame: what vemo-sim --csv writes and
// what a window saves of its run, in one form.

#include <cstdint>
#include <string>

#include "world/measures.h"

namespace vemo {

// The header line, with its newline:
// frame,ms,kinetic,potential,energy,momentum_x,momentum_y
void appendNumbersHeader(std::string& out);

// One row with its newline: the frame's number (0 for the first step), the
// elapsed milliseconds it stepped to and the measures of the world after
// it, each double as the shortest decimal that reads back as the same
// double, with '.' whatever the locale.
void appendNumbersRow(std::string& out, std::uint64_t frame, std::uint32_t ms,
                      const RunMeasures& measures);

// The shortest decimal that reads back as `value`: std::to_chars's text
// ("nan" whatever its sign, which the processor chooses, "inf" and "-inf"
// for the values that are not finite).
void appendShortestDouble(std::string& out, double value);
// The same for a float: the fewest digits that read back as the same float.
void appendShortestFloat(std::string& out, float value);

}  // namespace vemo
