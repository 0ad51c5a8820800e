#pragma once

// The one run behind every window: its record, and its paint, pace and end.
// Its parts have files of their own, all included here for a shell: the
// input types (run_input.h), the clocks (run_clock.h), the controls
// (run_controls.h), the hands (run_hands.h), Open run (run_opening.h), the
// clip's stretch (run_clip.h), the overlays (run_overlays.h) and the status
// line (run_status.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "shell/energy_graph.h"
#include "shell/frame_driver.h"
#include "shell/run/control_keys.h"
#include "shell/run/platform_shell.h"
#include "shell/run/run_clip.h"
#include "shell/run/run_clock.h"
#include "shell/run/run_controls.h"
#include "shell/run/run_frames.h"
#include "shell/run/run_graph.h"
#include "shell/run/run_hands.h"
#include "shell/run/run_history.h"
#include "shell/run/run_input.h"
#include "shell/run/run_numbers.h"
#include "shell/run/run_opening.h"
#include "shell/run/run_options.h"
#include "shell/run/run_overlays.h"
#include "shell/run/run_record.h"
#include "shell/run/run_status.h"
#include "shell/run/run_trails.h"
#include "shell/run/run_verify.h"
#include "support/outcome.h"

namespace vemo {

// The one run behind every window, the Qt one, the Windows one and the
// page's: the options, the clocks, the pacing, the record and the world.
// A shell owns exactly one, paints it (paintFrame), asks for paints while it
// wants them, forwards every key, button, slider and pointer to takeInput,
// and ends it with endWindowRun. What the shell itself provides is listed in
// platform_shell.h.
//
// Without controls the run is the plain program: every paint steps the
// world to the next frame's elapsed time through onPaint, the record (when
// asked for) gets each frame as it goes, and nothing else is kept. With
// controls the run is in the user's hands: paused or running, stepped one
// frame forward or back, shown at any earlier frame, slowed down or sped up,
// restarted, saved and opened; every stepped frame is kept in its history.
//
// The controlled run's time is its RunClock's (run_clock.h). A paint within
// the same millisecond of the run's time as the shown frame would step
// nothing and is not kept as a frame, so a window that paints thousands of
// times a second keeps at most one frame a millisecond (the plain program
// counts and records such a frame, as it always has).
struct WindowRun {
    RunOptions options;      // as the user gave them; set before the first paint
    FrameDriver driver;      // its world is the world of the shown frame
    RecordWriter record;     // --record, when given: open before the window
    PlatformShell platform;  // with controls: what the window does for the run
    // Without controls, whether the frames' times are kept anyway (the
    // page's, whose menu can put the run in the user's hands later).
    bool keepFrames = false;

    // With controls only.
    RunHistory history;  // every frame stepped so far
    bool started = false;
    bool paused = false;
    std::uint64_t shown = 0;  // the frame on screen
    // Index into SPEED_QUARTERS: the user's choice, which a restart keeps.
    std::uint32_t speed = NORMAL_SPEED;
    RunClock clock;                    // the run's time; a restart starts it at 0
    FrameRate rate;                    // frames a second; 0 while paused
    ClientSize client;                 // the last painted client area
    std::uint32_t stateShownAtMs = 0;  // the real clock when the controls last showed the state
    // The pointers whose press the run took and whose release or cancel has
    // not come yet, a bit each: a press again before it (Wine sends one) is
    // the same press.
    std::uint32_t pointersDown = 0;
    // The boundary whose inputs, given at the shown frame, the world holds
    // already; any other boundary's belong to frames not shown.
    std::uint64_t givenBoundary = 0;
    // The opened run's "NAME: " and verificationLine, while it is shown as
    // it opened; empty when it held no checkpoints, and from the first
    // input that changed the run or the frame shown.
    std::string verification;
    // The frame Save clip starts at (run_clip.h), while the user has marked
    // one: a place on the timeline, which a restart or an opened run clears.
    std::optional<std::uint64_t> clipMark;
    std::unique_ptr<RunOpening> opening;  // an Open run under way, or none
    // Where the trails of a frame reached by a jump are stepped again from
    // the history, beside the shown world (run_trails.h).
    World trailWorld;
    // Whether the status line ends with the shown frame's numbers
    // (numbersText); asked for by a key, never part of the run.
    bool showNumbers = false;
    // The energy graph below the picture, while asked for (the key G): the
    // graph of frames 0 to the last kept (run_graph.h), of which the first
    // graphOfRun frames are known to be this run's, and the world its
    // frames are measured in, beside the shown one.
    bool showGraph = false;
    EnergyGraph graph;
    std::uint64_t graphOfRun = 0;
    World graphWorld;
};

// One paint of the window's client area (its 96-DPI or logical pixels):
// starts the run on the first paint with a client area, steps a frame when
// one is due, and draws the shown frame. No picture for an empty client
// area. With controls, the state is shown afterwards when runStateDue.
FrameView paintFrame(WindowRun& run, ClientSize client);

// The shown frame drawn again, with the overlays the driver's `overlays`
// turn on: what a paint draws, and what a shell's repaint without a step
// draws. With controls and trails on, brings the trails to the shown frame
// first (showTrailsAt), so a window turns an overlay on by its flag alone.
FrameView drawShownFrame(WindowRun& run, ClientSize client);

// Whether the shell should keep asking for paints: false once a frame
// limit is reached, and with controls while paused, so that the program
// idles.
bool wantsFrames(const WindowRun& run);

// On a fixed frame clock, the real milliseconds between the shell's paint
// ticks: the frame clock's period, or with controls half of a frame's period
// at the run's speed (the run's own pacer picks the frames, and a tick a
// millisecond early then costs a redraw rather than a frame). None on the
// real clock, where the next paint follows as soon as the window is idle.
std::optional<int> frameTickMs(const WindowRun& run);

// Closing the window: releases the buffer and the balls, as onDestroy, and
// finishes the record. Without controls the record has had every frame as
// it went; with controls it is written now, as Save run would write the run
// at the frame shown last (a record written frame by frame would not follow
// the steps back and the branches). Either way a window closed before its
// first frame leaves the record empty. The exit code, or one line saying
// why the record is incomplete, which ends the program with 1.
Outcome<int> endWindowRun(WindowRun& run);

// Puts a run started without controls in the user's hands, from the frame
// shown: every frame so far is stepped again from its kept time (the run
// must have kept them, keepFrames), and the run is paused there with its
// whole history. Nothing when the controls are on already.
void showControls(WindowRun& run);

}  // namespace vemo
