#pragma once

#include <windows.h>

#include "shell/overlays.h"

namespace vemo {

// The run's items in the main window's menus, added as the window starts
// to the File and Help menus of the resources: with --controls the clip's
// items and Save numbers at the top of File; a View menu before Help with
// the overlays, checked while drawn, when they are offered (--controls,
// --arrows or --trails, as their keys are), and the graph with --controls.
// Started with none of these options, the window keeps the menus it always
// had. The keys written after a tab are the run's, read by the key reader
// rather than accelerators.
void addRunMenus(HWND main);

// A menu item of the run's chosen (WM_COMMAND from a menu): what its key or
// button does. True when `id` is one of them.
bool takeRunMenuCommand(WORD id);

// The View menu's check marks follow the overlays drawn (the platform's
// showOverlays) and the graph shown (with showGraph).
void checkOverlayItems(Overlays shown);
void checkGraphItem(bool shown);

}  // namespace vemo
