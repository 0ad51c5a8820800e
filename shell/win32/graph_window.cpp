#include "shell/win32/graph_window.h"

#include <windowsx.h>

#include <algorithm>

#include "shell/graph_strip.h"
#include "shell/run/window_run.h"
#include "shell/scaled_picture.h"
#include "shell/win32/graph_legend.h"
#include "shell/win32/main_window.h"
#include "shell/win32/present_frame.h"
#include "shell/win32/screen_density.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

void drawGraph(HWND graph, HDC surface) {
    RECT rect = {};
    GetClientRect(graph, &rect);
    const ClientSize screen{rect.right, rect.bottom};
    if (screen.width < 1 || screen.height < 1) {
        return;
    }
    const int width = unscaledLength(screen.width, shell.dpi);
    drawRunGraph(shell.run, width, shell.graphPixels);
    if (shell.graphPixels.empty()) {
        return;  // before the run's first frame
    }
    const FrameView strip{shell.graphPixels.data(), width, GRAPH_STRIP_HEIGHT, width};
    presentFrame(surface, strip, screen, shell.graphScaled);
    showGraphNumbers();
}

// The mouse at `lParam` of the strip to the run: the frame of the strip's
// column under it, in the strip's 96-DPI pixels as the enlargement chose the
// pixel shown there; then, as after the timeline, the picture painted and
// the state shown.
void showFrameUnder(HWND graph, LPARAM lParam) {
    RECT rect = {};
    GetClientRect(graph, &rect);
    if (rect.right < 1) {
        return;
    }
    const int width = unscaledLength(rect.right, shell.dpi);
    // Held beyond the strip's ends, the mouse stands for the end it passed.
    const int at = std::clamp(GET_X_LPARAM(lParam), 0, static_cast<int>(rect.right) - 1);
    const int x = nearestSource(at, rect.right, width);
    (void)showGraphFrameAt(shell.run, x, width);  // repaints and shows the state itself
}

LRESULT CALLBACK graphProc(HWND graph, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paintChild(graph, drawGraph);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // every paint covers the whole strip
        case WM_LBUTTONDOWN:
            SetCapture(graph);
            showFrameUnder(graph, lParam);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == graph) {
                showFrameUnder(graph, lParam);
            }
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == graph) {
                ReleaseCapture();
            }
            return 0;
    }
    return DefWindowProcA(graph, message, wParam, lParam);
}

}  // namespace

void registerGraphClass(HINSTANCE instance) {
    registerChildClass(instance, GRAPH_CLASS, graphProc);
}

void paintGraph(HWND graph) {
    HDC surface = GetDC(graph);
    drawGraph(graph, surface);
    ReleaseDC(graph, surface);
}

}  // namespace vemo
