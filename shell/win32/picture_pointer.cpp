#include "shell/win32/picture_pointer.h"

#include <windowsx.h>

#include <cstdint>

#include "shell/run/window_run.h"
#include "shell/scaled_picture.h"
#include "shell/win32/screen_density.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

// The desktop has one pointer, the mouse.
constexpr std::uint32_t MOUSE_POINTER = 0;

// The point is given in the frame's own pixels: one unit to a pixel.
constexpr double FRAME_PIXEL_UNITS = 1.0;

// The mouse at (x, y) of the picture's client area, in screen pixels, to
// the run. The frame is drawn in the 96-DPI client area and enlarged by
// whole pixels, unevenly at a density that is no whole multiple of 96, so
// the point is carried into the frame's pixels the way the enlargement
// chose the pixel shown there (sourcePosition): a press lands on the ball
// drawn under the mouse at any density, whereas a single factor of DPI / 96
// could miss it by a pixel. False when the picture has no area.
bool sendPointer(HWND picture, PointerEvent::Kind kind, LPARAM lParam) {
    RECT rect = {};
    GetClientRect(picture, &rect);
    const ClientSize screen{rect.right, rect.bottom};
    if (screen.width < 1 || screen.height < 1) {
        return false;
    }
    const ClientSize frame = unscaledClient(screen, shell.dpi);
    const double x = sourcePosition(GET_X_LPARAM(lParam), screen.width, frame.width);
    const double y = sourcePosition(GET_Y_LPARAM(lParam), screen.height, frame.height);
    return takeInput(shell.run, pointerInput(kind, MOUSE_POINTER, x, y, FRAME_PIXEL_UNITS));
}

// The mouse is lost: the ball, if one is held, goes without a throw.
void cancelPointer() {
    (void)takeInput(shell.run, pointerInput(PointerEvent::Kind::CANCEL, MOUSE_POINTER, 0, 0));
}

}  // namespace

bool onPicturePointer(HWND picture, UINT message, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            // A click on the picture focuses it, so that the window losing
            // the focus tells the picture (WM_KILLFOCUS) while a ball is held.
            SetFocus(picture);
            if (sendPointer(picture, PointerEvent::Kind::PRESS, lParam)) {
                SetCapture(picture);
            }
            return true;
        case WM_MOUSEMOVE:
            if (GetCapture() == picture) {
                (void)sendPointer(picture, PointerEvent::Kind::MOVE, lParam);
            }
            return true;
        case WM_LBUTTONUP:
            if (GetCapture() == picture) {
                (void)sendPointer(picture, PointerEvent::Kind::RELEASE, lParam);
                // Its WM_CAPTURECHANGED finds the ball thrown and drops nothing.
                ReleaseCapture();
            }
            return true;
        case WM_CAPTURECHANGED:
            cancelPointer();
            return true;
        case WM_CANCELMODE:
        case WM_KILLFOCUS:
            cancelPointer();
            if (GetCapture() == picture) {
                ReleaseCapture();
            }
            // The default handling of both goes on after this.
            return false;
    }
    return false;
}

}  // namespace vemo
