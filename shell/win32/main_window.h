#pragma once

#include <windows.h>

namespace vemo {

// Registers the main window's class under the loaded class name. A failure
// shows up as a failed window creation.
void registerMainWindowClass(HINSTANCE instance);

// Registers the class of a child window of the main window that the shell
// draws itself (the picture, the graph's strip and legend): an arrow for the mouse
// and no background, every paint covering the whole window.
void registerChildClass(HINSTANCE instance, const char* name, WNDPROC procedure);

// Such a window's WM_PAINT: `draw` covers the whole of it between
// BeginPaint and EndPaint.
void paintChild(HWND window, void (*draw)(HWND window, HDC surface));

// Creates the main window at the screen's top-left corner, 400 by 400 with
// its frame at 96 DPI and enlarged by the monitor's density, shows and
// updates it. False when the window cannot be created.
bool createMainWindow(HINSTANCE instance, int showCommand);

// One paint of the run into `window`: the main window, or with --controls
// the picture. The window's surface comes from GetDC rather than
// BeginPaint, and on the real clock nothing validates the window while the
// run wants frames: the update region never empties, so the next paint
// message follows as soon as the queue is otherwise empty, in the message
// loop and in every modal loop (menus, the About box, moving, the file
// dialogs). On a fixed frame clock the paint validates the window and the
// pace timer brings the next one, its message reaching the window from
// those loops too. Once the run wants no frames (a frame limit, paused)
// nothing brings another, only the system's own repaints (a resize, an
// uncovering) and the controls.
void paintWindow(HWND window);

// The pace timer of a window that paintWindow paints: the next paint if it
// is due, else a wait for the rest.
void onPaceTimer(HWND window);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vemo
