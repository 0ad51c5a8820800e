#pragma once

// What a window draws over its run's balls: the overlays the options start
// it with, and turned on and off later by a key, a menu or a button at any
// frame. They change the picture only: the world, its record and its
// history stay as they were, with or without controls.

#include <optional>

#include "shell/overlays.h"
#include "shell/run/run_input.h"

namespace vemo {

struct WindowRun;
struct RunOptions;

// The overlays --arrows and --trails (the page's arrows and trails) ask for.
Overlays startingOverlays(const RunOptions& options);

// Whether the overlays' keys and menu are the window's: with --controls,
// --arrows or --trails. Started with none of them, a window is the plain
// demonstration, whose keys and menus stay what they always were.
bool overlaysOffered(const RunOptions& options);

// The overlays after `input`, when it is a key or a button that toggles
// one in a window that offers them; none for any other input.
std::optional<Overlays> overlaysAfter(const WindowRun& run, const RunInput& input);

// Draws `overlays` from now on: the platform is told (showOverlays) and
// asked for a paint of the shown frame (repaint). Trails turned off forget
// what they held; turned on in a run without controls, they start at the
// frame shown, the only one such a run still has.
void setOverlays(WindowRun& run, Overlays overlays);

}  // namespace vemo
