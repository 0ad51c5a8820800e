// What is done to a run record as a whole, beside writing and reading it.

#include "shell/run/run_record.h"

#include <algorithm>

#include "world/world_snapshot.h"

namespace vemo {

void closeCheckpoints(RunRecord& record, std::uint64_t hash) {
    // The record must hold at least one frame, as size() - 1 of an empty column would wrap.
    const std::uint64_t last = record.elapsed.size() - 1;
    // Popping from the back relies on checks in rising frame order. With 100 frames and checks at
    // 49, 99 and 149, 149 goes and 99 keeps its own hash.
    while (!record.checks.empty() && record.checks.back().frame > last) {
        record.checks.pop_back();
    }
    if (record.checks.empty() || record.checks.back().frame != last) {
        record.checks.push_back({last, hash});
    }
}

ClientSize largestClientArea(const RunRecord& record) {
    ClientSize largest;
    for (const SizeChange& change : record.sizes) {
        largest.width = std::max(largest.width, change.size.width);
        largest.height = std::max(largest.height, change.size.height);
    }
    return largest;
}

void startReplayAfter(FrameDriver& driver, const RunRecord& record, const ReplayStart& start) {
    startReplay(driver, record);
    (void)restoreSnapshot(driver.world, start.image.data());
    // A count, not a frame number: after frame 9, ten frames are stepped and frame 10 is next.
    driver.framesStepped = start.frame + 1;
    driver.lastElapsed = record.elapsed[start.frame];
    clearTrails(driver.trails, start.frame + 1, record.elapsed[start.frame]);
}

}  // namespace vemo
