#pragma once

// The exact text of a double that the run record writes its inputs'
// coordinates in: "%a"'s spelling, written and read the same on every
// platform.

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// The "%a" text of a coordinate, and the reader's: exact both ways.
std::string hexFloat(double value);
std::optional<double> readHexFloat(std::string_view text);

}  // namespace vemo
