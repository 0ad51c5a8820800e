#pragma once

// The run's numbers as Save numbers writes them: the frames Save run would
// save at that moment, stepped again as a verification steps them, and the
// measures of each through the one CSV writer, so that the file holds the
// bytes vemo-sim --replay --csv writes of that saved run.

#include <string>

#include "shell/run/run_record.h"

namespace vemo {

struct WindowRun;

// The header, then a row a frame of `record`, counted from 0.
std::string recordNumbersCsv(const RunRecord& record);

// The CSV of frames 0 to the shown one (shownRecord); empty before the
// first frame. Steps nothing of the run itself.
std::string shownNumbersCsv(const WindowRun& run);

}  // namespace vemo
