/*
 * Runs the picture's window: onPicturePointer sees each message first, and what it leaves goes to
 * painting, the pace timer or the default handling.
 */
#include "shell/win32/picture_window.h"

#include "shell/win32/graph_window.h"
#include "shell/win32/main_window.h"
#include "shell/win32/opening_relay.h"
#include "shell/win32/picture_pointer.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

LRESULT CALLBACK pictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam) {
    if (onPicturePointer(picture, message, lParam)) {
        return 0;
    }
    switch (message) {
        case WM_PAINT:
            paintWindow(picture);
            // Painted right after the frame, so the strip keeps step with the picture; a hidden
            // strip is skipped.
            if (IsWindowVisible(shell.controls.graph)) {
                paintGraph(shell.controls.graph);
            }
            relayOpeningAfterPaint(shell.controls.main);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // every frame covers the whole picture
        case WM_TIMER:
            // paintWindow sets this timer on the window it paints, here the picture.
            if (wParam == PACE_TIMER) {
                onPaceTimer(picture);
                return 0;
            }
            break;
        case WM_DESTROY:
            KillTimer(picture, PACE_TIMER);
            return 0;
    }
    return DefWindowProcA(picture, message, wParam, lParam);
}

}  // namespace

// Has to run before a window of PICTURE_CLASS is created.
void registerPictureClass(HINSTANCE instance) {
    registerChildClass(instance, PICTURE_CLASS, pictureProc);
}

}  // namespace vemo
