#pragma once

// The run record's reader: a record's text, of any version still read, to
// the record every program replays, verifies or opens.

#include <string_view>

#include "shell/run/record_format.h"
#include "support/outcome.h"

namespace vemo {

// Reads a record's text to its end, at most RECORD_MAX_LINE characters a
// line, of version 1 or 2. Refused: "line N: what is wrong". A checkpoint
// whose hash differs from the world's is no refusal: the reader never
// steps the world; verifyRecord and openRunText compare.
Outcome<RunRecord> readRecord(std::string_view text);

}  // namespace vemo
