#pragma once

// What may be drawn over the balls: each ball's velocity as an arrow and
// the recent path of its centre as a trail. Off unless a window or a tool
// turns them on; drawn by our own code into the back buffer, so every
// program gives the same pixels.

#include "shell/back_buffer.h"
#include "shell/client_size.h"
#include "shell/trail_history.h"
#include "world/world.h"

namespace vemo {

// Which overlays a frame draws; none by default.
struct Overlays {
    bool arrows = false;
    bool trails = false;
    friend bool operator==(const Overlays&, const Overlays&) = default;
};

// An arrow shows where the ball's velocity would take its centre in this
// many simulation seconds.
inline constexpr double ARROW_SECONDS = 0.1;
// The head: its two strokes end this far back along the arrow, in pixels,
// and this far to either side of it (both shrunk with an arrow shorter than
// the head).
inline constexpr double ARROW_HEAD_LENGTH = 4.0;
inline constexpr double ARROW_HEAD_HALF_WIDTH = 3.0;
inline constexpr Pixel ARROW_COLOUR = rgb(224, 0, 0);
inline constexpr Pixel TRAIL_COLOUR = rgb(0, 96, 224);

// Where a ball's velocity arrow ends on the screen: the point its velocity
// reaches in ARROW_SECONDS, through the discs' mapping for `client`.
Point arrowTip(const Ball& ball, ClientSize client);

// Every moving ball's arrow from its centre, with its head; none for a ball
// whose arrow would end where it starts.
void drawArrows(BackBuffer& buffer, const World& world, ClientSize client);

// Every ball's path over the held frames, oldest to newest; maps the
// points for `client` first (mapTrails).
void drawTrails(BackBuffer& buffer, TrailHistory& trails, ClientSize client);

// The overlays turned on in `overlays`, trails under arrows, over whatever
// the buffer holds.
void drawOverlays(BackBuffer& buffer, const World& world, TrailHistory& trails, Overlays overlays,
                  ClientSize client);

}  // namespace vemo
