#pragma once

// Every word the user sees, and the About box's layout, for every shell: the
// Qt program, the Windows resource script and the web page. Plain macros and
// numbers because the resource compiler reads nothing else; the C++ shells
// and the web shell read the same lines.

#include "vemo_version.h"

#define VEMO_TITLE "vemo"
#define VEMO_WINDOW_CLASS "VEMO"

// Menus, with their mnemonics.
#define VEMO_MENU_FILE "&File"
#define VEMO_MENU_FILE_EXIT "E&xit"
#define VEMO_MENU_HELP "&Help"
#define VEMO_MENU_HELP_ABOUT "&About ..."
// What is drawn over the balls, checked while shown; the keys are the
// control keys' A and T.
#define VEMO_MENU_VIEW "&View"
#define VEMO_MENU_VIEW_ARROWS "Velocity &arrows"
#define VEMO_MENU_VIEW_TRAILS "&Trails"
// The energy graph below the picture, checked while shown; the key is G.
#define VEMO_MENU_VIEW_GRAPH "&Graph"

// The About box. VEMO_ABOUT_VERSION_LINE holds the program's version: the
// project's, joined on as a second literal (the resource compiler joins them).
#define VEMO_ABOUT_CAPTION "About"
#define VEMO_ABOUT_VERSION_LINE "vemo Version " VEMO_VERSION
#define VEMO_ABOUT_LINE "Sixty balls fall and bounce."
#define VEMO_ABOUT_OK "OK"

// The run's controls (--controls, the page's ?controls): the buttons, the
// speed choice's and the timeline's labels, the file dialogs' titles and
// filter, and the name a saved run is offered under. The same words in every
// window.
#define VEMO_CONTROL_PAUSE "Pause"
#define VEMO_CONTROL_RESUME "Resume"
#define VEMO_CONTROL_STEP_BACK "Step back"
#define VEMO_CONTROL_STEP_FORWARD "Step forward"
#define VEMO_CONTROL_SPEED "Speed"
#define VEMO_CONTROL_RESTART "Restart"
#define VEMO_CONTROL_SAVE "Save run"
#define VEMO_CONTROL_OPEN "Open run"
#define VEMO_CONTROL_MARK_CLIP "Mark clip start"
#define VEMO_CONTROL_SAVE_CLIP "Save clip"
#define VEMO_CONTROL_TIMELINE "Frame"
#define VEMO_CONTROL_GRAPH "Graph"
#define VEMO_CONTROL_OPENING "Opening the run"
#define VEMO_CONTROL_CANCEL "Cancel"
#define VEMO_CONTROL_SAVE_NUMBERS "Save numbers"
#define VEMO_NUMBERS_FILES "CSV files (*.csv)"
#define VEMO_NUMBERS_FILE_NAME "vemo-numbers.csv"
#define VEMO_MENU_FILE_SAVE_NUMBERS "Save &numbers ..."
#define VEMO_CONTROL_SAVE_BALLS "Save table of balls"
#define VEMO_BALLS_FILE_NAME "vemo-balls.csv"
#define VEMO_MENU_FILE_SAVE_BALLS "Save &table of balls ..."
#define VEMO_RUN_FILE_KIND "Run records"
// A run's own file type (docs/run-format.md); records of the earlier
// vemo-run.txt name still open.
#define VEMO_RUN_EXTENSION "vemorun"
#define VEMO_RUN_FILES VEMO_RUN_FILE_KIND " (*." VEMO_RUN_EXTENSION " *.txt)"
#define VEMO_RUN_FILE_NAME "vemo-run." VEMO_RUN_EXTENSION
#define VEMO_RUN_MIME_TYPE "application/x-vemo-run"
// A clip: an animated GIF of a stretch of the run.
#define VEMO_CLIP_FILES "GIF pictures (*.gif)"
#define VEMO_CLIP_FILE_NAME "vemo-clip.gif"
#define VEMO_CONTROL_SAVING_CLIP "Saving the clip"
#define VEMO_CONTROL_SAVING_NUMBERS "Saving the numbers"

// The desktop windows' File menu with controls: the clip's two controls,
// their keys written after a tab (the run's key table reads the keys).
#define VEMO_MENU_FILE_MARK_CLIP "&Mark clip start\tI"
#define VEMO_MENU_FILE_SAVE_CLIP "Save c&lip ...\tCtrl+G"

// The web page, once File, Exit has stopped it: a page cannot close itself.
#define VEMO_STOPPED "vemo has stopped."

