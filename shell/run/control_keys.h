#pragma once

#include <string_view>

#include "shell/run/controlled_run.h"

namespace vemo {

// What a key asks of a controlled run. Save and Open ask the shell for a
// file name first (a dialog, a download, a file chooser); the shell then
// calls saveRun or openRun.
enum class Control {
    None,
    PauseResume,
    StepForward,
    StepBack,
    Slower,
    Faster,
    RestartNewSeed,
    RestartSameSeed,
    Save,
    Open,
};

// A key as every shell names it: "Space", "Right", "Left", or the one
// character it types ("." "," "-" "+" "r" "s" "o"; letters in either case),
// with the Shift and Control (Command) modifiers.
struct KeyPress {
    std::string_view name;
    bool shift = false;
    bool control = false;
};

// The one table of keys, so that the three shells answer keys alike:
//   Space                pause / resume
//   Right, "."           step forward
//   Left, ","            step back
//   "-"   "+"            slower, faster
//   R     Shift+R        restart with a new seed, with the same seed
//   Ctrl+S   Ctrl+O      save run, open run
// Any other key, and these with other modifiers, is None.
Control controlForKey(const KeyPress& key);

// Carries out every control but Save and Open (the shell's), which it
// leaves to the caller; returns whether the run changed (repaint).
bool applyControl(ControlledRun& run, Control control);

}  // namespace vemo
