#pragma once

// Open run: a run file's record made the run on screen, a slice of frames
// at a time, verified against its checkpoints on the way.

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/run/run_history.h"
#include "shell/run/run_record.h"
#include "shell/run/run_verify.h"
#include "support/outcome.h"

namespace vemo {

struct WindowRun;

// Open run, under way: the file's record stepped a slice at a time into a
// history and a world of its own, so that the run on screen stays as it was
// until the last frame has stepped, and stays so when the user cancels.
struct RunOpening {
    RunRecord record;
    std::string name;           // the file, as the notice names it
    RunHistory history;         // the frames stepped so far, kept by `check`
    RecordCheck check;          // steps `record` into `history`; holds both
    std::uint32_t beganMs = 0;  // the real clock when it began
    bool progressShown = false;
};

// A slice: long enough that stepping outweighs the window's turn between
// slices, short enough that a key or a click is answered at once. Only an
// opening still going after half a second shows progress, so that a
// moment's opening does not flash a bar.
inline constexpr std::uint32_t OPEN_SLICE_MS = 25;
inline constexpr std::uint32_t OPEN_PROGRESS_AFTER_MS = 500;

// Open run's second half: the text of the file the user chose, named
// `name` in a refusal. Makes it the run, shown at its last frame, paused,
// every frame kept; or refuses with one line naming the file and the
// reader's "line N: ...", tells the platform (its notice), and leaves the
// run untouched. A run with checkpoints is verified on the way and opens
// whether or not they agree (the user may want to look at a differing one):
// "NAME: " and verificationLine is kept in run.verification, which the
// status line shows until the run changes. Only a run that differs is also
// the platform's notice: an alarm for good news would teach the user to
// dismiss the one that matters.
//
// A run of many frames opens a slice at a time (platform.openingContinues),
// the window answering between slices, and from OPEN_PROGRESS_AFTER_MS on
// shows its progress (platform.showOpening). Until its last frame has
// stepped the run on screen is untouched, and Escape or the Cancel button
// (Control::CANCEL_OPEN) drops the opening and leaves it so. Opening another
// file drops the one under way.
Outcome<> openRunText(WindowRun& run, std::string_view text, std::string_view name);
// The same for a record read already (`vemo FILE`, read before the window).
void openRunRecord(WindowRun& run, RunRecord record, std::string_view name);
// The next slice of the opening under way, when the platform asks for it.
void continueOpening(WindowRun& run);
// Drops the opening under way; the run shown goes on as it was.
void cancelOpening(WindowRun& run);

// What a notice of the run's is, for a shell that shows the two alike but
// for their icon: the opened run's differing verification is a warning (the
// run did open), every other notice a refusal (a file not opened or saved).
enum class NoticeKind { REFUSAL, RUN_DIFFERS };
NoticeKind noticeKind(const WindowRun& run, std::string_view line);

}  // namespace vemo
