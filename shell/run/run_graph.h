#pragma once

// The energy graph of a controlled run's frames 0 to the last one kept
// (what the timeline spans), with a cursor at the shown one, kept from the
// run's history so that it is the same however the frame was reached:
// stepping on, stepping back, the timeline, a new branch or opening a run.
// Stepping back moves the cursor alone; only a new branch drops the frames
// after it. What the graph shows is never part of the run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/back_buffer.h"

namespace vemo {

struct WindowRun;

// The frames after `frame` are given up (a new branch from it): the graph
// may no longer hold them.
void forgetGraphAfter(WindowRun& run, std::uint64_t frame);

// A new run: the graph holds nothing of it yet.
void forgetGraph(WindowRun& run);

// Makes run.graph the graph of frames 0 to the history's last: adds the
// frames it lacks, measured from the history in the run's scratch world
// (the shown one from the shown world), after cutting back to the frames it
// holds of this run. Nothing is measured twice, and nothing allocated once
// the graph has begun. A shell that draws the graph calls it before each
// drawing, so that one without a graph carries none of it. Nothing before
// the first frame.
void showGraphAt(WindowRun& run);

// The graph column of the shown frame, once the graph holds it.
std::optional<std::size_t> graphCursorColumn(const WindowRun& run);
// The pixel of the cursor in a strip `width` wide (stripPixelOfColumn).
std::optional<int> graphCursorPixel(const WindowRun& run, int width);

// The strip a window shows below its picture: the graph brought up to date
// (showGraphAt), with its cursor at the shown frame, drawn `width` pixels
// wide and GRAPH_STRIP_HEIGHT tall into `pixels`, rows `width` apart
// (drawGraphAt). Every shell paints its strip with this, so that all of
// them give the same pixels.
void drawRunGraph(WindowRun& run, int width, std::vector<Pixel>& pixels);

// A click or a drag at column `x` of a strip `width` pixels wide: shows the
// first frame that column draws (stripColumnOfPixel), or at the cursor's
// own column the frame shown still, as a timeline input of that frame
// (takeInput): the repaint and the state follow as for the timeline's.
// So the cursor of the frame it shows is at `x` again, or for an `x` past
// the columns drawn at the last one. Returns whether it was taken (a
// controlled run with frames to show).
bool showGraphFrameAt(WindowRun& run, int x, int width);

}  // namespace vemo
