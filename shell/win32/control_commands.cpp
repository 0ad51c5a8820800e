/*
 * Turns what the control windows send into input for the run. takeControlsMessage sorts the
 * messages: WM_COMMAND goes to onControlCommand, which picks by control id, and WM_HSCROLL to
 * onTimeline; both pass their result to takeInput on shell.run. Cancel reaches the run only when
 * no clip saving was there to cancel.
 */
#include "shell/win32/control_commands.h"

// commctrl.h needs windows.h before it.
#include <commctrl.h>

#include <cstdint>

#include "shell/run/window_run.h"
#include "shell/win32/clip_saving.h"
#include "shell/win32/control_buttons.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

bool onControlCommand(WORD id, WORD code) {
    if (id == IDC_SPEED) {
        if (code == CBN_SELCHANGE) {
            const LRESULT chosen = SendMessageA(shell.controls.speed, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives CB_ERR, -1, when nothing is selected; cast to unsigned, that
            // would become a huge index.
            if (chosen >= 0) {
                (void)takeInput(shell.run, speedInput(static_cast<std::uint32_t>(chosen)));
            }
        }
        return true;
    }
    if (id == IDC_CANCEL_OPEN) {
        if (code == BN_CLICKED && !cancelClipSaving()) {
            (void)takeInput(shell.run, buttonInput(Control::CANCEL_OPEN, false));
        }
        return true;
    }
    for (const Button& button : BUTTONS) {
        if (button.id == id) {
            if (code == BN_CLICKED) {
                (void)takeInput(shell.run, buttonInput(button.control, GetKeyState(VK_SHIFT) < 0));
            }
            // Taken whatever the code, so a button's other notifications end here too.
            return true;
        }
    }
    return false;
}

void onTimeline() {
    ControlWindows& w = shell.controls;
    const LRESULT position = SendMessageA(w.timeline, TBM_GETPOS, 0, 0);
    if (position < 0) {
        return;
    }
    // The trackbar already stands there.
    w.timelineShown = position;
    (void)takeInput(shell.run, timelineInput(static_cast<std::uint64_t>(position)));
}

}  // namespace

bool takeControlsMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // A control's notification carries its window in lParam; menus and accelerators send 0.
        case WM_COMMAND:
            // The menus' are the window's own (run_menus.h).
            return lParam != 0 && onControlCommand(LOWORD(wParam), HIWORD(wParam));
        case WM_HSCROLL:
            if (lParam == 0) {
                return false;  // the window's own scroll bar, which it has none of
            }
            onTimeline();
            return true;
        case WM_SETFOCUS:
            focusRunControls();
            return true;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                rememberFocusedControl();
            }
            return false;
    }
    return false;
}

}  // namespace vemo
