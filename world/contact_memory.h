#pragma once

#include <cstdint>
#include <vector>

namespace vemo {

// Which pairs a ball has been examined with in the current step, keyed by the
// other ball's list position. It behaves like an ordered map from position to
// flag, but since keys are positions below the list's count it is a flat
// table: a lookup is an index, and once sized with the world a step never
// touches the heap. (A std::map here built and tore down N*(N-1) nodes every
// step, ten times the cost of the whole pair phase.)
class ContactMemory {
public:
    // A key's flag, in a record of its own so that entry() can hand out a
    // bool& into a plain array.
    struct Flag {
        bool value;
        bool operator==(const Flag&) const = default;
    };

    // Room for keys below `keys`; the only call that allocates.
    void reserve(std::uint32_t keys);

    void clear();

    // The flag under `key`, inserted as false if absent. A key beyond the
    // reserved room grows the table, so a hand-built list still works; a
    // world from createBalls never needs that.
    bool& entry(std::uint32_t key) {
        if (key >= flags_.size()) {
            reserve(key + 1);
        }
        if (!contains(key)) {
            added_[key] = 1;
            anyAdded_ = true;
            flags_[key].value = false;
        }
        return flags_[key].value;
    }

    // entry(key) = false for every key below `keys` except `own`, at once,
    // and the flags themselves for the caller to read and write: the pair
    // phase, which starts every memory so and then changes only the flags of
    // the pairs it answers.
    Flag* fillFalse(std::uint32_t keys, std::uint32_t own);

    // Present entries, for checks: N - 1 after a pair phase over N balls.
    std::uint32_t size() const;
    bool contains(std::uint32_t key) const {
        return key < flags_.size() &&
               ((key < filledBelow_ && key != filledOwn_) || added_[key] != 0);
    }

    // The whole memory, every flag whether present or not, appended to `out`
    // as bytes (the flags and the presence bits packed eight to a byte), and
    // read back from such bytes exactly: a snapshot of a world keeps every
    // memory, and a run keeps many snapshots. load returns the byte after
    // the memory's.
    void save(std::vector<std::uint8_t>& out) const;
    const std::uint8_t* load(const std::uint8_t* in);

    // Exactly the same state, absent flags included.
    bool operator==(const ContactMemory&) const = default;

private:
    std::vector<Flag> flags_;
    // The keys present: those of the last fillFalse, kept as its two
    // arguments so that the fill writes no more than the flags, and those
    // that entry() added one at a time.
    std::uint32_t filledBelow_ = 0;
    std::uint32_t filledOwn_ = 0;
    std::vector<std::uint8_t> added_;
    bool anyAdded_ = false;
};

}  // namespace vemo
