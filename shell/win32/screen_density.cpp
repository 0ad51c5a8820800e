#include "shell/win32/screen_density.h"

#include "shell/scaled_picture.h"

namespace vemo {
namespace {

// The per-monitor calls came with Windows 10 (1607). Linked by name they
// would keep the program from starting on 7 and 8.1, which the manifest
// names, so they are looked up at run time.
template <typename Function>
Function user32Function(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleA("user32.dll"), name);
    // Through the one function type a cast may change without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiCall = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

// The style the main window is created with: a caption, a sizing frame and
// a menu bar.
constexpr DWORD MAIN_STYLE = WS_OVERLAPPEDWINDOW;

// How much wider and taller the frame and the menu bar make the window at `dpi`.
SIZE frameAt(int dpi) {
    RECT rect = {0, 0, 0, 0};
    static const auto adjustForDpi =
        user32Function<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr) {
        adjustForDpi(&rect, MAIN_STYLE, TRUE, 0, static_cast<UINT>(dpi));
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    // Before Windows 10 the frame is the system's at the system density,
    // which the program then has throughout: scaled, it is near enough.
    AdjustWindowRectEx(&rect, MAIN_STYLE, TRUE, 0);
    const int systemDpi = windowDpi(nullptr);
    return {MulDiv(rect.right - rect.left, dpi, systemDpi),
            MulDiv(rect.bottom - rect.top, dpi, systemDpi)};
}

}  // namespace

int windowDpi(HWND window) {
    static const auto getDpiForWindow = user32Function<GetDpiForWindowCall>("GetDpiForWindow");
    if (window != nullptr && getDpiForWindow != nullptr) {
        return static_cast<int>(getDpiForWindow(window));
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : UNSCALED_DPI;
}

SIZE outerSizeAt(SIZE unscaledOuter, int dpi) {
    if (dpi == UNSCALED_DPI) {
        return unscaledOuter;
    }
    const SIZE unscaledFrame = frameAt(UNSCALED_DPI);
    return outerSizeForClient(
        {unscaledOuter.cx - unscaledFrame.cx, unscaledOuter.cy - unscaledFrame.cy}, dpi);
}

SIZE outerSizeForClient(SIZE unscaledClient, int dpi) {
    const SIZE frame = frameAt(dpi);
    return {scaledLength(unscaledClient.cx, dpi) + frame.cx,
            scaledLength(unscaledClient.cy, dpi) + frame.cy};
}

HFONT createControlFont(int dpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    static const auto parametersForDpi =
        user32Function<SystemParametersInfoForDpiCall>("SystemParametersInfoForDpi");
    if (parametersForDpi != nullptr && parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics,
                                                        &metrics, 0, static_cast<UINT>(dpi))) {
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }
    // Before Windows 10 the metrics are the system density's.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, dpi, windowDpi(nullptr));
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

ClientSize unscaledClient(ClientSize screen, int dpi) {
    return {unscaledLength(screen.width, dpi), unscaledLength(screen.height, dpi)};
}

}  // namespace vemo
