#pragma once

// The controlled run's history: every frame stepped, as a record of its
// times, client areas and inputs, and snapshots of the world from which any
// frame is stepped again exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/frame_driver.h"
#include "shell/run/run_record.h"
#include "world/world.h"

namespace vemo {

// Kept snapshots at first: one at least SNAPSHOT_INTERVAL frames and
// SNAPSHOT_SPAN_MS of the run's time after the last. By frames alone a
// window painting a frame every millisecond would keep a snapshot (about
// 6.8 kB of sixty balls) every 30 ms; by time alone a slow run would step
// many frames to show one. So showing any frame restores one snapshot and
// steps at most the frames of half a second or SNAPSHOT_INTERVAL - 1 frames,
// whichever is more, and a minute of running keeps at most 125 snapshots
// (about 850 kB) whatever the paint rate.
inline constexpr std::uint32_t SNAPSHOT_INTERVAL = 30;
inline constexpr std::uint32_t SNAPSHOT_SPAN_MS = 480;
// Snapshots a run keeps at most (about 14 MB of sixty balls): a longer run
// drops every other one and doubles both spacings, so that a run left going
// for hours or a long record opened keeps bounded memory, and only frames
// past the first sixteen minutes cost more steps to show.
inline constexpr std::size_t MAX_SNAPSHOTS = 2048;
// Room reserved at the start, so that a run's frames allocate nothing until
// it is this long: ten minutes at sixty frames a second.
inline constexpr std::uint64_t RESERVED_FRAMES = 36000;

// Every frame a run has stepped, kept so that any of them can be shown again
// exactly: what a record holds (the seed, the first client area, each
// frame's elapsed milliseconds, the client-area changes), and the world
// after some of them: always frame 0, then spaced as above. Frame f is the f-th frame that
// stepped, counting from 0; the world "at frame f" is the world after it.
struct RunHistory {
    RunRecord record;                       // elapsed never empty once a frame stepped
    std::vector<std::uint8_t> images;       // the snapshots, back to back
    std::vector<std::size_t> imageAt;       // where snapshot j starts in `images`
    std::vector<std::uint64_t> imageFrame;  // the frame snapshot j holds the world after
    std::uint64_t interval = SNAPSHOT_INTERVAL;
    std::uint32_t spanMs = SNAPSHOT_SPAN_MS;
    std::size_t maxSnapshots = MAX_SNAPSHOTS;  // a test may make it small
};

// Empties the history for a run of `seed` whose first client area is
// `first`, keeping (and at first reserving) its storage.
void beginHistory(RunHistory& history, std::uint32_t seed, ClientSize first);

// Frames kept: one past the last frame's number.
std::uint64_t frameCount(const RunHistory& history);

// Adds the frame just stepped, with the elapsed milliseconds it stepped to,
// the client area it was drawn at and the world after it, and the world's
// checkpoint when checkpointDue says so.
void addFrame(RunHistory& history, std::uint32_t elapsed, ClientSize client, const World& world);

// Forgets every frame after `frame` (a new branch starts there) and every
// input after it, but those of the boundary right after it when
// `keepNextInputs`: the user gave them at that frame, and the world shown
// holds them already.
void dropFramesAfter(RunHistory& history, std::uint64_t frame, bool keepNextInputs = false);

// The frame of the kept snapshot nearest at or before `frame`.
std::uint64_t snapshotFrameFor(const RunHistory& history, std::uint64_t frame);

// The kept snapshot nearest at or before `frame`, as a replay's start.
ReplayStart snapshotAtOrBefore(const RunHistory& history, std::uint64_t frame);

// Sets `world`, now at frame `current`, to the world at `frame`: restores
// the nearest snapshot at or before it, or goes on from `current` when that
// is nearer, and steps the frames in between through stepWorld with their
// recorded times and inputs, as the run stepped them. The world is the one
// after `frame` stepped: the inputs of the boundary after it belong to the
// frames after it.
void showHistoryFrame(const RunHistory& history, World& world, std::uint64_t current,
                      std::uint64_t frame);

// The client area frame `frame` was drawn at.
ClientSize clientAreaAt(const RunHistory& history, std::uint64_t frame);

// The record of frames 0 to `last`, shown last at `shownAt`: a redraw at a
// new size when the window has been resized since that frame stepped. Its
// checkpoints are those kept up to `last`; the caller closes them
// (closeCheckpoints) with the world at `last`, which the history need not hold.
RunRecord recordUpTo(const RunHistory& history, std::uint64_t last, ClientSize shownAt);

// Bytes the history holds (its used storage, reserve excluded).
std::size_t keptBytes(const RunHistory& history);

}  // namespace vemo
