#pragma once

#include <string>

#include "world/measures.h"

namespace vemo {

// The measures of the shown frame as every window writes them, to one
// decimal, with '.' whatever the locale:
// "E 1234.5 = K 200.1 + U 1034.4  p (1.2, -3.4)".
// Each figure is rounded on its own, so the sum can be a tenth apart from
// its written parts.
std::string numbersText(const RunMeasures& measures);

}  // namespace vemo
