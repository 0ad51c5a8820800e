#pragma once

#include <windows.h>

namespace vemo {

// Registers the main window's class under the loaded class name. A failure
// shows up as a failed window creation.
void registerMainWindowClass(HINSTANCE instance);

// Creates the main window at the screen's top-left corner, 400 by 400 with
// its frame at 96 DPI and enlarged by the monitor's density, shows and
// updates it. False when the window cannot be created.
bool createMainWindow(HINSTANCE instance, int showCommand);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vemo
