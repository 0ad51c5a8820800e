// The walk over a record's frames: each list is taken in order, a frame's
// share of it where the last frame's ended.

#include "shell/run/record_walk.h"

#include <algorithm>
#include <vector>

namespace vemo {
namespace {

// The entries from `from` on whose frame is at most `frame`.
template <class T>
std::span<const T> upTo(const T* from, const std::vector<T>& all, std::uint64_t frame) {
    const T* const last = all.data() + all.size();
    const T* end = from;
    while (end != last && end->frame <= frame) {
        ++end;
    }
    return {from, end};
}

// The first entry of `all` at or after `frame`, from `first` on.
template <class T>
const T* firstAt(const T* first, const std::vector<T>& all, std::uint64_t frame) {
    return std::partition_point(first, all.data() + all.size(),
                                [&](const T& entry) { return entry.frame < frame; });
}

// Fills in walk.frame's share of each list, each starting at the given entry.
void settle(RecordWalk& walk, const SizeChange* sizes, const PointerInput* inputs,
            const Checkpoint* checks) {
    const RunRecord& record = *walk.record;
    if (walkEnded(walk)) {
        walk.sizeChanges = {sizes, record.sizes.data() + record.sizes.size()};
        walk.inputs = {inputs, inputs};
        walk.checks = {checks, checks};
    } else {
        walk.sizeChanges = upTo(sizes, record.sizes, walk.frame);
        walk.inputs = upTo(inputs, record.inputs, walk.frame);
        walk.checks = upTo(checks, record.checks, walk.frame);
    }
    // The start is never among sizeChanges, so a frame without a change of
    // its own has the change before them.
    if (!walk.sizeChanges.empty()) {
        walk.client = walk.sizeChanges.back().size;
    } else if (sizes != record.sizes.data()) {
        walk.client = sizes[-1].size;
    }
}

}  // namespace

RecordWalk walkFrom(const RunRecord& record, std::uint64_t frame) {
    RecordWalk walk;
    walk.record = &record;
    walk.frame = std::min<std::uint64_t>(frame, record.elapsed.size());
    const SizeChange* afterStart = record.sizes.data() + (record.sizes.empty() ? 0 : 1);
    settle(walk, firstAt(afterStart, record.sizes, walk.frame),
           firstAt(record.inputs.data(), record.inputs, walk.frame),
           firstAt(record.checks.data(), record.checks, walk.frame));
    return walk;
}

void nextFrame(RecordWalk& walk) {
    ++walk.frame;
    settle(walk, walk.sizeChanges.data() + walk.sizeChanges.size(),
           walk.inputs.data() + walk.inputs.size(), walk.checks.data() + walk.checks.size());
}

}  // namespace vemo
