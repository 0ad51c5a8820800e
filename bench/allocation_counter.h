#pragma once

#include <cstdint>

namespace vemo::bench {

// Every operator new of the program so far, counted by the replacements in
// allocation_counter.cpp. Take the difference around what is measured.
std::uint64_t allocationCount();

}  // namespace vemo::bench
