// Frames through the frame driver into the drawing surface, with worlds and
// window sizes no real run would give: balls anywhere (NaN, infinities, radii
// of any size), client areas from 0 by 0 to thousands of pixels growing and
// shrinking between frames, clocks that jump and wrap, a frame after the
// window's destruction. The surface must never be written outside its
// pixels (AddressSanitizer watches) and every picture must lie within it.
//
// Input: u32 wall-clock seed, u32 first millisecond reading, then up to 24
// operations, each a u8 selector and its fields:
//   0 frame:       u16 width, u16 height (see side()), u32 milliseconds since
//                  the last one
//   1 set a ball:  u8 position, f32 x, f32 y, f32 radius
//   2 add a ball:  f32 x, f32 y, f32 radius
//   3 remove the last ball
//   4 destroy the window (onDestroy); later frames still come

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "shell/frame_driver.h"
#include "tests/fuzz/fuzz_input.h"
#include "world/constants.h"

namespace {

using namespace vemo;

constexpr int MAX_OPERATIONS = 24;
// The buffer only grows, to the widest and tallest client seen; capping its
// area keeps one input to a few milliseconds.
constexpr std::int64_t MAX_BUFFER_PIXELS = std::int64_t{1} << 18;
constexpr std::uint32_t MAX_BALLS = 128;

void fail(const char* what) {
    std::fprintf(stderr, "frame fuzz: %s\n", what);
    std::abort();
}

// 0 to 4095 pixels, the top bits choosing how much of that range, so that
// small windows, where a frame costs little, are as common as large ones.
int side(std::uint16_t bits) {
    return (bits & 0x0fff) >> ((bits >> 12) & 7);
}

ClientSize boundedClient(const BackBuffer& buffer, std::uint16_t width, std::uint16_t height) {
    ClientSize client{side(width), side(height)};
    const std::int64_t wide = std::max(buffer.width, client.width);
    const std::int64_t tall = std::max(buffer.height, client.height);
    if (wide * tall <= MAX_BUFFER_PIXELS) {
        return client;
    }
    // Too large: keep the width and shorten the client to what the cap
    // allows, or stay within the buffer when it alone already reaches it.
    if (wide * buffer.height <= MAX_BUFFER_PIXELS) {
        client.height = static_cast<int>(MAX_BUFFER_PIXELS / wide);
    } else {
        client = {std::min(client.width, buffer.width), std::min(client.height, buffer.height)};
    }
    return client;
}

void checkView(const FrameDriver& driver, ClientSize client, const FrameView& view) {
    if (client.width < 1 || client.height < 1) {
        if (view.pixels != nullptr || view.width != 0 || view.height != 0) {
            fail("an empty client area got a picture");
        }
        return;
    }
    const BackBuffer& buffer = driver.buffer;
    if (static_cast<std::int64_t>(buffer.width) * buffer.height !=
        static_cast<std::int64_t>(buffer.pixels.size())) {
        fail("the buffer's size disagrees with its pixels");
    }
    if (view.pixels != buffer.pixels.data() || view.width != client.width ||
        view.height != client.height || view.stride != buffer.width || view.width > buffer.width ||
        view.height > buffer.height) {
        fail("the picture does not lie within the buffer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    scriptedTime.wallSeconds = in.u32();
    scriptedTime.milliseconds = in.u32();
    FrameDriver driver;
    driver.clocks = scriptedClocks();

    for (int op = 0; op < MAX_OPERATIONS && !in.empty(); ++op) {
        BallList& balls = driver.world.balls;
        switch (in.u8() % 5) {
            case 0: {
                const std::uint16_t width = in.u16();
                const std::uint16_t height = in.u16();
                scriptedTime.milliseconds += in.u32();  // wraps, as the platform clocks do
                const ClientSize client = boundedClient(driver.buffer, width, height);
                checkView(driver, client, onPaint(driver, client));
                break;
            }
            case 1: {
                const std::uint8_t position = in.u8();
                const float x = in.f32(), y = in.f32(), radius = in.f32();
                if (balls.count() != 0) {
                    Ball& ball = *balls.at(position % balls.count());
                    ball.x = x;
                    ball.y = y;
                    ball.radius = radius;
                }
                break;
            }
            case 2: {
                auto ball = std::make_unique<Ball>();
                ball->x = in.f32();
                ball->y = in.f32();
                ball->radius = in.f32();
                ball->mass = MASS_PER_RADIUS * ball->radius;
                if (balls.count() < MAX_BALLS) {
                    balls.append(std::move(ball));
                }
                break;
            }
            case 3:
                if (balls.count() != 0) {
                    balls.removeLast();
                }
                break;
            default:
                if (onDestroy(driver) != 0) {
                    fail("onDestroy did not answer 0");
                }
                break;
        }
    }
    (void)onDestroy(driver);
    return 0;
}
