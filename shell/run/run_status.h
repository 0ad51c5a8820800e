#pragma once

// What the controls show of a run: its status line and timeline, when they
// are due, and the platform told of them after an input.

#include <cstdint>
#include <optional>
#include <string>

#include "shell/run/run_clock.h"

namespace vemo {

struct WindowRun;

// What the controls show of a run.
struct RunView {
    std::string status;       // statusLine
    std::uint64_t shown = 0;  // the timeline's place
    std::uint64_t last = 0;   // the timeline's end
    bool paused = false;
    std::uint32_t speed = NORMAL_SPEED;
    std::optional<std::uint64_t> clipMark;  // the timeline's clip mark, while set
};

// While the run runs, its status line and timeline change with every
// frame, faster than anyone reads them, and shown that often they cost a
// shell more than the picture. So they are shown after a paint only when
// the run has stopped (paused, at its limit) or when this long has passed
// since they last were; after an input, always. Four times a second still
// reads as counting; ten times a second cost the page's main thread a fifth
// more than its frame without controls, all of it layout.
inline constexpr double RUN_STATE_PERIOD_MS = 250;
bool runStateDue(const WindowRun& run, double msSinceShown);

// "frame 120  1.920 s  seed 5  speed 1  60 fps  hash 0123456789abcdef":
// the frame number, the run's time of the shown frame (the record's elapsed
// milliseconds, as seconds), the seed, the speed, the frames stepped a
// second, "  holding ball 17" (or "balls 3, 17") while pointers hold balls,
// by their places in the list when taken, "  clip from frame N" while the
// clip mark is set, "  paused" while paused, and while asked for
// (showNumbers, or the graph shown) the shown world's numbersText; the
// hash is stateHash of the shown world. An opened run with checkpoints,
// while it is shown as it opened, ends with two spaces and what its
// verification said ("run.vemorun: exact: 1 of 1 checkpoints agree"): good
// news belongs in the status line, where it asks nothing of the user.
std::string statusLine(const WindowRun& run);
RunView runView(const WindowRun& run);

// The state shown now (platform.showRunState), its time kept for runStateDue.
void showState(WindowRun& run);
// After an input: the shown frame painted once, at once, and the state.
void inputDone(WindowRun& run);
// A line the user must see, given to the platform's notice when it has one.
void tellUser(WindowRun& run, const std::string& line);

}  // namespace vemo
