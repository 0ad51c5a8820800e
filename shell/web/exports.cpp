// The functions the page calls, by these names, on the page's one shell.

#include <emscripten/emscripten.h>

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

// The link's query, or an empty string; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vemo_frame_link() {
    static std::string query;
    query = vemo::frameLinkQuery(shell);
    return query.c_str();
}
}
