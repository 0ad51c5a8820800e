#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/frame_driver.h"
#include "shell/frame_pacing.h"
#include "shell/run/control_keys.h"
#include "shell/run/platform_shell.h"
#include "shell/run/run_history.h"
#include "shell/run/run_options.h"
#include "shell/run/run_record.h"
#include "shell/run/run_verify.h"
#include "support/outcome.h"

namespace vemo {

// The one run behind every window, the Qt one, the Windows one and the
// page's: the options, the clocks, the pacing, the record and the world.
// A shell owns exactly one, paints it (paintFrame), asks for paints while it
// wants them, forwards every key, button and slider to takeInput, and ends
// it with endWindowRun. What the shell itself provides is listed in
// platform_shell.h.
//
// Without controls the run is the plain program: every paint steps the
// world to the next frame's elapsed time through onPaint, the record (when
// asked for) gets each frame as it goes, and nothing else is kept. With
// controls the run is in the user's hands: paused or running, stepped one
// frame forward or back, shown at any earlier frame, slowed down or sped up,
// restarted, saved and opened; every stepped frame is kept in its history.
//
// The controlled run's clock: with a fixed frame clock (options.frameMs, M)
// frame k steps to k * M whatever the speed, and the speed paces the frames,
// one per M / speed real milliseconds. With the real clock the run's time
// advances by the real time between paints times the speed, while running
// only, so time spent paused never reaches the world; at speed 1 with no
// pause the frames step to exactly what the program without controls steps
// to. A paint within the same millisecond of the run's time as the shown
// frame would step nothing and is not kept as a frame, so a window that
// paints thousands of times a second keeps at most one frame a millisecond
// (the plain program counts and records such a frame, as it always has). A step forward by hand is
// one frame of M ms (STEP_MS when no frame clock was given) after the shown frame.
inline constexpr std::uint32_t STEP_MS = 16;

// Speeds, slowest first, as quarters of real time, and as the status line
// and a shell's choice box show them.
inline constexpr std::uint32_t SPEED_QUARTERS[] = {1, 2, 4, 8};
inline constexpr std::string_view SPEED_NAMES[] = {"1/4", "1/2", "1", "2"};
inline constexpr std::uint32_t NORMAL_SPEED = 2;  // index of 1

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
    std::uint64_t shown = 0;             // the frame on screen
    std::uint32_t speed = NORMAL_SPEED;  // index into SPEED_QUARTERS
    std::uint64_t runQuarterMs = 0;      // the run's clock, in quarters of a millisecond
    std::uint32_t lastRealMs = 0;        // the real clock when the run's clock last moved
    FramePacer pacer;                    // frame-clock runs: on the run's clock
    ClientSize client;                   // the last painted client area
    // Frames a second: frames stepped over the last whole second of running
    // real time; 0 while paused.
    std::uint32_t rateStartMs = 0;
    std::uint32_t rateFrames = 0;
    std::uint32_t framesPerSecond = 0;
    std::uint32_t stateShownAtMs = 0;  // the real clock when the controls last showed the state
    // The pointers whose press the run took and whose release or cancel has
    // not come yet, a bit each: a press again before it (Wine sends one) is
    // the same press.
    std::uint32_t pointersDown = 0;
    // The boundary whose inputs, given at the shown frame, the world holds
    // already; any other boundary's belong to frames not shown.
    std::uint64_t givenBoundary = 0;
    // The last run opened: "NAME: " and verificationLine, empty when it
    // held no checkpoints.
    std::string verification;
    std::unique_ptr<RunOpening> opening;  // an Open run under way, or none
};

// What the controls show of a run.
struct RunView {
    std::string status;       // statusLine
    std::uint64_t shown = 0;  // the timeline's place
    std::uint64_t last = 0;   // the timeline's end
    bool paused = false;
    std::uint32_t speed = NORMAL_SPEED;
};

// One paint of the window's client area (its 96-DPI or logical pixels):
// starts the run on the first paint with a client area, steps a frame when
// one is due, and draws the shown frame. No picture for an empty client
// area. With controls, the state is shown afterwards when runStateDue.
FrameView paintFrame(WindowRun& run, ClientSize client);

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

// A pointer over the client area: the mouse (pointer 0), a pen, or each
// finger on a touch screen a number of its own (up to MAX_POINTER), at
// (x, y) from the client area's top left in the shell's own units, with
// `unitsPerPixel` of them to a pixel of the client area (pointerToWorld).
// A shell sends PRESS and RELEASE for the primary button or a touch, MOVE
// while it is down, and CANCEL when it loses the pointer: it left the
// window, the window lost the focus, the touch was cancelled.
struct PointerEvent {
    enum class Kind { PRESS, MOVE, RELEASE, CANCEL };
    Kind kind = Kind::PRESS;
    std::uint32_t pointer = 0;
    double x = 0;
    double y = 0;
    double unitsPerPixel = 1;
};