// The page only: a link that opens the page at the frame shown, for a run
// on the fixed frame clock.
#define VEMO_CONTROL_LINK "Link to this frame"
// The energy graph's legend, beside its strip in every window: each series
// by the letters numbersText gives it, and the cursor; short, so that it
// fits above a strip as wide as the box.
#define VEMO_LEGEND_KINETIC "K kinetic"
#define VEMO_LEGEND_POTENTIAL "U potential"
#define VEMO_LEGEND_ENERGY "E total"
#define VEMO_LEGEND_MOMENTUM_X "px"
#define VEMO_LEGEND_MOMENTUM_Y "py"
#define VEMO_LEGEND_CURSOR "frame"

// The page only: its menus' items that put the run in the user's hands
// (its controls, paused), show it full screen and say what the keys and
// buttons do, and that help, one line for each.
#define VEMO_MENU_FILE_CONTROLS "Show &controls"
#define VEMO_MENU_FILE_FULL_SCREEN "&Full screen"
// The page's assembler reads each text from one line.
// clang-format off
#define VEMO_MENU_HELP_KEYS "&Keys and buttons"
#define VEMO_HELP_CAPTION "Keys and buttons"
#define VEMO_HELP_INTRO "File, Show controls puts these buttons under the picture, paused."
#define VEMO_HELP_PAUSE "Space or " VEMO_CONTROL_PAUSE " / " VEMO_CONTROL_RESUME ": stops or restarts the run."
#define VEMO_HELP_FORWARD "Right or . or " VEMO_CONTROL_STEP_FORWARD ": one frame on."
#define VEMO_HELP_BACK "Left or , or " VEMO_CONTROL_STEP_BACK ": the frame before."
#define VEMO_HELP_TIMELINE VEMO_CONTROL_TIMELINE ": any frame of the run so far."
#define VEMO_HELP_SPEED "- and + or " VEMO_CONTROL_SPEED ": 1/4, 1/2, 1 or 2 times."
#define VEMO_HELP_RESTART "R or " VEMO_CONTROL_RESTART ": a new seed; with Shift, the same run again."
#define VEMO_HELP_SAVE "Ctrl+S or " VEMO_CONTROL_SAVE ": downloads the run up to the frame shown."
#define VEMO_HELP_OPEN "Ctrl+O or " VEMO_CONTROL_OPEN ": a saved run (or drop it on the picture)."
#define VEMO_HELP_MARK_CLIP "I or " VEMO_CONTROL_MARK_CLIP ": a clip starts at the frame shown; again, no mark."
#define VEMO_HELP_SAVE_CLIP "Ctrl+G or " VEMO_CONTROL_SAVE_CLIP ": a GIF from the mark (or frame 0) to the frame shown."
#define VEMO_HELP_ARROWS "A: each moving ball's velocity as an arrow, on or off."
#define VEMO_HELP_TRAILS "T: the path of each ball over the last second, on or off."
#define VEMO_HELP_NUMBERS "Ctrl+E or " VEMO_CONTROL_SAVE_NUMBERS ": the run's energy and momentum up to the frame shown, as CSV; N shows them."
#define VEMO_HELP_GRAPH "G or " VEMO_CONTROL_GRAPH ": the graph of the run so far, or not: kinetic energy K, potential U, their sum E, and momentum px, py; the red line is the frame shown, with its numbers in the status line; click or drag on the graph to show a frame."
#define VEMO_HELP_GRAPH_READING "The graph shows this box as it is, not a lossless one: the walls keep 80% of the vertical speed and 99% of the horizontal, a pair of balls responds unevenly, and overlapping balls and walls push apart. So E falls at bounces and rises where a push acts (a fresh world's first step gains energy from its overlapping balls); momentum changes at every contact and under gravity; and positions are never corrected, so a resting pile still jitters."
#define VEMO_HELP_GRAB "Press on a ball and drag: it is yours; let go and it flies on; Escape drops it."
#define VEMO_HELP_TAB "Tab moves to a button, Enter presses it."
#define VEMO_HELP_ABOUT "Alt+? or Alt+/: " VEMO_ABOUT_CAPTION "."
// clang-format on

// The About box's geometry in dialog units (a quarter of the font's average
// character width across, an eighth of its height down): x, y, width, height.
// The box itself is placed relative to its owner's client area.
#define VEMO_ABOUT_BOX 22, 17, 230, 75
#define VEMO_ABOUT_ICON_AT 14, 9
#define VEMO_ABOUT_ICON_SIZE 16, 16
#define VEMO_ABOUT_VERSION_AT 49, 10, 119, 8
#define VEMO_ABOUT_LINE_AT 49, 20, 119, 8
#define VEMO_ABOUT_OK_AT 195, 6, 30, 11
