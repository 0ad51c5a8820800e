#include "shell/web/web_shell.h"

#include <emscripten/html5.h>

#include "shell/graph_strip.h"
#include "shell/run/cannot_open.h"
#include "shell/run/run_options.h"
#include "shell/texts.h"
#include "shell/web/page_calls.h"
#include "shell/web/web_clocks.h"

namespace vemo {
namespace {

// Takes an array because the layout macros expand to comma lists: VEMO_ABOUT_ICON_AT,
// VEMO_ABOUT_ICON_SIZE becomes {14, 9, 16, 16}. More than four numbers do not compile.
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
    pageSetText("control-save-numbers", VEMO_CONTROL_SAVE_NUMBERS);
    pageSetText("control-mark-clip", VEMO_CONTROL_MARK_CLIP);
    pageSetText("control-save-clip", VEMO_CONTROL_SAVE_CLIP);
    pageSetText("control-link", VEMO_CONTROL_LINK);
    pageSetText("control-graph", VEMO_CONTROL_GRAPH);
    for (const GraphLegendEntry& entry : GRAPH_LEGEND) {
        pageLegend(std::string(entry.name).c_str(), entry.colour);
    }
    pageSetText("control-opening", VEMO_CONTROL_OPENING);
    pageSetText("control-cancel", VEMO_CONTROL_CANCEL);
    for (const std::string_view name : SPEED_NAMES) {
        pageAddSpeed(std::string(name).c_str());
    }
}

bool controlsOn(const WebShell& shell) {
    return shell.run.options.controls;
}

// The energy graph's strip below the picture, as wide as it, drawn by the
// run as every window draws it.
void presentGraph(WebShell& shell) {
    const int width = DEFAULT_CLIENT_AREA.width;
    drawRunGraph(shell.run, width, shell.graph);
    if (shell.graph.empty()) {
        return;
    }
    toCanvasOrder({shell.graph.data(), width, GRAPH_STRIP_HEIGHT, width}, shell.graphCanvas);
    pagePresentGraph(shell.graphCanvas.rgba.data(), width, GRAPH_STRIP_HEIGHT);
}

void present(WebShell& shell, const FrameView& view) {
    toCanvasOrder(view, shell.canvas);
    pagePresent(shell.canvas.rgba.data(), shell.canvas.width, shell.canvas.height);
    if (shell.run.showGraph) {
        presentGraph(shell);
    }
}

// EM_FALSE ends Emscripten's loop for good, so runAnimationFrame clears `animating` before it
// returns false; otherwise animate would never start another loop.
EM_BOOL onAnimationFrame(double nowMs, void* shell) {
    return runAnimationFrame(*static_cast<WebShell*>(shell), nowMs) ? EM_TRUE : EM_FALSE;
}

// Safe to call repeatedly: while a loop is running a second one would run extra frames at each
// browser refresh, and after exit none may start.
void animate(WebShell& shell) {
    if (!shell.animating && !shell.stopped) {
        shell.animating = true;
        emscripten_request_animation_frame_loop(onAnimationFrame, &shell);
    }
}

void startClip(WebShell& shell, const ClipStretch& stretch);

// What the page does for the run: the platform's list.
void fillPlatform(WebShell& shell) {
    PlatformShell& platform = shell.run.platform;
    platform.repaint = [&shell] {
        WindowRun& run = shell.run;
        if (run.started && !shell.stopped) {
            present(shell, drawShownFrame(run, run.client));
        }
        if (wantsFrames(run)) {
            animate(shell);
        }
    };
    platform.showRunState = [](const RunView& view) {
        pageControlState(view.status.c_str(), static_cast<double>(view.shown),
                         static_cast<double>(view.last + 1), view.paused ? 1 : 0,
                         static_cast<int>(view.speed),
                         view.clipMark ? static_cast<double>(*view.clipMark) : -1);
    };
    platform.saveClip = [&shell](const ClipStretch& stretch) { startClip(shell, stretch); };
    platform.showGraph = [&shell](bool shown) {
        pageShowGraph(shown ? 1 : 0);
        if (shown) {
            presentGraph(shell);
        }
    };
    platform.saveRun = [](const std::string& text) {
        pageDownload(VEMO_RUN_FILE_NAME, text.data(), static_cast<int>(text.size()));
    };
    // The CSV of the run as it stands now, as every desktop program saves it.
    platform.saveNumbers = [&shell] {
        const std::string csv = shownNumbersCsv(shell.run);
        pageDownload(VEMO_NUMBERS_FILE_NAME, csv.data(), static_cast<int>(csv.size()));
    };
    platform.chooseRun = [] { pageChooseFile(); };
    platform.notice = [](const std::string& line) { pageNotice(line.c_str()); };
    platform.openingContinues = [] { pageOpeningContinues(); };
    platform.showOpening = [](std::optional<double> done) { pageShowOpening(done.value_or(-1)); };
}

// The clip's progress in the opening's place, once it has taken longer than
// an opening may before it shows its own; or, below 0, the status line again.
void showClipProgress(double done) {
    pageSetText("control-opening", done < 0 ? VEMO_CONTROL_OPENING : VEMO_CONTROL_SAVING_CLIP);
    pageShowOpening(done);
}

void endClip(WebShell& shell) {
    if (shell.clip->progressShown) {
        showClipProgress(-1);
    }
    shell.clip.reset();
}

// A new Save clip takes the place of one under way: the stretch asked for
// last is the one the user wants.
void startClip(WebShell& shell, const ClipStretch& stretch) {
    if (shell.clip) {
        endClip(shell);
    }
    shell.clip = std::make_unique<PageClip>();
    PageClip& clip = *shell.clip;
    clip.stretch = stretch;
    clip.beganMs = emscripten_performance_now();
    clip.clip = std::make_unique<RecordClip>(
        clip.bytes, clip.stretch.record, stretch.first, stretch.last, CLIP_MS,
        [&clip](std::uint64_t written, std::uint64_t total) {
            clip.done = static_cast<double>(written) / static_cast<double>(total);
            return true;
        },
        stretch.overlays, stretch.start);
    continueClip(shell);
}

void startControls(WebShell& shell) {
    sendControlTexts();
    pageShowControls(shell.run.options.frameMs ? 1 : 0);
    if (shell.run.showGraph) {  // ?graph
        pageShowGraph(1);
    }
}

// A frame with controls: the run paces and steps it; the canvas keeps its
// pixels, so the frame is presented only when a new one is shown.
bool runControlledFrame(WebShell& shell) {
    WindowRun& run = shell.run;
    if (!wantsFrames(run)) {
        // The animation frame asked for before a pause: the input has
        // presented the frame already.
        shell.animating = false;
        return false;
    }
    // Both are read before paintFrame, which can change them. The first frame needs its own test:
    // `shown` may be 0 before and after it, and the canvas would stay empty.
    const bool wasStarted = run.started;
    const std::uint64_t shown = run.shown;
    const double begin = emscripten_performance_now();
    const FrameView view = paintFrame(run, DEFAULT_CLIENT_AREA);
    if (!wasStarted || run.shown != shown) {
        present(shell, view);
    }
    const double work = emscripten_performance_now() - begin;
    ++shell.framesPainted;
    pageFrameDone(work, static_cast<double>(shell.framesPainted),
                  static_cast<double>(run.driver.framesStepped));
    // Asked again because the frame just run may have been the last one wanted; the flag and the
    // returned value must agree.
    shell.animating = wantsFrames(run);
    return shell.animating;
}

// Whether the page, opened with the URL's seed, frame-ms and frames = K + 1,
// steps exactly the frames 0 to K of `run`: its frame clock's times, at the
// page's client area throughout.
bool reachableByUrl(const WindowRun& run) {
    if (!run.started || !run.options.frameMs) {
        return false;
    }
    const RunRecord& record = run.history.record;
    const bool oneSize = record.sizes.size() == 1 || record.sizes[1].frame > run.shown;
    const ClientSize first = record.sizes.front().size;
    if (!oneSize || first != DEFAULT_CLIENT_AREA) {
        return false;
    }
    for (std::uint64_t frame = 0; frame <= run.shown; ++frame) {
        if (record.elapsed[frame] != frameClockElapsed(frame, *run.options.frameMs)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Outcome<> takeUrlParameter(WebShell& shell, std::string_view name, std::string_view value) {
    const RunOptionRow* row = findRunOption(name, PAGE);
    // An unknown name gives a null row and counts as done, so the page's other parameters bring no
    // notice.
    if (row == nullptr || setRunOption(shell.run.options, *row, value)) {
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
    WindowRun& run = shell.run;
    run.driver.clocks = PAGE_CLOCKS;
    // The page's menu can put the run in the user's hands at any time.
    run.keepFrames = true;
    run.driver.overlays = startingOverlays(run.options);
    run.showGraph = run.options.graph;
    fillPlatform(shell);
    sendTexts();
    if (controlsOn(shell)) {
        startControls(shell);
    }
    animate(shell);
}

bool runAnimationFrame(WebShell& shell, double nowMs) {
    // A callback asked for before the exit can still arrive after it; the world is gone by then.
    if (shell.stopped) {
        shell.animating = false;
        return false;
    }
    // Asked at every frame, as showPageControls can turn the controls on while the loop runs.
    if (controlsOn(shell)) {
        return runControlledFrame(shell);
    }
    const auto& frameMs = shell.run.options.frameMs;
    // Returning true without painting keeps the loop alive until a frame is due. At 60 refreshes a
    // second and a frame-ms of 50, about two callbacks in three end here.
    if (frameMs && !frameDue(shell.pacer, nowMs, *frameMs)) {
        return true;
    }
    const double begin = emscripten_performance_now();
    present(shell, paintFrame(shell.run, DEFAULT_CLIENT_AREA));
    const double work = emscripten_performance_now() - begin;
    ++shell.framesPainted;
    pageFrameDone(work, static_cast<double>(shell.framesPainted),
                  static_cast<double>(shell.run.driver.framesStepped));
    return true;
}

bool takePageInput(WebShell& shell, const RunInput& input) {
    if (shell.stopped) {
        return false;
    }
    // Escape cancels a clip under way before anything of the run's.
    if (shell.clip && input.kind == RunInput::Kind::KEY &&
        controlForKey(input.key) == Control::LET_GO) {
        cancelClip(shell);
        return true;
    }
    return takeInput(shell.run, input);
}

void showGraphColumn(WebShell& shell, int x, int width) {
    if (!shell.stopped && shell.run.showGraph) {
        (void)showGraphFrameAt(shell.run, x, width);  // repaints and shows the state itself
    }
}

void continueClip(WebShell& shell) {
    if (!shell.clip) {
        return;
    }
    PageClip& clip = *shell.clip;
    // A slice as long as an opening's, a few frames at a time between looks
    // at the clock.
    constexpr std::uint64_t FRAMES_BETWEEN_LOOKS = 4;
    const double sliceEnd = emscripten_performance_now() + OPEN_SLICE_MS;
    bool more = true;
    while (more && emscripten_performance_now() < sliceEnd) {
        more = clip.clip->step(FRAMES_BETWEEN_LOOKS);
    }
    if (more) {
        if (emscripten_performance_now() - clip.beganMs >= OPEN_PROGRESS_AFTER_MS) {
            clip.progressShown = true;
            showClipProgress(clip.done);
        }
        pageClipContinues();
        return;
    }
    const Outcome<ClipSummary> written = clip.clip->finish();
    if (written.value) {
        pageDownload(VEMO_CLIP_FILE_NAME, clip.bytes.data(), static_cast<int>(clip.bytes.size()));
    } else {
        tellUser(shell.run, "Cannot save the clip: " + written.why);
    }
    endClip(shell);
}

void cancelClip(WebShell& shell) {
    if (shell.clip) {
        endClip(shell);
    }
}

void showPageControls(WebShell& shell) {
    if (controlsOn(shell) || shell.stopped || !shell.started) {
        return;
    }
    startControls(shell);
    showControls(shell.run);
}

char* openingRoom(WebShell& shell, double size) {
    // Compared as doubles before the cast, since converting a double too large for size_t is
    // undefined. The pointer returned holds only until `opening` is next assigned, here or in
    // openChosenRun.
    shell.openingTooLarge = size > static_cast<double>(MAX_OPEN_BYTES);
    shell.opening.assign(shell.openingTooLarge ? 0 : static_cast<std::size_t>(size), '\0');
    return shell.openingTooLarge ? nullptr : shell.opening.data();
}

void openChosenRun(WebShell& shell, const char* name) {
    if (controlsOn(shell) && !shell.stopped && shell.run.started) {
        if (shell.openingTooLarge) {
            pageNotice(cannotOpen(name, tooLargeToOpen()).c_str());
        } else {
            (void)openRunText(shell.run, shell.opening, name);
        }
    }
    shell.opening = std::string();
    shell.openingTooLarge = false;
}

std::string frameLinkQuery(WebShell& shell) {
    const WindowRun& run = shell.run;
    if (!controlsOn(shell) || shell.stopped || !run.started) {
        return {};
    }
    if (!reachableByUrl(run)) {
        pageNotice(
            "vemo: this frame has no link: the run shown did not step on this page's frame "
            "clock.");
        return {};
    }
    // `frames` is a count, `shown` an index: seed 7, frame-ms 20 and frame 99 give
    // "?seed=7&frame-ms=20&frames=100&controls". frameMs has a value here because reachableByUrl
    // has checked it.
    return "?seed=" + std::to_string(run.history.record.seed) +
           "&frame-ms=" + std::to_string(*run.options.frameMs) +
           "&frames=" + std::to_string(run.shown + 1) + "&controls";
}

void exitShell(WebShell& shell) {
    if (shell.stopped) {
        return;
    }
    // Set before the run ends, so that a repaint from then on neither draws the world nor starts
    // the loop.
    shell.stopped = true;
    // A page has no exit code to give anyone, and no record to finish.
    (void)endWindowRun(shell.run);
    pageStopped(static_cast<int>(shell.run.driver.world.balls.count()));
}

}  // namespace vemo
