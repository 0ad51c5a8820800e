#pragma once

#include <vector>

#include "shell/back_buffer.h"
#include "shell/frame_driver.h"

namespace vemo {

// Every frame is drawn at the window's unscaled size, its client area in
// 96-DPI pixels, so a run is the same at every screen density; a screen
// with more pixels to the inch shows the picture enlarged by whole pixels.

// The picture's pixel shown at screen pixel `destination` when `sourceSize`
// pixels are shown across `destinationSize`: the one under the screen
// pixel's centre. At twice the size each pixel covers two screen pixels; at
// one and a half times some cover two and the rest one, none is blended.
// This is also how Qt draws an image at a fractional scale without smoothing.
int nearestSource(int destination, int destinationSize, int sourceSize);

// Where screen pixel `destination` lies in the picture, for a pointer over
// the enlarged picture: in the picture's pixels, their centres at whole
// numbers, as a pointer over an unscaled picture names them. Rounded to
// nearest (halves up) it is nearestSource's pixel, the one shown there;
// from one screen pixel to the next it moves by sourceSize /
// destinationSize, so a pointer's motion keeps the screen's finer steps.
// At the same size, `destination` itself. Any `destination`, outside the
// picture too (a pointer held beyond the window's edge).
double sourcePosition(int destination, int destinationSize, int sourceSize);

// Where an enlarged picture is kept between frames, so that a frame
// allocates nothing once the window's size has settled.
struct ScaledPicture {
    std::vector<Pixel> pixels;  // rows of the screen width, from the top
    std::vector<int> columns;   // the picture's column shown in each screen column
};

// The picture enlarged to width by height screen pixels by nearestSource,
// into `out`. Empty when the picture or the size is.
FrameView scalePicture(const FrameView& picture, int width, int height, ScaledPicture& out);

// The screen density the unscaled sizes are measured at.
inline constexpr int UNSCALED_DPI = 96;

// A length of `unscaled` 96-DPI pixels on a screen of `dpi`, rounded to
// the nearest screen pixel.
int scaledLength(int unscaled, int dpi);

// The 96-DPI length of `screen` screen pixels at `dpi`, rounded to nearest,
// and at least 1 where there is any screen pixel: a sliver of a window is
// never a picture of nothing. The inverse of scaledLength at any dpi of at
// least 96.
int unscaledLength(int screen, int dpi);

}  // namespace vemo
