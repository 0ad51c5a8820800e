#include "shell/win32/graph_legend.h"

#include <string>
#include <utility>

#include "shell/graph_strip.h"
#include "shell/run/numbers_text.h"
#include "shell/run/window_run.h"
#include "shell/win32/main_window.h"
#include "shell/win32/screen_density.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

// In 96-DPI pixels: the side of a colour's square, the room from it to its
// name, and from a name to the next square (the line's left margin too).
constexpr int SWATCH_SIDE = 10;
constexpr int SWATCH_GAP = 4;
constexpr int ENTRY_GAP = 12;

COLORREF colourOf(Pixel pixel) {
    return RGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
}

void drawLegend(HWND legend, HDC surface) {
    RECT rect = {};
    GetClientRect(legend, &rect);
    // The colours and the background of the statics beside it (the status
    // line's), as the main window gives them.
    auto background = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(legend), WM_CTLCOLORSTATIC,
                                                            reinterpret_cast<WPARAM>(surface),
                                                            reinterpret_cast<LPARAM>(legend)));
    FillRect(surface, &rect, background);
    SetBkMode(surface, TRANSPARENT);
    const HGDIOBJ oldFont = SelectObject(surface, shell.controls.font);
    const int side = scaledLength(SWATCH_SIDE, shell.dpi);
    const int top = (rect.bottom - side) / 2;
    int x = scaledLength(ENTRY_GAP / 2, shell.dpi);
    for (const GraphLegendEntry& entry : GRAPH_LEGEND) {
        const RECT swatch = {x, top, x + side, top + side};
        const HBRUSH brush = CreateSolidBrush(colourOf(entry.colour));
        FillRect(surface, &swatch, brush);
        DeleteObject(brush);
        x += side + scaledLength(SWATCH_GAP, shell.dpi);
        RECT name = {x, 0, rect.right, rect.bottom};
        const std::string text(entry.name);
        DrawTextA(surface, text.c_str(), static_cast<int>(text.size()), &name,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        DrawTextA(surface, text.c_str(), static_cast<int>(text.size()), &name,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        x = name.right + scaledLength(ENTRY_GAP, shell.dpi);
    }
    SelectObject(surface, oldFont);
}

LRESULT CALLBACK legendProc(HWND legend, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paintChild(legend, drawLegend);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // every paint covers the whole line
        case WM_SETFONT:
            // The controls' font is drawn with, whichever it is now.
            InvalidateRect(legend, nullptr, FALSE);
            return 0;
    }
    return DefWindowProcA(legend, message, wParam, lParam);
}

}  // namespace

void registerGraphLegendClass(HINSTANCE instance) {
    registerChildClass(instance, GRAPH_LEGEND_CLASS, legendProc);
}

const char* graphLegendText() {
    static const std::string text = [] {
        std::string joined;
        for (const GraphLegendEntry& entry : GRAPH_LEGEND) {
            joined.append(joined.empty() ? "" : "  ").append(entry.name);
        }
        return joined;
    }();
    return text.c_str();
}

void showGraphNumbers() {
    ControlWindows& w = shell.controls;
    if (!shell.run.started) {
        return;
    }
    std::string text = numbersText(measureWorld(shell.run.driver.world));
    if (text != w.graphNumbersShown) {
        SetWindowTextA(w.graphNumbers, text.c_str());
        w.graphNumbersShown = std::move(text);
    }
}

}  // namespace vemo
