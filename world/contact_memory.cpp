#include "world/contact_memory.h"

#include <cstring>

#include "support/little_endian.h"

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

void ContactMemory::save(std::vector<std::uint8_t>& out) const {
    const auto keys = static_cast<std::uint32_t>(flags_.size());
    putWord(out, keys);
    putWord(out, filledBelow_);
    putWord(out, filledOwn_);
    out.push_back(anyAdded_ ? 1 : 0);
    // Flags, then presence, one bit a key; the last byte of each padded
    // with zero bits.
    for (int table = 0; table < 2; ++table) {
        std::uint8_t byte = 0;
        for (std::uint32_t key = 0; key < keys; ++key) {
            const bool bit = table == 0 ? flags_[key].value : added_[key] != 0;
            byte = static_cast<std::uint8_t>(byte | (bit ? 1u : 0u) << (key % 8));
            if (key % 8 == 7 || key + 1 == keys) {
                out.push_back(byte);
                byte = 0;
            }
        }
    }
}

const std::uint8_t* ContactMemory::load(const std::uint8_t* in) {
    const std::uint32_t keys = getWord(in);
    filledBelow_ = getWord(in);
    filledOwn_ = getWord(in);
    anyAdded_ = *in++ != 0;
    // Sized exactly as saved: a memory restored into a larger one would
    // compare unequal and reserve() would never shrink it.
    flags_.resize(keys);
    added_.resize(keys);
    for (int table = 0; table < 2; ++table) {
        for (std::uint32_t key = 0; key < keys; ++key) {
            const bool bit = ((in[key / 8] >> (key % 8)) & 1u) != 0;
            if (table == 0) {
                flags_[key].value = bit;
            } else {
                added_[key] = bit ? 1 : 0;
            }
        }
        in += (keys + 7) / 8;
    }
    return in;
}

std::uint32_t ContactMemory::size() const {
    std::uint32_t present = 0;
    for (std::uint32_t key = 0; key < flags_.size(); ++key) {
        present += contains(key) ? 1 : 0;
    }
    return present;
}

}  // namespace vemo
