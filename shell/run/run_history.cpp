/*
 * Records each stepped frame's time, size changes, checkpoints and inputs, and rebuilds the world
 * at a kept frame by restoring a snapshot and stepping on from it. beginHistory comes first, since
 * addFrame reads the last size; addFrame then runs once after each step. Frame numbers ascend in
 * the lists, so dropFramesAfter can cut from the back and snapshotIndexFor can search by halves.
 * Snapshots lie back to back in `images`, each ending where the next starts or at the end of the
 * bytes.
 */
#include "shell/run/run_history.h"

#include <algorithm>

#include "shell/run/record_walk.h"
#include "world/state_hash.h"
#include "world/step.h"
#include "world/world_snapshot.h"

namespace vemo {

void beginHistory(RunHistory& history, std::uint32_t seed, ClientSize first) {
    RunRecord& record = history.record;
    record.seed = seed;
    record.elapsed.clear();
    record.sizes.clear();
    // The entry for frame 0 is never removed, so sizes.back() is valid from here on.
    record.sizes.push_back({0, first});
    record.checks.clear();
    record.inputs.clear();
    record.version = RECORD_VERSION;
    record.cut = false;
    record.lastWholeLine = 0;
    history.images.clear();
    history.imageAt.clear();
    history.imageFrame.clear();
    history.interval = SNAPSHOT_INTERVAL;
    history.spanMs = SNAPSHOT_SPAN_MS;
    if (record.elapsed.capacity() < RESERVED_FRAMES) {
        record.elapsed.reserve(RESERVED_FRAMES);
        // One more than the limit, because addFrame appends a snapshot before it thins. At the
        // default limit this is 36000 / 30 + 1 = 1201.
        const std::size_t snapshots =
            std::min<std::size_t>(RESERVED_FRAMES / SNAPSHOT_INTERVAL, history.maxSnapshots) + 1;
        history.imageAt.reserve(snapshots);
        history.imageFrame.reserve(snapshots);
    }
}

namespace {

// Keeps snapshots 0, 2, 4 ... in place, moved down over the dropped ones,
// and doubles both spacings.
void thinSnapshots(RunHistory& history) {
    std::vector<std::uint8_t>& images = history.images;
    std::vector<std::size_t>& at = history.imageAt;
    std::size_t kept = 0;
    std::size_t end = 0;  // of the images kept so far
    // Entries are written at or below j, so offsets still to be read are intact. Three snapshots
    // of 100 bytes at 0, 100 and 200 become two at 0 and 100, and frames 0, 30, 60 become 0, 60.
    for (std::size_t j = 0; j < at.size(); j += 2) {
        const std::size_t from = at[j];
        const std::size_t to = j + 1 < at.size() ? at[j + 1] : images.size();
        std::copy(images.begin() + static_cast<std::ptrdiff_t>(from),
                  images.begin() + static_cast<std::ptrdiff_t>(to),
                  images.begin() + static_cast<std::ptrdiff_t>(end));
        history.imageFrame[kept] = history.imageFrame[j];
        at[kept++] = end;
        end += to - from;
    }
    images.resize(end);
    at.resize(kept);
    history.imageFrame.resize(kept);
    history.interval *= 2;
    history.spanMs *= 2;
}

// The last snapshot at or before `frame`; there is always frame 0's.
std::size_t snapshotIndexFor(const RunHistory& history, std::uint64_t frame) {
    // With snapshots at 0, 30 and 60, frame 45 finds index 2 and yields 1; frame 30 also yields 1.
    // Without frame 0's snapshot the subtraction could wrap.
    const auto after =
        std::upper_bound(history.imageFrame.begin(), history.imageFrame.end(), frame);
    return static_cast<std::size_t>(after - history.imageFrame.begin()) - 1;
}

}  // namespace

std::uint64_t frameCount(const RunHistory& history) {
    return history.record.elapsed.size();
}

void addFrame(RunHistory& history, std::uint32_t elapsed, ClientSize client, const World& world) {
    RunRecord& record = history.record;
    const std::uint64_t frame = record.elapsed.size();
    const ClientSize before = record.sizes.back().size;  // every change is at or before `frame`
    if (client != before) {
        record.sizes.push_back({frame, client});
    }
    record.elapsed.push_back(elapsed);
    if (checkpointDue(frame)) {
        record.checks.push_back({frame, stateHash(world)});
    }
    // Both spacings must be met: 30 frames after the last snapshot but only 40 ms later, none is
    // due yet. Frame 0 is tested first because imageFrame is still empty then.
    const bool due =
        frame == 0 || (frame - history.imageFrame.back() >= history.interval &&
                       elapsed - record.elapsed[history.imageFrame.back()] >= history.spanMs);
    if (due) {
        // The offset is taken before appendSnapshot makes `images` longer.
        history.imageAt.push_back(history.images.size());
        history.imageFrame.push_back(frame);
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

void dropFramesAfter(RunHistory& history, std::uint64_t frame, bool keepNextInputs) {
    RunRecord& record = history.record;
    const std::uint64_t lastKept = keepNextInputs ? frame + 1 : frame;
    // Inputs are trimmed before the early return, since the last frame can have inputs at the
    // boundary after it with no later frame to drop.
    while (!record.inputs.empty() && record.inputs.back().frame > lastKept) {
        record.inputs.pop_back();
    }
    if (frame + 1 >= record.elapsed.size()) {
        return;
    }
    record.elapsed.resize(frame + 1);
    while (record.sizes.size() > 1 && record.sizes.back().frame > frame) {
        record.sizes.pop_back();
    }
    while (!record.checks.empty() && record.checks.back().frame > frame) {
        record.checks.pop_back();
    }
    // For frame 45 with snapshots at 0, 30 and 60, two stay and the bytes are cut where the third
    // starts, so its offset is read before imageAt shrinks.
    const std::size_t snapshots = snapshotIndexFor(history, frame) + 1;
    if (snapshots < history.imageAt.size()) {
        history.images.resize(history.imageAt[snapshots]);
        history.imageAt.resize(snapshots);
        history.imageFrame.resize(snapshots);
    }
}

std::uint64_t snapshotFrameFor(const RunHistory& history, std::uint64_t frame) {
    return history.imageFrame[snapshotIndexFor(history, frame)];
}

ReplayStart snapshotAtOrBefore(const RunHistory& history, std::uint64_t frame) {
    const std::size_t j = snapshotIndexFor(history, frame);
    const std::size_t end =
        j + 1 < history.imageAt.size() ? history.imageAt[j + 1] : history.images.size();
    return {history.imageFrame[j],
            {history.images.begin() + static_cast<std::ptrdiff_t>(history.imageAt[j]),
             history.images.begin() + static_cast<std::ptrdiff_t>(end)}};
}

void showHistoryFrame(const RunHistory& history, World& world, std::uint64_t current,
                      std::uint64_t frame) {
    const std::vector<PointerInput>& inputs = history.record.inputs;
    const std::size_t j = snapshotIndexFor(history, frame);
    const std::uint64_t base = history.imageFrame[j];
    std::uint64_t at = current;
    // With snapshots at 0, 30 and 60 and frame 70 wanted, a world at 62 steps on, while one at 50
    // or 80 restarts from 60. A caller with a blank world passes the largest number as `current`
    // to force the restore.
    if (current > frame || current < base) {
        (void)restoreSnapshot(world, history.images.data() + history.imageAt[j]);
        at = base;
    }
    // Inputs go in before their frame's step. The world must not already hold those of frame
    // current + 1, or they would be applied twice.
    for (std::uint64_t f = at + 1; f <= frame; ++f) {
        applyFrameInputs(world, inputs, f);
        stepWorld(world, static_cast<float>(history.record.elapsed[f]));
    }
}

ClientSize clientAreaAt(const RunHistory& history, std::uint64_t frame) {
    return walkFrom(history.record, frame).client;
}

RunRecord recordUpTo(const RunHistory& history, std::uint64_t last, ClientSize shownAt) {
    RunRecord record;
    record.seed = history.record.seed;
    // `last` must be a kept frame, or the range would run past the end.
    record.elapsed.assign(history.record.elapsed.begin(),
                          history.record.elapsed.begin() + static_cast<std::ptrdiff_t>(last + 1));
    for (const SizeChange& change : history.record.sizes) {
        if (change.frame <= last) {
            record.sizes.push_back(change);
        }
    }
    for (const Checkpoint& check : history.record.checks) {
        if (check.frame <= last) {
            record.checks.push_back(check);
        }
    }
    for (const PointerInput& input : history.record.inputs) {
        if (input.frame <= last) {
            record.inputs.push_back(input);
        }
    }
    const ClientSize drawn = record.sizes.back().size;
    // The redraw is filed one past the last frame: with `last` 99 it is a change at frame 100,
    // which no kept frame steps. An area without width or height adds nothing.
    if (shownAt.width >= 1 && shownAt.height >= 1 && shownAt != drawn) {
        record.sizes.push_back({last + 1, shownAt});
    }
    return record;
}

std::size_t keptBytes(const RunHistory& history) {
    // Sizes are counted, not capacities; `images` needs no factor because its elements are single
    // bytes.
    return history.record.elapsed.size() * sizeof(std::uint32_t) +
           history.record.sizes.size() * sizeof(SizeChange) +
           history.record.checks.size() * sizeof(Checkpoint) +
           history.record.inputs.size() * sizeof(PointerInput) + history.images.size() +
           history.imageAt.size() * sizeof(std::size_t) +
           history.imageFrame.size() * sizeof(std::uint64_t);
}

}  // namespace vemo
