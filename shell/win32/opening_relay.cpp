/*
 * The flag `due` carries one ask from askOpeningRelay to its slice: the paint and the timer merely
 * post the message, whose handler runs continueOpening only while the flag is set.
 */
#include "shell/win32/opening_relay.h"

#include "shell/run/window_run.h"
#include "shell/win32/shell_state.h"

namespace vemo {

void askOpeningRelay(HWND main) {
    shell.openingRelay.due = true;
    SetTimer(main, OPENING_RELAY_TIMER, USER_TIMER_MINIMUM, nullptr);
}

void relayOpeningAfterPaint(HWND main) {
    if (shell.openingRelay.due) {
        PostMessageA(main, WM_OPENING_RELAY, 0, 0);
    }
}

bool takeOpeningRelayMessage(HWND main, UINT message, WPARAM wParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam != OPENING_RELAY_TIMER) {
                return false;
            }
            // The timer would repeat until killed, and one post is enough.
            KillTimer(main, OPENING_RELAY_TIMER);
            PostMessageA(main, WM_OPENING_RELAY, 0, 0);
            return true;
        case WM_OPENING_RELAY:
            // The paint and the timer may both have posted for one ask.
            if (shell.openingRelay.due) {
                // Cleared before the slice: an ask made inside continueOpening sets flag and timer
                // anew, and clearing afterwards would lose it.
                shell.openingRelay.due = false;
                KillTimer(main, OPENING_RELAY_TIMER);
                continueOpening(shell.run);
            }
            return true;
        case WM_DESTROY:
            KillTimer(main, OPENING_RELAY_TIMER);
            return false;
    }
    return false;
}

}  // namespace vemo
