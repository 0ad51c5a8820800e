#pragma once

// The energy graph of a controlled run's frames 0 to the shown one, kept
// from the run's history so that it is the same however the frame was
// reached: stepping on, stepping back, the timeline, a new branch or
// opening a run. What the graph shows is never part of the run.

#include <cstdint>
#include <vector>

#include "shell/back_buffer.h"

namespace vemo {

struct WindowRun;

// The frames after `frame` are given up (a new branch from it): the graph
// may no longer hold them.
void forgetGraphAfter(WindowRun& run, std::uint64_t frame);

// A new run: the graph holds nothing of it yet.
void forgetGraph(WindowRun& run);

// Makes run.graph the graph of frames 0 to run.shown: adds the frames it
// lacks, measured from the history (the shown one from the shown world),
// after cutting back to the frames it holds of this run. A shell that draws
// the graph calls it before each drawing, so that one without a graph (the
// page) carries none of it. Nothing before the first frame.
void showGraphAt(WindowRun& run);

// The strip a window shows below its picture: the graph brought to the
// shown frame (showGraphAt) and drawn `width` pixels wide and
// GRAPH_STRIP_HEIGHT tall into `pixels`, rows `width` apart. Every shell
// paints its strip with this, so that all of them give the same pixels.
void drawRunGraph(WindowRun& run, int width, std::vector<Pixel>& pixels);

// A click or a drag at column `x` of a strip `width` pixels wide: shows the
// frame that column stands for, as the timeline does (showFrame). Returns
// whether it was taken (a controlled run with frames to show).
bool showGraphFrameAt(WindowRun& run, int x, int width);

}  // namespace vemo
