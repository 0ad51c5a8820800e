#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "shell/run/window_run.h"
#include "support/outcome.h"

namespace vemo {

// The desktop programs' files: the record named on the command line, runs
// saved and opened, vemo-sim's records and pictures. The page has none of
// this: it reads and writes runs as text in memory.

// A path as one line of text, in UTF-8 on every platform.
std::string pathText(const std::filesystem::path& path);

// std::fopen with the path as the platform spells it (wide on Windows, so
// that no name outside the code page is lost).
std::FILE* openFile(const std::filesystem::path& path, const char* mode);

// The temporary name a file is written under beside `path`, so that the
// final rename stays on one file system and a reader never sees a partial
// file; committed by renaming it into place, or discarded.
std::filesystem::path temporaryPath(const std::filesystem::path& path);
Outcome<> commitFile(const std::filesystem::path& temporary, const std::filesystem::path& path);
void discardFile(const std::filesystem::path& temporary);

// A file written a piece at a time (a long run's rows) under its temporary
// name, renamed into place by finishFile only when every write and the
// close succeeded; openStagedFile refuses with the reason alone.
struct StagedFile {
    std::filesystem::path path;
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    bool failed = false;  // a write failed: finishFile discards it
};
Outcome<> openStagedFile(StagedFile& staged, const std::filesystem::path& path);
void writeStaged(StagedFile& staged, std::string_view text);
// Closes and commits the file, or discards it when `keep` is false or a
// write failed ("writing failed").
Outcome<> finishFile(StagedFile& staged, bool keep = true);

// Writes `path` through `write` into its temporary file, renamed
// into place only when `write` and the close succeeded, so that a failure
// leaves nothing half-written under the name and a reader never sees a
// partial file. Refused with the reason alone ("Permission denied",
// "writing failed"); the caller names the file.
Outcome<> replaceFile(const std::filesystem::path& path,
                      const std::function<bool(std::FILE* file)>& write);

// A run file's text, read whole (a pipe too), at most MAX_OPEN_BYTES of it.
// Refused with the reason alone (no such file, a folder, too large,
// unreadable); the caller names the file.
Outcome<std::string> readRunFile(const std::filesystem::path& path);

// --record FILE: opens it for the whole run, before any window, so that an
// unwritable one is refused at once, in recordUnwritable's line.
Outcome<> openRecordFile(RecordWriter& record, const std::filesystem::path& path);

// Save run's second half: `text` (shownRunText, taken when it was asked
// for) written to `path`. Refused with "Cannot save the run to PATH: why",
// told to the platform too.
Outcome<> saveRunFile(WindowRun& run, const std::string& text, const std::filesystem::path& path);

// Asked after each slice of a long file written, with how many of its
// frames are written of how many: false cancels, leaving nothing.
using SaveProgress = std::function<bool(std::uint64_t written, std::uint64_t total)>;

// A cancelled save's refusal: the user's own, told to no one.
inline constexpr std::string_view SAVE_CANCELLED = "cancelled";

// Frames of rows a slice: a few milliseconds of steps, so that a window's
// progress answers at once and the asking costs nothing beside them.
inline constexpr std::uint64_t NUMBERS_SLICE_FRAMES = 2048;

// Save numbers' second half: the rows of `record` (shownRecord, taken when
// it was asked for) written to `path` a slice at a time under its temporary
// name (beginNumbersCsv), `progress` asked after each, and renamed into
// place once the last row is in, so that the file holds shownNumbersCsv's
// bytes of that moment. Refused with "Cannot save the numbers to PATH:
// why", told to the platform too; cancelled with SAVE_CANCELLED. Either
// way nothing new is left under the name or beside it.
Outcome<> saveNumbersFile(WindowRun& run, const RunRecord& record,
                          const std::filesystem::path& path, const SaveProgress& progress = {});

// Save table of balls' second half, as saveNumbersFile: `csv`
// (shownBallsCsv, taken when it was asked for), or refused with "Cannot save
// the table of balls to PATH: why".
Outcome<> saveBallsFile(WindowRun& run, const std::string& csv, const std::filesystem::path& path);

// A run file taken as a record, for `vemo FILE`, vemo-sim --replay and
// --verify: read whole with readRunFile, then readRecord. Refused with the
// reason alone; `unreadable` tells a file that could not be read from one
// read that holds no record, which vemo-sim words apart.
struct RunFileRecord {
    Outcome<RunRecord> record;
    bool unreadable = false;
};
RunFileRecord readRunRecordFile(const std::filesystem::path& path);

// Open run's second half on the desktop: the file's text through openRunText.
Outcome<> openRunFile(WindowRun& run, const std::filesystem::path& path);

}  // namespace vemo
