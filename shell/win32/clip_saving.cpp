#include "shell/win32/clip_saving.h"

#include "shell/run/run_opening.h"
#include "shell/texts.h"
#include "shell/win32/control_view.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

// How often the window answers while a clip is written: often enough for
// a click on Cancel and a paint to feel at once, seldom enough that a
// running picture's paints do not slow the clip much.
constexpr ULONGLONG ANSWER_EVERY_MS = 20;

bool isInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// The messages waiting, up to the first paint: a running picture always
// wants painting, and would otherwise keep the loop from ever ending.
void answerWindow() {
    ClipSaving& saving = shell.clipSaving;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the main loop
            saving.cancelled = true;
            return;
        }
        if (isInput(message.message)) {
            if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
                saving.cancelled = true;
            } else if (message.hwnd == shell.controls.cancelOpen &&
                       message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
                DispatchMessageA(&message);
            }
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
        if (message.message == WM_PAINT) {
            return;
        }
    }
}

}  // namespace

void beginClipSaving(const char* label) {
    shell.clipSaving = {};
    shell.clipSaving.label = label;
    shell.clipSaving.underWay = true;
    shell.clipSaving.startedMs = GetTickCount64();
    shell.clipSaving.answeredMs = shell.clipSaving.startedMs;
}

bool clipSavingGoesOn(std::uint64_t written, std::uint64_t total) {
    ClipSaving& saving = shell.clipSaving;
    const ULONGLONG now = GetTickCount64();
    if (now - saving.startedMs >= OPEN_PROGRESS_AFTER_MS && total > 0) {
        showProgress(saving.label, static_cast<double>(written) / static_cast<double>(total));
        saving.shown = true;
    }
    if (now - saving.answeredMs >= ANSWER_EVERY_MS) {
        saving.answeredMs = now;
        answerWindow();
    }
    return !saving.cancelled;
}

void endClipSaving() {
    if (shell.clipSaving.shown) {
        showProgress(shell.clipSaving.label, std::nullopt);
    }
    shell.clipSaving = {};
}

bool cancelClipSaving() {
    if (!shell.clipSaving.underWay) {
        return false;
    }
    shell.clipSaving.cancelled = true;
    return true;
}

}  // namespace vemo
