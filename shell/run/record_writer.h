#pragma once

// The run record's writers: the record of a running window, line by line as
// its frames come, and a whole record's text at once, in the one format
// record_format.h describes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "shell/frame_driver.h"
#include "shell/run/record_format.h"
#include "support/outcome.h"

namespace vemo {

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

// The record's text, line by line as recordFrame writes it for a window
// that met its frames: what Save run writes and a page downloads. Always
// of RECORD_VERSION, with the record's checkpoints and inputs.
std::string recordText(const RunRecord& record);

}  // namespace vemo
