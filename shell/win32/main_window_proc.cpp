#include <cmath>
#include <cstdint>
#include <optional>

#include "shell/win32/control_commands.h"
#include "shell/win32/main_window.h"
#include "shell/win32/opening_relay.h"
#include "shell/win32/present_frame.h"
#include "shell/win32/resource.h"
#include "shell/win32/run_menus.h"
#include "shell/win32/screen_density.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

// The real time a fixed frame clock is paced by: the tick count, which
// never wraps, rather than the frames' 32-bit clock, which does.
double pacingNow() {
    return static_cast<double>(GetTickCount64());
}

// Waits for the next paint due on the fixed frame clock. The timer's own
// resolution is the system tick; the pacer keeps paints on their schedule,
// so a late tick shortens the next wait and the pace holds on average.
void awaitNextPaint(HWND window) {
    const double wait = shell.pacer.nextDueMs - pacingNow();
    const UINT delay = wait < 1.0 ? 1u : static_cast<UINT>(std::ceil(wait));
    SetTimer(window, PACE_TIMER, delay, nullptr);
}

// The window moved to a monitor of another density: it takes the size and
// place Windows suggests for it there, the world keeps its box, and the
// next frame is enlarged for the new density.
void onDpiChanged(HWND window, int dpi, const RECT& suggested) {
    shell.dpi = dpi;
    rescaleRunControls();
    // With controls the main window itself shows no frame; WM_SIZE places
    // the picture and the controls for the new density.
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

void paintWindow(HWND window) {
    HDC surface = GetDC(window);
    RECT rect = {};
    GetClientRect(window, &rect);
    // The frame, its world and its record see the 96-DPI client area;
    // only the picture is enlarged to the screen's.
    const ClientSize screen{rect.right, rect.bottom};
    WindowRun& run = shell.run;
    const FrameView view = paintFrame(run, unscaledClient(screen, shell.dpi));
    presentFrame(surface, view, screen, shell.scaled);
    ReleaseDC(window, surface);
    const std::optional<int> tickMs = frameTickMs(run);
    if (!tickMs && wantsFrames(run)) {
        InvalidateRect(window, nullptr, FALSE);
        return;
    }
    ValidateRect(window, nullptr);
    if (tickMs && wantsFrames(run)) {
        if (!shell.pacer.started) {
            (void)frameDue(shell.pacer, pacingNow(),
                           static_cast<std::uint32_t>(*tickMs));  // the first paint
        }
        awaitNextPaint(window);
    }
}

void onPaceTimer(HWND window) {
    KillTimer(window, PACE_TIMER);
    // Only a fixed frame clock sets the timer.
    if (frameDue(shell.pacer, pacingNow(), static_cast<std::uint32_t>(*frameTickMs(shell.run)))) {
        InvalidateRect(window, nullptr, FALSE);
    } else {
        awaitNextPaint(window);
    }
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (takeOpeningRelayMessage(window, message, wParam) ||
        (shell.run.options.controls && takeControlsMessage(message, wParam, lParam))) {
        return 0;
    }
    switch (message) {
        case WM_PAINT:
            if (shell.run.options.controls) {
                break;  // the picture is a child window of its own
            }
            paintWindow(window);
            return 0;
        case WM_SIZE:
            layoutRunControls();
            break;
        case WM_TIMER:
            if (wParam != PACE_TIMER) {
                break;
            }
            onPaceTimer(window);
            return 0;
        case WM_DPICHANGED:
            onDpiChanged(window, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            KillTimer(window, PACE_TIMER);
            // WinMain ends the run after the loop, where a refusal can be said.
            PostQuitMessage(0);
            return 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == 0 && lParam == 0 && takeRunMenuCommand(LOWORD(wParam))) {
                return 0;
            }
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
