#include "shell/win32/main_window.h"

#include "shell/win32/resource.h"
#include "shell/win32/run_menus.h"
#include "shell/win32/screen_density.h"
#include "shell/win32/shell_state.h"

namespace vemo {

void registerMainWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN);
    windowClass.lpszClassName = shell.windowClassName;
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN_SMALL));
    RegisterClassExA(&windowClass);
}

void registerChildClass(HINSTANCE instance, const char* name, WNDPROC procedure) {
    WNDCLASSEXA childClass = {};
    childClass.cbSize = sizeof childClass;
    childClass.lpfnWndProc = procedure;
    childClass.hInstance = instance;
    childClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    childClass.lpszClassName = name;
    RegisterClassExA(&childClass);
}

void paintChild(HWND window, void (*draw)(HWND window, HDC surface)) {
    PAINTSTRUCT paint;
    HDC surface = BeginPaint(window, &paint);
    draw(window, surface);
    EndPaint(window, &paint);
}

bool createMainWindow(HINSTANCE instance, int showCommand) {
    shell.appInstance = instance;
    // The outer size is the world's initial box at 96 DPI; the first frame
    // replaces the box with the client area, which is smaller by the frame
    // and menu. On a denser monitor the window is as large to the eye as it
    // would be at 96 DPI, and the box the same as there: the frames are
    // drawn at the 96-DPI client area and enlarged.
    // With controls the window grows to hold them below a picture of the
    // default client area; the children are left out of its repaints.
    const WorldBox& box = shell.run.driver.world.box;
    const bool controls = shell.run.options.controls;
    const DWORD style = WS_OVERLAPPEDWINDOW | (controls ? WS_CLIPCHILDREN : 0);
    HWND window = CreateWindowExA(0, shell.windowClassName, shell.windowTitle, style, 0, 0,
                                  box.width, box.height, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return false;
    }
    shell.dpi = windowDpi(window);
    shell.controls.main = window;
    // Before the window takes its size: the menu bar is part of it.
    addRunMenus(window);
    if (controls) {
        createRunControls(window, instance);
    } else {
        if (overlaysOffered(shell.run.options)) {
            // The overlays' keys and items are the only ones a plain run takes.
            shell.run.platform.repaint = [] {
                InvalidateRect(shell.controls.main, nullptr, FALSE);
            };
            shell.run.platform.showOverlays = checkOverlayItems;
        }
        if (shell.dpi != UNSCALED_DPI) {
            const SIZE outer = outerSizeAt({box.width, box.height}, shell.dpi);
            SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return true;
}

}  // namespace vemo
