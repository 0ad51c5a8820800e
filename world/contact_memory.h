#pragma once

#include <cstdint>
#include <vector>

namespace vemo {

// Which pairs a ball has been examined with in the current step, keyed by the
// other ball's list position. It behaves like an ordered map from position to
// flag, but since keys are positions below the list's count it is one flat
// table: a lookup is an index, clear() is one fill, and once sized with the
// world a step never touches the heap. (A std::map here built and tore down
// N*(N-1) nodes every step, ten times the cost of the whole pair phase.)
class ContactMemory {
public:
    // Room for keys below `keys`; the only call that allocates.
    void reserve(std::uint32_t keys);

    void clear();

    // The flag under `key`, inserted as false if absent. A key beyond the
    // reserved room grows the table, so a hand-built list still works; a
    // world from createBalls never needs that.
    bool& entry(std::uint32_t key) {
        if (key >= slots_.size()) {
            reserve(key + 1);
        }
        Slot& slot = slots_[key];
        if (!slot.present) {
            slot.present = true;
            slot.flag = false;
            ++entries_;
        }
        return slot.flag;
    }

    // Present entries, for checks: N - 1 after a pair phase over N balls.
    std::uint32_t size() const { return entries_; }
    bool contains(std::uint32_t key) const { return key < slots_.size() && slots_[key].present; }

private:
    struct Slot {
        bool present = false;
        bool flag = false;
    };
    std::vector<Slot> slots_;
    std::uint32_t entries_ = 0;
};

}  // namespace vemo
