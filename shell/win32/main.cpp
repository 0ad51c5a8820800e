#include <windows.h>

#include "shell/win32/main_window.h"
#include "shell/win32/resource.h"
#include "shell/win32/shell_state.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    using namespace vemo;
    LoadStringA(instance, IDS_TITLE, shell.windowTitle, LOAD_STRING_SIZE);
    LoadStringA(instance, IDS_WINDOW_CLASS, shell.windowClassName, LOAD_STRING_SIZE);
    registerMainWindowClass(instance);
    if (!createMainWindow(instance, showCommand)) {
        return 0;
    }
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MAIN));

    // Paint messages never stop (every frame invalidates the window), but
    // GetMessage hands them out only when nothing else is queued, so input
    // and the quit message always get through.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        if (!TranslateAcceleratorA(message.hwnd, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
