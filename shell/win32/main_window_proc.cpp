#include "shell/win32/main_window.h"
#include "shell/win32/present_frame.h"
#include "shell/win32/resource.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

// One frame. The window's surface comes from GetDC rather than BeginPaint,
// and nothing validates the window: the update region never empties, so the
// next paint message follows as soon as the queue is otherwise empty, in
// the message loop and in every modal loop (menus, the About box, moving).
void paintFrame(HWND window) {
    HDC surface = GetDC(window);
    RECT client = {};
    GetClientRect(window, &client);
    const FrameView view = onPaint(shell.frames, ClientSize{client.right, client.bottom});
    presentFrame(surface, view);
    ReleaseDC(window, surface);
    InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paintFrame(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(onDestroy(shell.frames));
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDM_HELP_ABOUT:
                    DialogBoxParamA(shell.appInstance, MAKEINTRESOURCEA(IDD_ABOUT), window,
                                    aboutDialogProc, 0);
                    return 0;
                case IDM_FILE_EXIT:
                    DestroyWindow(window);
                    return 0;
            }
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace vemo
