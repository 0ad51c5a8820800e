#include "shell/web/web_shell.h"

#include <emscripten/html5.h>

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

EM_BOOL onAnimationFrame(double nowMs, void* shell) {
    return runAnimationFrame(*static_cast<WebShell*>(shell), nowMs) ? EM_TRUE : EM_FALSE;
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
    emscripten_request_animation_frame_loop(onAnimationFrame, &shell);
}

bool runAnimationFrame(WebShell& shell, double nowMs) {
    if (shell.stopped) {
        return false;
    }
    const auto& frameMs = shell.driver.options.frameMs;
    if (frameMs && !frameDue(shell.pacer, nowMs, *frameMs)) {
        return true;
    }
    const double begin = emscripten_performance_now();
    const FrameView view = onPaint(shell.driver, DEFAULT_CLIENT_AREA);
    toCanvasOrder(view, shell.canvas);
    pagePresent(shell.canvas.rgba.data(), shell.canvas.width, shell.canvas.height);
    const double work = emscripten_performance_now() - begin;
    ++shell.framesPainted;
    pageFrameDone(work, static_cast<double>(shell.framesPainted),
                  static_cast<double>(shell.driver.framesStepped));
    return true;
}

void exitShell(WebShell& shell) {
    if (shell.stopped) {
        return;
    }
    shell.stopped = true;
    // A page has no exit code to give anyone.
    (void)onDestroy(shell.driver);
    pageStopped(static_cast<int>(shell.driver.world.balls.count()));
}

}  // namespace vemo
