#pragma once

#include <cstdint>
#include <optional>

#include "shell/back_buffer.h"
#include "shell/client_size.h"
#include "shell/overlays.h"
#include "shell/trail_history.h"
#include "support/clocks.h"
#include "support/float_to_int.h"
#include "world/world.h"

namespace vemo {

// The largest side of a client area that a run may have: what a record
// holds and vemo-sim draws.
inline constexpr int MAX_CLIENT_SIDE = 16384;

// The client area of the desktop window at its first size (400 by 400
// outside, less the frame, the caption and the menu bar): the page's, and
// vemo-sim's unless told otherwise, so every program starts the same world
// from the same seed.
inline constexpr ClientSize DEFAULT_CLIENT_AREA{384, 341};

// What makes a run reproducible. With none of it set a run is seeded from
// the wall clock and follows the real millisecond clock, frame after frame
// without end. Every program reads it from the one table of run options
// (shell/run/run_options.h).
struct RunOptions {
    std::optional<std::uint32_t> seed;     // the world's seed instead of the wall clock
    std::optional<std::uint32_t> frameMs;  // a fixed frame clock: frame k steps to k * frameMs
    std::optional<std::uint32_t> frames;   // stop stepping after this many frames
    bool controls = false;  // the run in the user's hands: pause, step, scrub, save, open
    // The overlays the window starts with; the keys turn them on and off
    // later. Never part of the run: they change what is drawn, not the world.
    bool arrows = false;
    bool trails = false;
    // The graph below the picture from the start (the G key toggles it):
    // a graph of the run's kept frames, so it comes with the controls.
    bool graph = false;
};

// The finished picture: `width` by `height` pixels at the buffer's origin,
// rows `stride` pixels apart. Empty (no pixels) when there is nothing to show.
struct FrameView {
    const Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Everything the frames keep between them. The shell owns exactly one.
struct FrameDriver {
    World world;
    BackBuffer buffer;
    bool worldStarted = false;
    std::uint32_t startTime = 0;
    std::uint32_t seed = 0;  // what the world was seeded with, for a record of the run
    Clocks clocks;           // real time unless a test or a tool scripts it

    // A fixed seed, a fixed frame clock and a frame limit, when the user
    // asked for them; by default none.
    RunOptions options;
    std::uint64_t framesStepped = 0;  // frames that have called the step
    std::uint32_t lastElapsed = 0;    // what the last of them passed to it

    // What is drawn over the balls: nothing unless a window or a tool turns
    // it on. While trails are on, onPaint feeds every frame it steps to
    // `trails`; a controlled run keeps them from its history instead.
    Overlays overlays;
    TrailHistory trails;
};

// True while frames still step the world: always, unless a frame limit has
// been reached. After that every frame draws the last world again.
bool stillStepping(const FrameDriver& driver);

// Colour of list position `index`: reseeds the world's generator with the
// index and takes one draw.
Pixel positionColour(RandomSource& random, std::uint32_t index);

// The pixel of world point (x, y) in a client area: the client area's
// centre less the point, +x being the window's left and +y its top.
inline Point screenPoint(ClientSize client, double x, double y) {
    const std::int32_t cx = client.width / 2;
    const std::int32_t cy = client.height / 2;
    return {toInt(static_cast<double>(cx) - x), toInt(static_cast<double>(cy) - y)};
}

// One disc of `radius` around (x, y), in `fill`.
void drawDisc(BackBuffer& buffer, std::int32_t x, std::int32_t y, float radius, Pixel fill);

// A world as a run of `seed` in the client area `client` starts it: what
// startWorld creates, for a tool that steps a run without drawing it.
void createWorld(World& world, std::uint32_t seed, ClientSize client);

// The first frame's start: seeds the generator from the wall clock (or the
// fixed seed), sets the box to the client area, creates the buffer and the
// balls, and takes the start time. onPaint calls it; a tool may call it to
// start before any frame.
void startWorld(FrameDriver& driver, ClientSize client);

// Frame `frame`'s elapsed milliseconds on the fixed frame clock of
// `frameMs`: frame k steps to k * frameMs, modulo 2^32 as the clock counts.
inline std::uint32_t frameClockElapsed(std::uint64_t frame, std::uint32_t frameMs) {
    return static_cast<std::uint32_t>(frame * frameMs);
}

// The elapsed milliseconds that the next frame steps to: the real clock
// since the start, or frame k's k * frameMs on the fixed frame clock. Counts
// the frame as one that steps. stepFrame's clock, for a measurement that
// steps the world its own way on the program's frame clock.
std::uint32_t nextFrameElapsed(FrameDriver& driver);

// The step of one frame: advances the world to the next frame's elapsed
// time, from the real clock or the fixed frame clock, unless the frame limit
// has been reached. onPaint calls it once per frame after the world started.
void stepFrame(FrameDriver& driver);

// The balls in list order, each in its position colour, then the two guide
// lines from the centre of the client area to its right and top edges: what
// a frame draws onto the cleared buffer.
void drawBalls(BackBuffer& buffer, World& world, ClientSize client);

// A frame's picture of `world` for a client area: grows the buffer to it if
// needed, clears it and draws the balls. Steps nothing. Returns the picture
// for the shell to present in one copy, or no picture for an empty client
// area.
FrameView drawWorld(BackBuffer& buffer, World& world, ClientSize client);

// The same with the overlays turned on in `overlays` drawn over it (the
// trails from `trails`, their points mapped for `client`): what every
// program draws a frame with.
FrameView drawWorld(BackBuffer& buffer, World& world, ClientSize client, Overlays overlays,
                    TrailHistory& trails);

// One frame: starts the world on the first frame whose client area is not
// empty, steps it (stepFrame), feeds the trails while they are on and draws
// it with the driver's overlays (drawWorld).
FrameView onPaint(FrameDriver& driver, ClientSize client);

// Releases the buffer and destroys the balls; returns the exit code the
// shell ends its event loop with (0).
[[nodiscard]] int onDestroy(FrameDriver& driver);

}  // namespace vemo
