#pragma once

#include <windows.h>

namespace vemo {

// What stands above the graph's strip while it is shown, a line each of
// GRAPH_TEXT_HEIGHT 96-DPI pixels: the legend, each series' name (from
// GRAPH_LEGEND) after a square of its colour, drawn with GDI in the
// controls' font, its window text the names alone; and the shown frame's
// numbers (numbersText) in a static, since the status line that also
// writes them wraps them out of sight.
inline constexpr char GRAPH_LEGEND_CLASS[] = "VEMO_GRAPH_LEGEND";
inline constexpr int GRAPH_TEXT_HEIGHT = 18;

void registerGraphLegendClass(HINSTANCE instance);

// The legend's window text: the names in GRAPH_LEGEND's order, two spaces
// apart.
const char* graphLegendText();

// The numbers line brought to the shown frame, set only when it changed:
// after each drawing of the strip, so that it and the cursor agree.
void showGraphNumbers();

}  // namespace vemo
