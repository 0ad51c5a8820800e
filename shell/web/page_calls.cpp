#include "shell/web/page_calls.h"

#include <emscripten/emscripten.h>

// `Module` is the object the page created the module with; its vemoPage
// holds the page's side of each call.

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
