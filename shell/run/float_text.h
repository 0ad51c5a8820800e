#pragma once

#include <string>

namespace vemo {

// The text that std::to_chars(first, last, value) writes for a finite float
// or double: the fewest significant digits that read back as the same value
// (the closest such decimal when there are several), in fixed or scientific
// notation, whichever is shorter, fixed on a tie; a fixed integer is
// written exactly. For C++ libraries without the floating-point to_chars
// (emscripten's libc++ 13), so that vemo-sim's traces and the run's numbers
// are the same bytes there; built from the C library's correctly rounded
// printf, strtof and strtod.
std::string shortestFloatText(float value);
std::string shortestDoubleText(double value);

// Appends that text of a finite value: std::to_chars's own where the C++
// library has it (VEMO_HAVE_FLOAT_TO_CHARS), the functions above where not.
void appendShortestText(std::string& out, float value);
void appendShortestText(std::string& out, double value);

}  // namespace vemo
