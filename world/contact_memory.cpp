#include "world/contact_memory.h"

#include <cstring>

namespace vemo {

void ContactMemory::reserve(std::uint32_t keys) {
    if (keys > flags_.size()) {
        flags_.resize(keys);
        added_.resize(keys);
    }
}

void ContactMemory::clear() {
    filledBelow_ = 0;
    if (anyAdded_) {
        std::memset(added_.data(), 0, added_.size());
        anyAdded_ = false;
    }
}

ContactMemory::Flag* ContactMemory::fillFalse(std::uint32_t keys, std::uint32_t own) {
    reserve(keys);
    // A second fill before clear() (the pair phase never does that) keeps
    // the keys of the first as keys added one at a time.
    for (std::uint32_t key = 0; key < filledBelow_; ++key) {
        if (key != filledOwn_) {
            added_[key] = 1;
            anyAdded_ = true;
        }
    }
    const bool ownInside = own < keys;
    const Flag ownFlag = ownInside ? flags_[own] : Flag{false};
    std::memset(flags_.data(), 0, keys * sizeof(Flag));
    if (ownInside) {
        flags_[own] = ownFlag;
    }
    filledBelow_ = keys;
    filledOwn_ = own;
    return flags_.data();
}

std::uint32_t ContactMemory::size() const {
    std::uint32_t present = 0;
    for (std::uint32_t key = 0; key < flags_.size(); ++key) {
        present += contains(key) ? 1 : 0;
    }
    return present;
}

}  // namespace vemo