// What a user does to a controlled run: a key, a button (by the control it
// stands for, with Shift held or not), the timeline, the speed choice or a
// pointer.
struct RunInput {
    enum class Kind { KEY, BUTTON, TIMELINE, SPEED, POINTER };
    Kind kind = Kind::KEY;
    KeyPress key;                     // KEY
    Control control = Control::NONE;  // BUTTON
    bool shift = false;               // BUTTON: Shift held
    std::uint64_t value = 0;          // TIMELINE: the frame; SPEED: the index
    PointerEvent pointer;             // POINTER
};

inline RunInput keyInput(const KeyPress& key) {
    RunInput input;
    input.key = key;
    return input;
}
inline RunInput buttonInput(Control control, bool shift) {
    RunInput input;
    input.kind = RunInput::Kind::BUTTON;
    input.control = control;
    input.shift = shift;
    return input;
}
inline RunInput timelineInput(std::uint64_t frame) {
    RunInput input;
    input.kind = RunInput::Kind::TIMELINE;
    input.value = frame;
    return input;
}
inline RunInput speedInput(std::uint32_t index) {
    RunInput input;
    input.kind = RunInput::Kind::SPEED;
    input.value = index;
    return input;
}
inline RunInput pointerInput(PointerEvent::Kind kind, std::uint32_t pointer, double x, double y,
                             double unitsPerPixel = 1) {
    RunInput input;
    input.kind = RunInput::Kind::POINTER;
    input.pointer = {kind, pointer, x, y, unitsPerPixel};
    return input;
}

// The one entry of every input: carries it out on the run and then asks the
// platform for what follows (a repaint and the state, a file to save to or
// to open). Returns whether the input was the controls' (a shell keeps such
// a key from the widget with the focus, and the page from the browser).
// Nothing without controls, or before the first frame.
//
// A pointer reaches the world at the next step boundary, the one after the
// shown frame, in world coordinates (pointer_input.h), and is kept in the
// history and so in every record of the run. A press on a ball takes hold of
// it, a press on empty space does nothing; a move carries the held ball, a
// release throws it, a cancel, or Escape, lets every ball go without a
// throw. A ball shown held at an earlier frame stays held when the run goes
// on from there, until its pointer presses again or Escape. Returns whether
// the pointer took, moved or let go a ball (a shell then keeps the pointer
// to the window). Acting while an earlier frame is shown starts a new
// future from it: the frames after it are dropped.
bool takeInput(WindowRun& run, const RunInput& input);

// Open run's second half: the text of the file the user chose, named
// `name` in a refusal. Makes it the run, shown at its last frame, paused,
// every frame kept; or refuses with one line naming the file and the
// reader's "line N: ...", tells the platform, and leaves the run untouched.
// A run with checkpoints is verified on the way and opens whether or not
// they agree (the user may want to look at a differing one): the platform's
// notice says "NAME: " and verificationLine, kept in run.verification.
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

// A slice: long enough that stepping outweighs the window's turn between
// slices, short enough that a key or a click is answered at once. Only an
// opening still going after half a second shows progress, so that a
// moment's opening does not flash a bar.
inline constexpr std::uint32_t OPEN_SLICE_MS = 25;
inline constexpr std::uint32_t OPEN_PROGRESS_AFTER_MS = 500;

// The record of frames 0 to the shown one, in the record format that
// replay and Open run read: what Save run offers, taken when it is asked.
std::string shownRunText(const WindowRun& run);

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
// by their places in the list when taken, "  paused" while paused; the
// hash is stateHash of the shown world.
std::string statusLine(const WindowRun& run);
RunView runView(const WindowRun& run);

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

// The controls, as takeInput carries them out; tests and tools call them
// directly. Each takes effect at once on the world.
void togglePause(WindowRun& run);
void stepForward(WindowRun& run);  // pauses; a new branch from the shown frame
void stepBack(WindowRun& run);     // pauses; nothing at frame 0
// Shows `frame` (clamped to the last), for a timeline from 0 to
// frameCount(run.history) - 1. Keeps running or paused as it was; running,
// the run continues from there as a new branch.
void showFrame(WindowRun& run, std::uint64_t frame);
void setSpeed(WindowRun& run, std::uint32_t index);  // clamped to the table
// A new run seeded from the wall clock, in the current client area.
void restartNewSeed(WindowRun& run);
// The same run again from frame 0: its seed and its first client area.
void restartSameSeed(WindowRun& run);

}  // namespace vemo
