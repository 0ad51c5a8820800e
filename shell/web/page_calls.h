#pragma once

#include <cstdint>

// What the web shell asks of its page (page.js), each a one-line hand-over
// to the page object the module was created with. The page owns the DOM;
// the shell owns the frames and every word on the page.
extern "C" {

// A word the user sees, under the key the page's elements name it by.
void pageSetText(const char* key, const char* text);

// A rectangle under `key`: the client area in pixels, the About box and its
// controls in dialog units.
void pageSetBox(const char* key, int x, int y, int width, int height);

// Shows `width` by `height` pixels, R, G, B, A in memory, in the canvas: one
// copy from the module's memory.
void pagePresent(const std::uint32_t* rgba, int width, int height);

// One frame is done: its own work in milliseconds, the frames painted and
// the frames that stepped the world so far.
void pageFrameDone(double workMs, double framesPainted, double framesStepped);

// The frames have stopped and the world is released: `ballsLeft` is what
// the world still holds (none).
void pageStopped(int ballsLeft);

// A one-line notice for the page and its console.
void pageNotice(const char* line);

// With controls: shows the controls and the status line; `linkable` when
// the run is on the fixed frame clock, which a link can say.
void pageShowControls(int linkable);

// With controls: adds the next speed, slowest first, to the speed choice.
void pageAddSpeed(const char* name);

// With controls: the status line, the shown frame and the frames kept (the
// timeline), whether the run is paused, the speed's index, and the clip
// mark's frame on the timeline (below 0: none).
void pageControlState(const char* status, double shown, double frames, int paused, int speed,
                      double mark);

// With controls: asks the user for a record to open (the file chooser),
// which the page hands to vemo_open_run.
void pageChooseFile();

// With controls: offers `size` bytes as a download named `name`.
void pageDownload(const char* name, const char* bytes, int size);

// With controls: calls vemo_continue_open once the page has handled what is
// waiting (input, paints).
void pageOpeningContinues();

// With controls: the energy graph's strip shown below the picture, or not;
// then its pixels, as pagePresent's, while shown.
void pageShowGraph(int shown);
void pagePresentGraph(const std::uint32_t* rgba, int width, int height);

// A line of the graph's legend under `key`: its words, and the colour it
// is drawn in (0xRRGGBB).
void pageLegend(const char* text, std::uint32_t colour);

// With controls: calls vemo_continue_clip once the page has handled what is
// waiting, as pageOpeningContinues does for an opening.
void pageClipContinues();

// With controls: an Open run's progress, 0 to 1, with its Cancel button in
// the status line's place; below 0, the status line again.
void pageShowOpening(double done);
}
