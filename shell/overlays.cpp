/*
 * Draws velocity arrows and ball trails into the back buffer. Arrows start from the world's
 * current state: centre and tip are each mapped to whole pixels first, and the head is then worked
 * out in pixels. Trails come from the stored history, whose screen points are remapped for the
 * given client size before any step is drawn.
 */
#include "shell/overlays.h"

#include <algorithm>
#include <cmath>

#include "shell/frame_driver.h"
#include "support/float_to_int.h"
#include "support/precision.h"

namespace vemo {
namespace {

// The nearest pixel, halves up.
std::int32_t nearestPixel(double value) {
    return toInt(std::floor(value + 0.5));
}

void drawArrow(BackBuffer& buffer, Point centre, Point tip) {
    const double dx = static_cast<double>(tip.x) - static_cast<double>(centre.x);
    const double dy = static_cast<double>(tip.y) - static_cast<double>(centre.y);
    const double length = std::sqrt(dx * dx + dy * dy);
    // A slow ball can have its tip round to the centre's own pixel; dividing by that zero length
    // would give no direction.
    if (!(length > 0.0)) {
        return;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    // A short arrow shrinks its head in proportion: at length 2, back is 2 and side is 3 * 2 / 4 =
    // 1.5.
    const double back = std::min(ARROW_HEAD_LENGTH, length);
    const double side = ARROW_HEAD_HALF_WIDTH * back / ARROW_HEAD_LENGTH;
    const double baseX = static_cast<double>(tip.x) - ux * back;
    const double baseY = static_cast<double>(tip.y) - uy * back;
    // (-uy, ux) is the direction turned a quarter. From (0, 0) to (10, 0) the base is (6, 0), so
    // the strokes end at (6, 3) and (6, -3).
    const Point left{nearestPixel(baseX - uy * side), nearestPixel(baseY + ux * side)};
    const Point right{nearestPixel(baseX + uy * side), nearestPixel(baseY - ux * side)};
    drawSegment(buffer, centre, tip, ARROW_COLOUR);
    drawSegment(buffer, tip, left, ARROW_COLOUR);
    drawSegment(buffer, tip, right, ARROW_COLOUR);
    setPixel(buffer, tip, ARROW_COLOUR);
}

}  // namespace

Point arrowTip(const Ball& ball, ClientSize client) {
    return screenPoint(client, f64(ball.x) + f64(ball.vx) * ARROW_SECONDS,
                       f64(ball.y) + f64(ball.vy) * ARROW_SECONDS);
}

void drawArrows(BackBuffer& buffer, const World& world, ClientSize client) {
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& ball = *world.balls.at(i);
        if (ball.vx == 0.0f && ball.vy == 0.0f) {
            continue;
        }
        drawArrow(buffer, screenPoint(client, f64(ball.x), f64(ball.y)), arrowTip(ball, client));
    }
}

void drawTrails(BackBuffer& buffer, TrailHistory& trails, ClientSize client) {
    mapTrails(trails, client);
    for (const std::vector<TrailPoint>& path : trails.paths) {
        for (std::size_t k = 1; k < path.size(); ++k) {
            const Point from = path[k - 1].screen;
            const Point to = path[k].screen;
            // Most steps of a trail stay in their pixel or move to a neighbour:
            // nothing to draw, or the one pixel drawSegment would draw.
            const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
            const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
            if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
                if (dx != 0 || dy != 0) {
                    // Only the pixel being left is set; the next step that moves away paints the
                    // one reached. Points (5, 5), (5, 5), (6, 5) paint just (5, 5).
                    setPixel(buffer, from, TRAIL_COLOUR);
                }
            } else {
                drawSegment(buffer, from, to, TRAIL_COLOUR);
            }
        }
    }
}

void drawOverlays(BackBuffer& buffer, const World& world, TrailHistory& trails, Overlays overlays,
                  ClientSize client) {
    if (overlays.trails) {
        drawTrails(buffer, trails, client);
    }
    if (overlays.arrows) {
        drawArrows(buffer, world, client);
    }
}

}  // namespace vemo
