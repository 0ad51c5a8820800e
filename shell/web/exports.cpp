// The functions the page calls, by these names, on the page's one shell.

#include <emscripten/emscripten.h>

#include <cmath>
#include <iterator>
#include <string>

#include "shell/web/page_calls.h"
#include "shell/web/web_shell.h"

namespace {

vemo::WebShell shell;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void vemo_url_parameter(const char* name, const char* value) {
    const vemo::Outcome<> taken = vemo::takeUrlParameter(shell, name, value);
    if (!taken.value) {
        pageNotice(taken.why.c_str());
    }
}

EMSCRIPTEN_KEEPALIVE void vemo_start() {
    vemo::startShell(shell);
}

EMSCRIPTEN_KEEPALIVE void vemo_exit() {
    vemo::exitShell(shell);
}

// A key, or a button by the key it stands for: 1 when it was a control,
// which the browser must then not have as well.
EMSCRIPTEN_KEEPALIVE int vemo_key(const char* name, int shift, int control) {
    return vemo::takePageInput(shell, vemo::keyInput({name, shift != 0, control != 0})) ? 1 : 0;
}

// A pointer on the canvas: `kind` 0 to 3 for a press, a move, a release
// and a cancel; (x, y) in CSS pixels from the canvas's top left, with
// `unitsPerPixel` of them to one of its pixels. 1 when it took, moved or
// let go a ball: the page then keeps the pointer and the browser's default.
EMSCRIPTEN_KEEPALIVE int vemo_pointer(int kind, int pointer, double x, double y,
                                      double unitsPerPixel) {
    constexpr vemo::PointerEvent::Kind KINDS[] = {
        vemo::PointerEvent::Kind::PRESS, vemo::PointerEvent::Kind::MOVE,
        vemo::PointerEvent::Kind::RELEASE, vemo::PointerEvent::Kind::CANCEL};
    if (kind < 0 || kind >= static_cast<int>(std::size(KINDS)) || pointer < 0 ||
        !std::isfinite(x) || !std::isfinite(y) || !(unitsPerPixel > 0)) {
        return 0;
    }
    return vemo::takePageInput(
               shell, vemo::pointerInput(KINDS[kind], static_cast<std::uint32_t>(pointer), x, y,
                                         unitsPerPixel))
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void vemo_show_frame(double frame) {
    (void)vemo::takePageInput(
        shell, vemo::timelineInput(frame > 0 ? static_cast<std::uint64_t>(frame) : 0));
}

EMSCRIPTEN_KEEPALIVE void vemo_set_speed(int index) {
    (void)vemo::takePageInput(shell,
                              vemo::speedInput(index > 0 ? static_cast<std::uint32_t>(index) : 0));
}

// The menu's item for the controls, on a page opened without them.
EMSCRIPTEN_KEEPALIVE void vemo_show_controls() {
    vemo::showPageControls(shell);
}

// Open run: the page asks for room, copies the file's bytes there, then
// asks for them to be read as the run.
EMSCRIPTEN_KEEPALIVE char* vemo_open_room(double size) {
    return vemo::openingRoom(shell, size > 0 ? size : 0);
}

EMSCRIPTEN_KEEPALIVE void vemo_open_run(const char* name) {
    vemo::openChosenRun(shell, name);
}

// A long Open run: its next slice, when the page has had its turn.
EMSCRIPTEN_KEEPALIVE void vemo_continue_open() {
    vemo::continueOpening(shell.run);
}

// The Cancel button beside an Open run's progress, or a Save clip's.
EMSCRIPTEN_KEEPALIVE void vemo_cancel_open() {
    if (shell.clip) {
        vemo::cancelClip(shell);
        return;
    }
    (void)vemo::takePageInput(shell, vemo::buttonInput(vemo::Control::CANCEL_OPEN, false));
}

// A press or a drag on the graph's strip, at column `x` of `width`.
EMSCRIPTEN_KEEPALIVE void vemo_graph_at(int x, int width) {
    vemo::showGraphColumn(shell, x, width);
}

// A long Save clip: its next slice, when the page has had its turn.
EMSCRIPTEN_KEEPALIVE void vemo_continue_clip() {
    vemo::continueClip(shell);
}

// The link's query, or an empty string; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vemo_frame_link() {
    static std::string query;
    query = vemo::frameLinkQuery(shell);
    return query.c_str();
}
}
