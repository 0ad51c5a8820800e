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
}
