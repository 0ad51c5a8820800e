#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/frame_driver.h"
#include "shell/run/pointer_input.h"
#include "support/clocks.h"
#include "support/outcome.h"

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

// Writes the record of a running window. The shell opens the file (so that
// an unwritable one is refused before any window opens) and calls
// recordFrame after every frame.
struct RecordWriter {
    std::FILE* file = nullptr;
    std::string path;  // as the user gave it, for the messages
    bool headerWritten = false;
    ClientSize size;                  // the client area the record says now
    std::uint64_t framesWritten = 0;  // frames with a line
    std::uint64_t checkedFrames = 0;  // framesWritten when the last checkpoint was written
    bool failed = false;              // a write failed: the record is incomplete
};

// Writes what the frame just run by onPaint added to the run: the first
// line on the first frame, a client area line when the size changed, the
// frame's line when it stepped, and its checkpoint when one is due. Every line reaches the file at
// once, so a crash or a kill leaves every frame shown so far.
void recordFrame(RecordWriter& writer, const FrameDriver& driver, ClientSize client);

// The last frame's checkpoint, when the run ends: endWindowRun calls it
// before closeRecord. Nothing when no frame was written or the last frame's
// checkpoint already was.
void finishRecord(RecordWriter& writer, const FrameDriver& driver);

// The desktop programs' line for a record file they cannot open:
// vemo: --record cannot write "PATH": REASON
std::string recordUnwritable(std::string_view path, std::string_view reason);

// Closes the file. Refused, in the line the desktop programs show, when any
// write or the close failed.
Outcome<> closeRecord(RecordWriter& writer);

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

// Reads a record's text to its end, at most RECORD_MAX_LINE characters a
// line, of version 1 or 2. Refused: "line N: what is wrong". A checkpoint
// whose hash differs from the world's is no refusal: the reader never
// steps the world; verifyRecord and openRunText compare.
Outcome<RunRecord> readRecord(std::string_view text);

// The record's text, line by line as recordFrame writes it for a window
// that met its frames: what Save run writes and a page downloads. Always
// of RECORD_VERSION, with the record's checkpoints and inputs.
std::string recordText(const RunRecord& record);

// Ends `record`'s checkpoints with its last frame's, `hash` (the world
// after it), unless the last frame has one; drops any past the last frame.
void closeCheckpoints(RunRecord& record, std::uint64_t hash);

// The "%a" text of a coordinate, and the reader's: exact both ways.
std::string hexFloat(double value);
std::optional<double> readHexFloat(std::string_view text);

// The widest and the tallest client area of the run, each on its own: a
// canvas that holds every picture of it.
ClientSize largestClientArea(const RunRecord& record);

// Plays the record through the frame driver on the scripted clocks, as the
// window ran it, each frame's inputs applied before it steps, calling shown(view, elapsed) after
// every picture: one per recorded frame, and one more when the window last showed a redraw at a new
// size. The driver must be fresh; onDestroy is the caller's.
template <class Shown>
void replayRecord(FrameDriver& driver, const RunRecord& record, Shown shown) {
    driver.clocks = scriptedClocks();
    scriptedTime = {0, record.seed};
    startWorld(driver, record.sizes.front().size);
    std::size_t change = 0;
    ClientSize client = record.sizes.front().size;
    auto sizeFor = [&](std::uint64_t frame) {
        while (change < record.sizes.size() && record.sizes[change].frame <= frame) {
            client = record.sizes[change++].size;
        }
        return client;
    };
    for (std::uint64_t frame = 0; frame < record.elapsed.size(); ++frame) {
        const ClientSize size = sizeFor(frame);
        applyFrameInputs(driver.world, record.inputs, frame);
        scriptedTime.milliseconds = record.elapsed[frame];
        shown(onPaint(driver, size), record.elapsed[frame]);
    }
    const ClientSize before = client;
    const ClientSize last = sizeFor(record.elapsed.size());
    if (last.width != before.width || last.height != before.height) {
        driver.options.frames = driver.framesStepped;  // a redraw, no step
        shown(onPaint(driver, last), record.elapsed.back());
    }
}

}  // namespace vemo
