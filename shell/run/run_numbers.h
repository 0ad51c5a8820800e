#pragma once

// The run's numbers as Save numbers writes them: the frames Save run would
// save at that moment, stepped again as a verification steps them, and the
// measures of each through the one CSV writer, so that the file holds the
// bytes vemo-sim --replay --csv writes of that saved run.

#include <cstdint>
#include <string>

#include "shell/run/run_record.h"
#include "shell/run/run_verify.h"

namespace vemo {

struct WindowRun;

// The header, then a row a frame of `record`, counted from 0.
std::string recordNumbersCsv(const RunRecord& record);

// The same a slice of frames at a time, so that a long run's rows go to a
// file as they come, with progress shown and a cancel between slices: the
// frames stepped as recordNumbersCsv steps them, so the text is its bytes
// whatever the slices. The record must outlive it, and it stays where
// beginNumbersCsv set it up (its check points into it); endNumbersCsv
// releases the world.
struct NumbersWriting {
    RecordCheck check;
    std::uint64_t rows = 0;  // rows appended so far
};

// Appends the header.
void beginNumbersCsv(NumbersWriting& writing, const RunRecord& record, std::string& out);
// Appends the rows of up to `frames` more frames; true once the last is in.
bool continueNumbersCsv(NumbersWriting& writing, std::uint64_t frames, std::string& out);
void endNumbersCsv(NumbersWriting& writing);

// The CSV of frames 0 to the shown one (shownRecord); empty before the
// first frame. Steps nothing of the run itself.
std::string shownNumbersCsv(const WindowRun& run);

// The table of the balls (ballsCsv) after the shown frame's step, stepped
// again from the history beside the run: the world of the last frame of
// the run Save run would save, whatever the pointers have given at the
// shown frame since, so that it holds the bytes vemo-sim --replay
// --balls-csv writes of that saved run. Empty before the first frame; what
// every shell's Save table of balls calls.
std::string shownBallsCsv(const WindowRun& run);

}  // namespace vemo
