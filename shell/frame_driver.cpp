#include "shell/frame_driver.h"

#include "support/float_to_int.h"
#include "support/precision.h"
#include "world/hands.h"
#include "world/population.h"
#include "world/step.h"

namespace vemo {

void createWorld(World& world, std::uint32_t seed, ClientSize client) {
    world.random.seed(seed);
    world.box = {client.width, client.height};
    world.hands = {};
    createBalls(world);
}

void startWorld(FrameDriver& driver, ClientSize client) {
    driver.seed = driver.options.seed.value_or(driver.clocks.wallSeconds());
    // The buffer before the balls, as it always was: neither touches the other.
    growBackBuffer(driver.buffer, client.width, client.height);
    createWorld(driver.world, driver.seed, client);
    clearTrails(driver.trails);
    driver.worldStarted = true;
    driver.startTime = driver.clocks.milliseconds();
}

bool stillStepping(const FrameDriver& driver) {
    return !driver.options.frames || driver.framesStepped < *driver.options.frames;
}

// Milliseconds since the start for the next frame: the real clock modulo
// 2^32, right across one wrap, or frame k's k * frameMs on a fixed clock,
// which wraps the same way.
std::uint32_t nextFrameElapsed(FrameDriver& driver) {
    const std::uint32_t elapsed =
        driver.options.frameMs ? frameClockElapsed(driver.framesStepped, *driver.options.frameMs)
                               : driver.clocks.milliseconds() - driver.startTime;
    driver.lastElapsed = elapsed;
    ++driver.framesStepped;
    return elapsed;
}

Pixel positionColour(RandomSource& random, std::uint32_t index) {
    random.seed(index);
    const int d = random.next() % 255;
    return rgb(d, (d + 128) % 256, (d + 64) % 256);
}

void drawDisc(BackBuffer& buffer, std::int32_t x, std::int32_t y, float radius, Pixel fill) {
    const double r = f64(radius);
    const Rect box{toInt(static_cast<double>(x) - r), toInt(static_cast<double>(y) - r),
                   toInt(static_cast<double>(x) + r), toInt(static_cast<double>(y) + r)};
    drawEllipse(buffer, box, fill);
}

void stepFrame(FrameDriver& driver) {
    if (!stillStepping(driver)) {
        return;
    }
    stepWorld(driver.world, static_cast<float>(nextFrameElapsed(driver)));
}

// A held ball is drawn as any other, on a disc this much wider in this
// colour: a thin dark ring around it that says a pointer has it.
constexpr float HELD_RING_WIDTH = 2.0f;
constexpr Pixel HELD_RING_COLOUR = rgb(32, 32, 32);

void drawBalls(BackBuffer& buffer, World& world, ClientSize client) {
    const std::int32_t cx = client.width / 2;
    const std::int32_t cy = client.height / 2;
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& ball = *world.balls.at(i);
        const Pixel colour = positionColour(world.random, i);
        const auto [x, y] = screenPoint(client, f64(ball.x), f64(ball.y));
        if (isHeld(ball)) {
            drawDisc(buffer, x, y, ball.radius + HELD_RING_WIDTH, HELD_RING_COLOUR);
        }
        drawDisc(buffer, x, y, ball.radius, colour);
    }
    // The guide lines lie on top of every ball. Drawn after each ball they
    // would be drawn over by the next and drawn again, so the pixels are
    // those of drawing them once after the last ball; with no ball, no lines.
    if (world.balls.count() != 0) {
        drawLine(buffer, {cx, cy}, {client.width, cy});
        drawLine(buffer, {cx, cy}, {cx, 0});
    }
}

FrameView drawWorld(BackBuffer& buffer, World& world, ClientSize client) {
    if (client.width < 1 || client.height < 1) {
        return {};
    }
    // Grown, never shrunk, so the whole client area always shows the whole
    // frame after the window is made larger; the world's box stays as it was.
    growBackBuffer(buffer, client.width, client.height);
    fillWhite(buffer, client.width, client.height);
    drawBalls(buffer, world, client);
    return {buffer.pixels.data(), client.width, client.height, buffer.width};
}

FrameView drawWorld(BackBuffer& buffer, World& world, ClientSize client, Overlays overlays,
                    TrailHistory& trails) {
    const FrameView view = drawWorld(buffer, world, client);
    if (view.pixels != nullptr && overlays != Overlays{}) {
        drawOverlays(buffer, world, trails, overlays, client);
    }
    return view;
}

FrameView onPaint(FrameDriver& driver, ClientSize client) {
    // A window shown minimised has no client area: nothing to start (the box
    // would be empty) and nothing to draw. The world starts on the first
    // frame that has pixels.
    if (client.width < 1 || client.height < 1) {
        return {};
    }
    if (!driver.worldStarted) {
        startWorld(driver, client);
    }
    // The step never touches the buffer, so clearing it after the step, as
    // part of the drawing, gives the pixels of clearing it first, and every
    // program that draws a world draws it through drawWorld alone.
    const std::uint64_t before = driver.framesStepped;
    stepFrame(driver);
    if (driver.overlays.trails && driver.framesStepped != before) {
        feedTrails(driver.trails, before, driver.lastElapsed, driver.world);
    }
    return drawWorld(driver.buffer, driver.world, client, driver.overlays, driver.trails);
}

int onDestroy(FrameDriver& driver) {
    releaseBackBuffer(driver.buffer);
    destroyBalls(driver.world);
    return 0;
}

}  // namespace vemo
