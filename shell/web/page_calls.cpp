#include "shell/web/page_calls.h"

#include <emscripten/emscripten.h>

// `Module` is the object the page created the module with; its vemoPage
// holds the page's side of each call.

// The bodies of EM_JS are JavaScript, which clang-format would take for
// C++ and break (it splits "!==").
// clang-format off
EM_JS(void, pageSetText, (const char* key, const char* text),
      { Module.vemoPage.setText(UTF8ToString(key), UTF8ToString(text)); });

EM_JS(void, pageSetBox, (const char* key, int x, int y, int width, int height),
      { Module.vemoPage.setBox(UTF8ToString(key), x, y, width, height); });

// The heap goes along because a view into it is only valid for the buffer
// it was made on.
EM_JS(void, pagePresent, (const std::uint32_t* rgba, int width, int height),
      { Module.vemoPage.present(HEAPU8, rgba, width, height); });

EM_JS(void, pageFrameDone, (double workMs, double framesPainted, double framesStepped),
      { Module.vemoPage.frameDone(workMs, framesPainted, framesStepped); });

EM_JS(void, pageStopped, (int ballsLeft), { Module.vemoPage.stopped(ballsLeft); });

EM_JS(void, pageNotice, (const char* line), { Module.vemoPage.notice(UTF8ToString(line)); });

EM_JS(void, pageShowControls, (int linkable), { Module.vemoPage.showControls(linkable !== 0); });

EM_JS(void, pageAddSpeed, (const char* name), { Module.vemoPage.addSpeed(UTF8ToString(name)); });

EM_JS(void, pageControlState,
      (const char* status, double shown, double frames, int paused, int speed, double mark), {
          Module.vemoPage.controlState(UTF8ToString(status), shown, frames, paused !== 0, speed,
                                       mark);
      });

// A copy: the Blob must not keep a view into the module's memory.
EM_JS(void, pageDownload, (const char* name, const char* bytes, int size), {
    Module.vemoPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, pageChooseFile, (), { Module.vemoPage.chooseFile(); });

EM_JS(void, pageOpeningContinues, (), { Module.vemoPage.openingContinues(); });

EM_JS(void, pageShowGraph, (int shown), { Module.vemoPage.showGraph(shown !== 0); });

EM_JS(void, pagePresentGraph, (const std::uint32_t* rgba, int width, int height),
      { Module.vemoPage.presentGraph(HEAPU8, rgba, width, height); });

EM_JS(void, pageLegend, (const char* text, std::uint32_t colour), {
    Module.vemoPage.legend(UTF8ToString(text), colour & 0xffffff);
});

EM_JS(void, pageClipContinues, (), { Module.vemoPage.clipContinues(); });

EM_JS(void, pageShowOpening, (double done), { Module.vemoPage.showOpening(done); });
// clang-format on
