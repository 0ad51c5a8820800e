#pragma once

#include <windows.h>

namespace vemo {

// The energy graph's strip with --controls: a child window below the picture
// and the graph's legend and numbers (graph_legend.h), GRAPH_STRIP_HEIGHT
// 96-DPI pixels tall, while the run shows the graph. Drawn as the picture
// is, at the 96-DPI width of its client area and enlarged by whole pixels on
// a denser screen, so that every window draws the same pixels
// (drawRunGraph). The primary button pressed on it, and dragged with it
// held, shows the frame under the mouse, as the timeline does.
inline constexpr char GRAPH_CLASS[] = "VEMO_GRAPH";

void registerGraphClass(HINSTANCE instance);

// Draws the strip into `graph` now, from the run brought to the shown frame,
// and the numbers line to match: after each paint of the picture, so that
// the two never show different frames (a running picture always wants
// painting, and the strip's own paint would wait behind it).
void paintGraph(HWND graph);

}  // namespace vemo
