#pragma once

// The run record's format, its limits and the record as read: the types the
// writer (record_writer.h), the reader (record_reader.h) and every walk over
// a record's frames (record_walk.h) share.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/frame_driver.h"
#include "shell/run/pointer_input.h"

namespace vemo {

// A run as its window met it, in text, so that a replay meets every frame
// exactly as the window did, with checkpoints that let any machine tell
// whether it computes the same world (docs/run-format.md is the whole
// format, for a reader written elsewhere):
//
//   vemo-record 2 seed 5 size 384 341   format, version, seed, first client area
//   0                                   one line per frame that stepped: its
//   17                                  elapsed milliseconds
//   size 500 420                        the client area of the frames after it
//   33
//   check 2 0123456789abcdef            stateHash of the world after frame 2
//
// A client area line comes before the first frame drawn at that size; one
// after the last frame is a redraw at a new size once stepping had stopped
// (a resize after the frame limit), which the window showed too. Frames with
// no client area (a minimised window) drew nothing and are not written.
// Version 1 is the same without check and input lines; it is still read.
inline constexpr char RECORD_FORMAT[] = "vemo-record";
inline constexpr std::uint32_t RECORD_VERSION = 2;
inline constexpr std::uint32_t RECORD_FIRST_VERSION = 1;
// The largest record any program reads, from a file or a page's chosen
// file; a ten-minute run at a frame a millisecond is about 4 MB.
inline constexpr std::uintmax_t MAX_OPEN_BYTES = 64u << 20;
// The longest line a record may hold. Every valid line is far shorter; the
// reader stops at this length rather than buffer whatever a file holds.
inline constexpr std::size_t RECORD_MAX_LINE = 80;

// An input line's first word, in PointerInput::Kind's order.
inline constexpr std::string_view INPUT_WORDS[] = {"grab", "move", "release", "drop"};

// Checkpoints are written after every CHECK_INTERVAL-th frame and after the
// last: 600 frames is ten seconds at sixty frames a second, so a run of a
// minute or more names the first differing checkpoint within ten seconds of
// the run, while a ten-minute run at a frame a millisecond (600,000 frames,
// 4.09 MB of frame lines) gains 1,000 lines of at most 30 bytes, 29 kB, 0.7%.
// Verifying steps every frame whatever the interval; a hash costs about as
// much as one step, so checking costs nothing that shows either.
inline constexpr std::uint64_t CHECK_INTERVAL = 600;

// Whether the writers put a checkpoint after frame `frame` (counting from 0)
// before the run's last frame is known.
inline bool checkpointDue(std::uint64_t frame) {
    return (frame + 1) % CHECK_INTERVAL == 0;
}

// How far outside the box (each side, in client-area sides) an input's
// coordinates may reach: a pointer dragged far beyond the window is still a
// finite, sane number.
inline constexpr double INPUT_COORDINATE_LIMIT = 4.0 * 16384;

// A record read back.
struct SizeChange {
    std::uint64_t frame = 0;  // the first frame drawn at it; past the last: a redraw
    ClientSize size;
};

// The world's stateHash after frame `frame`, as the record's writer
// computed it.
struct Checkpoint {
    std::uint64_t frame = 0;
    std::uint64_t hash = 0;
};

struct RunRecord {
    std::uint32_t version = RECORD_VERSION;  // as read; recordText writes RECORD_VERSION
    std::uint32_t seed = 0;
    std::vector<std::uint32_t> elapsed;  // every frame's, in order; never empty
    std::vector<SizeChange> sizes;       // the first is frame 0's, the start
    std::vector<Checkpoint> checks;      // frames strictly increasing, each within the run
    std::vector<PointerInput> inputs;    // frames in order, each within the run
    bool cut = false;                    // the last line had no end and was left out
    std::uint64_t lastWholeLine = 0;     // the line number of the last line used
};

}  // namespace vemo
