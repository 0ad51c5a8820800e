#include "shell/run/run_history.h"

#include <algorithm>

#include "world/step.h"
#include "world/world_snapshot.h"

namespace vemo {

void beginHistory(RunHistory& history, std::uint32_t seed, ClientSize first) {
    RunRecord& record = history.record;
    record.seed = seed;
    record.elapsed.clear();
    record.sizes.clear();
    record.sizes.push_back({0, first});
    record.cut = false;
    record.lastWholeLine = 0;
    history.images.clear();
    history.imageAt.clear();
    history.interval = SNAPSHOT_INTERVAL;
    if (record.elapsed.capacity() < RESERVED_FRAMES) {
        record.elapsed.reserve(RESERVED_FRAMES);
        history.imageAt.reserve(
            std::min<std::size_t>(RESERVED_FRAMES / SNAPSHOT_INTERVAL, history.maxSnapshots) + 1);
    }
}

namespace {

// Keeps snapshots 0, 2, 4 ... in place, moved down over the dropped ones,
// and doubles the interval: the kept ones are at its multiples.
void thinSnapshots(RunHistory& history) {
    std::vector<std::uint8_t>& images = history.images;
    std::vector<std::size_t>& at = history.imageAt;
    std::size_t kept = 0;
    std::size_t end = 0;  // of the images kept so far
    for (std::size_t j = 0; j < at.size(); j += 2) {
        const std::size_t from = at[j];
        const std::size_t to = j + 1 < at.size() ? at[j + 1] : images.size();
        std::copy(images.begin() + static_cast<std::ptrdiff_t>(from),
                  images.begin() + static_cast<std::ptrdiff_t>(to),
                  images.begin() + static_cast<std::ptrdiff_t>(end));
        at[kept++] = end;
        end += to - from;
    }
    images.resize(end);
    at.resize(kept);
    history.interval *= 2;
}

}  // namespace

std::uint64_t frameCount(const RunHistory& history) {
    return history.record.elapsed.size();
}

void addFrame(RunHistory& history, std::uint32_t elapsed, ClientSize client, const World& world) {
    RunRecord& record = history.record;
    const std::uint64_t frame = record.elapsed.size();
    const ClientSize before = record.sizes.back().size;  // every change is at or before `frame`
    if (client.width != before.width || client.height != before.height) {
        record.sizes.push_back({frame, client});
    }
    record.elapsed.push_back(elapsed);
    if (frame % history.interval == 0) {
        history.imageAt.push_back(history.images.size());
        const std::size_t bytes = appendSnapshot(world, history.images);
        // The first snapshot tells how large they all are (a run keeps its
        // balls): room for a run of RESERVED_FRAMES at once.
        if (frame == 0 && history.images.capacity() < bytes * history.imageAt.capacity()) {
            history.images.reserve(bytes * history.imageAt.capacity());
        }
        if (history.imageAt.size() > history.maxSnapshots) {
            thinSnapshots(history);
        }
    }
}

void dropFramesAfter(RunHistory& history, std::uint64_t frame) {
    RunRecord& record = history.record;
    if (frame + 1 >= record.elapsed.size()) {
        return;
    }
    record.elapsed.resize(frame + 1);
    while (record.sizes.size() > 1 && record.sizes.back().frame > frame) {
        record.sizes.pop_back();
    }
    const std::size_t snapshots = frame / history.interval + 1;
    if (snapshots < history.imageAt.size()) {
        history.images.resize(history.imageAt[snapshots]);
        history.imageAt.resize(snapshots);
    }
}

std::uint64_t snapshotFrameFor(const RunHistory& history, std::uint64_t frame) {
    return frame / history.interval * history.interval;
}

void showHistoryFrame(const RunHistory& history, World& world, std::uint64_t current,
                      std::uint64_t frame) {
    const std::uint64_t base = snapshotFrameFor(history, frame);
    std::uint64_t at = current;
    if (current > frame || current < base) {
        (void)restoreSnapshot(world,
                              history.images.data() + history.imageAt[base / history.interval]);
        at = base;
    }
    for (std::uint64_t f = at + 1; f <= frame; ++f) {
        stepWorld(world, static_cast<float>(history.record.elapsed[f]));
    }
}

ClientSize clientAreaAt(const RunHistory& history, std::uint64_t frame) {
    ClientSize size = history.record.sizes.front().size;
    for (const SizeChange& change : history.record.sizes) {
        if (change.frame > frame) {
            break;
        }
        size = change.size;
    }
    return size;
}

RunRecord recordUpTo(const RunHistory& history, std::uint64_t last, ClientSize shownAt) {
    RunRecord record;
    record.seed = history.record.seed;
    record.elapsed.assign(history.record.elapsed.begin(),
                          history.record.elapsed.begin() + static_cast<std::ptrdiff_t>(last + 1));
    for (const SizeChange& change : history.record.sizes) {
        if (change.frame <= last) {
            record.sizes.push_back(change);
        }
    }
    const ClientSize drawn = record.sizes.back().size;
    if (shownAt.width >= 1 && shownAt.height >= 1 &&
        (shownAt.width != drawn.width || shownAt.height != drawn.height)) {
        record.sizes.push_back({last + 1, shownAt});
    }
    return record;
}

std::size_t keptBytes(const RunHistory& history) {
    return history.record.elapsed.size() * sizeof(std::uint32_t) +
           history.record.sizes.size() * sizeof(SizeChange) + history.images.size() +
           history.imageAt.size() * sizeof(std::size_t);
}

}  // namespace vemo
