#pragma once

#include <string>

namespace vemo::sim {

// The text that std::to_chars(first, last, value) writes for a finite float:
// the fewest significant digits that read back as the same float (the
// closest such decimal when there are several), in fixed or scientific
// notation, whichever is shorter, fixed on a tie; a fixed integer is
// written exactly. For C++ libraries without the floating-point to_chars
// (emscripten's libc++ 13), so that vemo-sim's traces are the same bytes
// there; built from the C library's correctly rounded printf and strtof.
std::string shortestFloatText(float value);

}  // namespace vemo::sim
