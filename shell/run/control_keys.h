#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vemo {

// What a key or a button asks of a controlled run. Save, Save clip and Open
// ask the platform for a file too (a dialog, a download, a file chooser).
enum class Control {
    NONE,
    PAUSE_RESUME,
    STEP_FORWARD,
    STEP_BACK,
    SLOWER,
    FASTER,
    RESTART_NEW_SEED,
    RESTART_SAME_SEED,
    SAVE,
    OPEN,
    LET_GO,
    MARK_CLIP,  // the clip's first frame: the one shown, or no mark
    SAVE_CLIP,
    CANCEL_OPEN,  // a button only: Cancel beside an opening's progress
    // What is drawn over the balls: taken with and without controls, and
    // never a change of the run.
    TOGGLE_ARROWS,
    TOGGLE_TRAILS,
    // The run's numbers up to the frame shown, as CSV, to a file (the
    // platform asks where, as for Save run).
    SAVE_NUMBERS,
    // The shown frame's energy and momentum in the status line, or not.
    SHOW_NUMBERS,
    // The energy graph below the picture, and the numbers with it.
    TOGGLE_GRAPH,
};

// A key as every shell names it: "Space", "Right", "Left", or the one
// character it types ("." "," "-" "+" "r" "s" "o" "i" "g" "a" "t" "e" "n";
// letters in either case), with the Shift and Control (Command) modifiers.
struct KeyPress {
    std::string_view name;
    bool shift = false;
    bool control = false;
};

// How a row's key treats Shift: typing "+" needs Shift on most layouts, so
// the characters take it either way; a letter's row says which it needs.
enum class ShiftRule { ANY, UP, DOWN };

// One row of the one table of keys: what the user presses (the names a shell
// reports, and how the help texts write it), and what it does. The key
// reader, the desktop program's --help, the page's help, the manual page's
// CONTROLS section and the README are written from it or checked against it.
struct KeyRow {
    std::string_view names[2];  // one or two keys for the same control; "" for none
    ShiftRule shift = ShiftRule::ANY;
    bool control = false;      // Ctrl (Command) held
    std::string_view written;  // as the help texts write the keys
    Control does = Control::NONE;
    std::string_view help;  // what it does, one short sentence
};

inline constexpr KeyRow CONTROL_KEYS[] = {
    {{"Space", ""},
     ShiftRule::ANY,
     false,
     "Space",
     Control::PAUSE_RESUME,
     "Pause, or resume from the frame shown"},
    {{"Right", "."},
     ShiftRule::ANY,
     false,
     "Right or .",
     Control::STEP_FORWARD,
     "Step one frame forward (pauses)"},
    {{"Left", ","},
     ShiftRule::ANY,
     false,
     "Left or ,",
     Control::STEP_BACK,
     "Step one frame back (pauses)"},
    {{"-", ""}, ShiftRule::ANY, false, "-", Control::SLOWER, "Slower"},
    {{"+", ""}, ShiftRule::ANY, false, "+", Control::FASTER, "Faster"},
    {{"r", ""}, ShiftRule::UP, false, "R", Control::RESTART_NEW_SEED, "Restart with a new seed"},
    {{"r", ""},
     ShiftRule::DOWN,
     false,
     "Shift+R",
     Control::RESTART_SAME_SEED,
     "Restart the same run from frame 0"},
    {{"s", ""}, ShiftRule::UP, true, "Ctrl+S", Control::SAVE, "Save the run up to the frame shown"},
    {{"o", ""}, ShiftRule::UP, true, "Ctrl+O", Control::OPEN, "Open a saved run"},
    {{"i", ""},
     ShiftRule::UP,
     false,
     "I",
     Control::MARK_CLIP,
     "Mark the frame shown as the clip's start; again, clear the mark"},
    {{"g", ""},
     ShiftRule::UP,
     true,
     "Ctrl+G",
     Control::SAVE_CLIP,
     "Save a GIF clip from the mark (or frame 0) to the frame shown"},
    {{"Escape", ""},
     ShiftRule::ANY,
     false,
     "Escape",
     Control::LET_GO,
     "Let go of every ball held, without a throw; cancel an opening run"},
    {{"a", ""},
     ShiftRule::UP,
     false,
     "A",
     Control::TOGGLE_ARROWS,
     "Show or hide each moving ball's velocity as an arrow"},
    {{"t", ""},
     ShiftRule::UP,
     false,
     "T",
     Control::TOGGLE_TRAILS,
     "Show or hide the path of each ball's centre over the last second"},
    {{"e", ""},
     ShiftRule::UP,
     true,
     "Ctrl+E",
     Control::SAVE_NUMBERS,
     "Save the run's numbers up to the frame shown, as CSV"},
    {{"n", ""},
     ShiftRule::UP,
     false,
     "N",
     Control::SHOW_NUMBERS,
     "Show or hide the frame's energy and momentum in the status line"},
    {{"g", ""},
     ShiftRule::UP,
     false,
     "G",
     Control::TOGGLE_GRAPH,
     "Show or hide the graph of the run's energy and momentum, with the frame's numbers"},
};

// The control a key asks for by the table; NONE for any other key, and for
// these with other modifiers.
Control controlForKey(const KeyPress& key);

// What a button does: the control it stands for, or with Shift held what
// its key does with Shift (the Restart button with Shift restarts the same
// run, as Shift+R does).
Control controlForButton(Control button, bool shift);

// The table as help text, one line a key: "  Space        Pause, or ...",
// then POINTER_HELP.
inline constexpr std::string_view POINTER_HELP =
    "  Pointer      On a ball (mouse or finger): take it, drag, let go to throw\n";
std::string controlKeysHelp();

}  // namespace vemo
