#include "shell/web/web_shell.h"

#include <emscripten/html5.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/run/run_options.h"
#include "shell/texts.h"
#include "shell/web/page_calls.h"
#include "shell/web/web_clocks.h"

namespace vemo {
namespace {

void setBox(const char* key, const int (&box)[4]) {
    pageSetBox(key, box[0], box[1], box[2], box[3]);
}

void sendTexts() {
    pageSetText("title", VEMO_TITLE);
    pageSetText("menu-file", VEMO_MENU_FILE);
    pageSetText("menu-file-exit", VEMO_MENU_FILE_EXIT);
    pageSetText("menu-help", VEMO_MENU_HELP);
    pageSetText("menu-help-about", VEMO_MENU_HELP_ABOUT);
    pageSetText("about-caption", VEMO_ABOUT_CAPTION);
    pageSetText("about-version", VEMO_ABOUT_VERSION_LINE);
    pageSetText("about-line", VEMO_ABOUT_LINE);
    pageSetText("about-ok", VEMO_ABOUT_OK);
    pageSetText("stopped", VEMO_STOPPED);

    setBox("client", {0, 0, DEFAULT_CLIENT_AREA.width, DEFAULT_CLIENT_AREA.height});
    setBox("about-box", {VEMO_ABOUT_BOX});
    setBox("about-icon", {VEMO_ABOUT_ICON_AT, VEMO_ABOUT_ICON_SIZE});
    setBox("about-version", {VEMO_ABOUT_VERSION_AT});
    setBox("about-line", {VEMO_ABOUT_LINE_AT});
    setBox("about-ok", {VEMO_ABOUT_OK_AT});
}

// Where Save run writes and the page puts a file for Open run: a folder of
// the module's own in-memory file system, so that both go through the very
// saveRun and openRun of the desktop programs.
constexpr char RUN_FILES[] = "/runs";

void sendControlTexts() {
    pageSetText("control-pause", VEMO_CONTROL_PAUSE);
    pageSetText("control-resume", VEMO_CONTROL_RESUME);
    pageSetText("control-step-back", VEMO_CONTROL_STEP_BACK);
    pageSetText("control-step-forward", VEMO_CONTROL_STEP_FORWARD);
    pageSetText("control-restart", VEMO_CONTROL_RESTART);
    pageSetText("control-speed", VEMO_CONTROL_SPEED);
    pageSetText("control-timeline", VEMO_CONTROL_TIMELINE);
    pageSetText("control-save", VEMO_CONTROL_SAVE);
    pageSetText("control-open", VEMO_CONTROL_OPEN);
    pageSetText("control-link", VEMO_CONTROL_LINK);
    for (const std::string_view name : SPEED_NAMES) {
        pageAddSpeed(std::string(name).c_str());
    }
}

bool controlsOn(const WebShell& shell) {
    return shell.driver.options.controls;
}

void present(WebShell& shell, const FrameView& view) {
    toCanvasOrder(view, shell.canvas);
    pagePresent(shell.canvas.rgba.data(), shell.canvas.width, shell.canvas.height);
}

// The controls' state as the page shows it: the status line, the timeline,
// the pause button's word and the speed chosen.
void showControlState(WebShell& shell) {
    const ControlledRun& run = shell.controlled;
    shell.stateShownAtMs = emscripten_performance_now();
    pageControlState(statusLine(run).c_str(), static_cast<double>(run.shown),
                     static_cast<double>(frameCount(run.history)), run.paused ? 1 : 0,
                     static_cast<int>(run.speed));
}

EM_BOOL onAnimationFrame(double nowMs, void* shell) {
    return runAnimationFrame(*static_cast<WebShell*>(shell), nowMs) ? EM_TRUE : EM_FALSE;
}

void animate(WebShell& shell) {
    if (!shell.animating) {
        shell.animating = true;
        emscripten_request_animation_frame_loop(onAnimationFrame, &shell);
    }
}

// After a control: the shown frame drawn once, at once, and the animation
// frames asked for again if the run now wants them (resumed). A paused run
// asks for none: the page idles.
void controlDone(WebShell& shell) {
    ControlledRun& run = shell.controlled;
    if (!run.started || shell.stopped) {
        return;
    }
    present(shell, drawWorld(run.driver.buffer, run.driver.world, run.client));
    showControlState(shell);
    if (wantsFrames(run)) {
        animate(shell);
    }
}

// A frame with controls: the controlled run paces and steps it; the frame
// is drawn only when the shown frame changed, the status shown as often as
// that is due. False once the run wants no more frames, which ends the animation
// frames until a control.
bool runControlledFrame(WebShell& shell) {
    ControlledRun& run = shell.controlled;
    if (!wantsFrames(run)) {
        // The animation frame asked for before a pause: the control has
        // drawn the frame already.
        shell.animating = false;
        return false;
    }
    const bool wasStarted = run.started;
    const std::uint64_t shown = run.shown;
    const double begin = emscripten_performance_now();
    (void)advanceControlled(run, DEFAULT_CLIENT_AREA);
    // Every new frame is a new shown one: drawn only then.
    if (!wasStarted || run.shown != shown) {
        present(shell, drawWorld(run.driver.buffer, run.driver.world, run.client));
        if (!wasStarted || runStateDue(run, begin - shell.stateShownAtMs)) {
            showControlState(shell);
        }
    }
    const double work = emscripten_performance_now() - begin;
    ++shell.framesPainted;
    pageFrameDone(work, static_cast<double>(shell.framesPainted),
                  static_cast<double>(run.driver.framesStepped));
    shell.animating = wantsFrames(run);
    return shell.animating;
}

// Whether the page, opened with the URL's seed, frame-ms and frames = K + 1,
// steps exactly the frames 0 to K of `run`: its frame clock's times, at the
// page's client area throughout.
bool reachableByUrl(const ControlledRun& run) {
    if (!run.started || !run.options.frameMs) {
        return false;
    }
    const RunRecord& record = run.history.record;
    const bool oneSize = record.sizes.size() == 1 || record.sizes[1].frame > run.shown;
    const ClientSize first = record.sizes.front().size;
    if (!oneSize || first.width != DEFAULT_CLIENT_AREA.width ||
        first.height != DEFAULT_CLIENT_AREA.height) {
        return false;
    }
    for (std::uint64_t frame = 0; frame <= run.shown; ++frame) {
        if (record.elapsed[frame] != frameClockElapsed(frame, *run.options.frameMs)) {
            return false;
        }
    }
    return true;
}

// Save run: the record of the frames up to the one shown, its bytes handed
// to the page as a download under VEMO_RUN_FILE_NAME. A refusal is one
// notice, and the run goes on as it was.
void saveShownRun(WebShell& shell) {
    const Outcome<> saved = saveRun(shell.controlled, VEMO_RUN_FILE_NAME);
    if (!saved.value) {
        pageNotice(saved.why.c_str());
        return;
    }
    std::string bytes;
    {
        std::ifstream in(VEMO_RUN_FILE_NAME, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ignored;
    std::filesystem::remove(VEMO_RUN_FILE_NAME, ignored);
    pageDownload(VEMO_RUN_FILE_NAME, bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

Outcome<> takeUrlParameter(WebShell& shell, std::string_view name, std::string_view value) {
    const RunOptionRow* row = findRunOption(name, PAGE);
    if (row == nullptr || setRunOption(shell.driver.options, *row, value)) {
        return done();
    }
    // The value itself is not repeated: it can be as long as a URL, and the
    // address bar shows it anyway.
    std::string line = "vemo: ignored the URL parameter ";
    line.append(name).append(": it takes ").append(runOptionTakes(*row)).append(".");
    return refusal(std::move(line));
}

void startShell(WebShell& shell) {
    if (shell.started) {
        return;
    }
    shell.started = true;
    shell.driver.clocks = PAGE_CLOCKS;
    sendTexts();
    if (controlsOn(shell)) {
        shell.controlled.driver.clocks = PAGE_CLOCKS;
        shell.controlled.options = shell.driver.options;
        std::error_code ignored;
        std::filesystem::create_directory(RUN_FILES, ignored);
        std::filesystem::current_path(RUN_FILES, ignored);
        sendControlTexts();
        pageShowControls(shell.driver.options.frameMs ? 1 : 0);
    }
    animate(shell);
}

bool runAnimationFrame(WebShell& shell, double nowMs) {
    if (shell.stopped) {
        shell.animating = false;
        return false;
    }
    if (controlsOn(shell)) {
        return runControlledFrame(shell);
    }
    const auto& frameMs = shell.driver.options.frameMs;
    if (frameMs && !frameDue(shell.pacer, nowMs, *frameMs)) {
        return true;
    }
    const double begin = emscripten_performance_now();
    present(shell, onPaint(shell.driver, DEFAULT_CLIENT_AREA));
    const double work = emscripten_performance_now() - begin;
    ++shell.framesPainted;
    pageFrameDone(work, static_cast<double>(shell.framesPainted),
                  static_cast<double>(shell.driver.framesStepped));
    return true;
}

bool pressKey(WebShell& shell, const KeyPress& key) {
    if (!controlsOn(shell) || !shell.started || shell.stopped) {
        return false;
    }
    const Control control = controlForKey(key);
    if (control == Control::Save) {
        saveShownRun(shell);
    } else if (control == Control::Open) {
        pageChooseFile();
    } else if (applyControl(shell.controlled, control)) {
        controlDone(shell);
    }
    return control != Control::None;
}

void showFrameOf(WebShell& shell, std::uint64_t frame) {
    if (!controlsOn(shell) || shell.stopped) {
        return;
    }
    showFrame(shell.controlled, frame);
    controlDone(shell);
}

void chooseSpeed(WebShell& shell, std::uint32_t index) {
    if (!controlsOn(shell) || shell.stopped) {
        return;
    }
    setSpeed(shell.controlled, index);
    controlDone(shell);
}

void openRunFile(WebShell& shell, const char* name) {
    if (controlsOn(shell) && !shell.stopped) {
        const Outcome<> opened = openRun(shell.controlled, name);
        if (opened.value) {
            controlDone(shell);
        } else {
            pageNotice(opened.why.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
}

std::string frameLinkQuery(WebShell& shell) {
    const ControlledRun& run = shell.controlled;
    if (!controlsOn(shell) || shell.stopped || !run.started) {
        return {};
    }
    if (!reachableByUrl(run)) {
        pageNotice("vemo: this frame has no link: the run shown did not step on this page's frame "
                   "clock.");
        return {};
    }
    return "?seed=" + std::to_string(run.history.record.seed) +
           "&frame-ms=" + std::to_string(*run.options.frameMs) +
           "&frames=" + std::to_string(run.shown + 1) + "&controls";
}

void exitShell(WebShell& shell) {
    if (shell.stopped) {
        return;
    }
    shell.stopped = true;
    // A page has no exit code to give anyone.
    FrameDriver& driver = controlsOn(shell) ? shell.controlled.driver : shell.driver;
    (void)onDestroy(driver);
    pageStopped(static_cast<int>(driver.world.balls.count()));
}

}  // namespace vemo
