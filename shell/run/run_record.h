#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/frame_driver.h"
#include "support/clocks.h"
#include "support/outcome.h"

namespace vemo {

// A run as its window met it, in text, so that a replay meets every frame
// exactly as the window did:
//
//   vemo-record 1 seed 5 size 384 341   format, version, seed, first client area
//   0                                   one line per frame that stepped: its
//   17                                  elapsed milliseconds
//   size 500 420                        the client area of the frames after it
//   33
//
// A client area line comes before the first frame drawn at that size; one
// after the last frame is a redraw at a new size once stepping had stopped
// (a resize after the frame limit), which the window showed too. Frames with
// no client area (a minimised window) drew nothing and are not written.
inline constexpr char RECORD_FORMAT[] = "vemo-record";
inline constexpr std::uint32_t RECORD_VERSION = 1;
// The longest line a record may hold. Every valid line is far shorter; the
// reader stops at this length rather than buffer whatever a file holds.
inline constexpr std::size_t RECORD_MAX_LINE = 80;

// Writes the record of a running window. The shell opens the file (so that
// an unwritable one is refused before any window opens) and calls
// recordFrame after every frame.
struct RecordWriter {
    std::FILE* file = nullptr;
    std::string path;  // as the user gave it, for the messages
    bool headerWritten = false;
    ClientSize size;                  // the client area the record says now
    std::uint64_t framesWritten = 0;  // frames with a line
    bool failed = false;              // a write failed: the record is incomplete
};

// Writes what the frame just run by onPaint added to the run: the first
// line on the first frame, a client area line when the size changed, the
// frame's line when it stepped. Every line reaches the file at once, so a
// crash or a kill leaves every frame shown so far.
void recordFrame(RecordWriter& writer, const FrameDriver& driver, ClientSize client);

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

struct RunRecord {
    std::uint32_t seed = 0;
    std::vector<std::uint32_t> elapsed;  // every frame's, in order; never empty
    std::vector<SizeChange> sizes;       // the first is frame 0's, the start
    bool cut = false;                    // the last line had no end and was left out
    std::uint64_t lastWholeLine = 0;     // the line number of the last line used
};

// Reads a record's text to its end, at most RECORD_MAX_LINE characters a
// line. Refused: "line N: what is wrong".
Outcome<RunRecord> readRecord(std::string_view text);

// The record's text, line by line as recordFrame writes it for a window
// that met its frames: what Save run writes and a page downloads.
std::string recordText(const RunRecord& record);

// The widest and the tallest client area of the run, each on its own: a
// canvas that holds every picture of it.
ClientSize largestClientArea(const RunRecord& record);

// Plays the record through the frame driver on the scripted clocks, as the
// window ran it, calling shown(view, elapsed) after every picture: one per
// recorded frame, and one more when the window last showed a redraw at a new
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
