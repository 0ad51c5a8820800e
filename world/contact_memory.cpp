#include "world/contact_memory.h"

#include <algorithm>

namespace vemo {

void ContactMemory::reserve(std::uint32_t keys) {
    if (keys > slots_.size()) {
        slots_.resize(keys);
    }
}

void ContactMemory::clear() {
    if (entries_ != 0) {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        entries_ = 0;
    }
}

}  // namespace vemo
