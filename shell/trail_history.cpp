/*
 * Keeps a sliding stretch of consecutive frames and each ball's positions in them. feedTrails adds
 * a frame at the newer end and drops old ones, forgetTrailsAfter cuts the newer end, and mapTrails
 * fills in screen points afterwards. elapsed[k] belongs to frame firstFrame + k, and each path is
 * in frame order, so both must be cut together.
 */
#include "shell/trail_history.h"

#include <algorithm>

#include "shell/frame_driver.h"
#include "support/precision.h"

namespace vemo {
namespace {

// Gives up every frame up to the newest one out of reach of the last.
void dropOutOfReach(TrailHistory& trails) {
    if (trails.elapsed.empty()) {
        return;
    }
    std::uint64_t span = 0;
    // With frames 10 to 14 held and the span first passing TRAIL_MS at the step from 11 to 12,
    // keep stops at 2: 12 becomes firstFrame and 11 leaves only its time, in before.
    std::size_t keep = trails.elapsed.size() - 1;  // frames before this one are at stake
    while (keep > 0) {
        span += stepMs(trails.elapsed[keep - 1], trails.elapsed[keep]);
        if (span > TRAIL_MS) {
            break;
        }
        --keep;
    }
    if (keep == 0) {
        return;
    }
    trails.before = trails.elapsed[keep - 1];
    trails.elapsed.erase(trails.elapsed.begin(),
                         trails.elapsed.begin() + static_cast<std::ptrdiff_t>(keep));
    trails.firstFrame += keep;
    for (std::vector<TrailPoint>& path : trails.paths) {
        // A ball may lack points for some frames, so the cut goes by frame number, not by count.
        const auto kept = std::find_if(path.begin(), path.end(), [&](const TrailPoint& point) {
            return point.frame >= trails.firstFrame;
        });
        path.erase(path.begin(), kept);
    }
}

}  // namespace

void clearTrails(TrailHistory& trails, std::uint64_t from, std::optional<std::uint32_t> before) {
    trails.firstFrame = from;
    trails.elapsed.clear();
    trails.before = from == 0 ? std::nullopt : before;
    trails.mappedNext = from;
    for (std::vector<TrailPoint>& path : trails.paths) {
        path.clear();
    }
}

bool holdsTrails(const TrailHistory& trails) {
    return !trails.elapsed.empty();
}

// Needs a held frame: with none and firstFrame 0 the subtraction would wrap.
std::uint64_t lastTrailFrame(const TrailHistory& trails) {
    return trails.firstFrame + trails.elapsed.size() - 1;
}

void feedTrails(TrailHistory& trails, std::uint64_t frame, std::uint32_t elapsed,
                const World& world) {
    const std::uint64_t next = trails.firstFrame + trails.elapsed.size();
    // A repeated or skipped frame would break elapsed's numbering, so the history starts again at
    // it.
    if (frame != next) {
        clearTrails(trails, frame);
    }
    trails.elapsed.push_back(elapsed);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& ball = *world.balls.at(i);
        if (ball.id >= trails.paths.size()) {
            trails.paths.resize(ball.id + 1);
        }
        trails.paths[ball.id].push_back({frame, ball.x, ball.y, {}});
    }
    dropOutOfReach(trails);
}

void forgetTrailsAfter(TrailHistory& trails, std::uint64_t frame) {
    if (!holdsTrails(trails) || frame >= lastTrailFrame(trails)) {
        return;
    }
    if (frame < trails.firstFrame) {
        clearTrails(trails, frame + 1);
        return;
    }
    trails.elapsed.resize(frame - trails.firstFrame + 1);
    // Frames fed again after the cut need mapping; a higher mark would make mapTrails pass over
    // them.
    trails.mappedNext = std::min(trails.mappedNext, frame + 1);
    for (std::vector<TrailPoint>& path : trails.paths) {
        while (!path.empty() && path.back().frame > frame) {
            path.pop_back();
        }
    }
    // What was in reach of a later frame is in reach of this one: its
    // steps to it are fewer.
}

void mapTrails(TrailHistory& trails, ClientSize client) {
    if (client != trails.mappedFor) {
        trails.mappedFor = client;
        trails.mappedNext = 0;
    }
    for (std::vector<TrailPoint>& path : trails.paths) {
        // Walking back from the newest point stops at the first one already mapped, so a paint at
        // an unchanged size maps only new points.
        for (auto point = path.rbegin(); point != path.rend() && point->frame >= trails.mappedNext;
             ++point) {
            point->screen = screenPoint(client, f64(point->x), f64(point->y));
        }
    }
    trails.mappedNext = trails.firstFrame + trails.elapsed.size();
}

bool trailsComplete(const TrailHistory& trails) {
    if (!holdsTrails(trails)) {
        return false;
    }
    if (trails.firstFrame == 0) {
        return true;
    }
    if (!trails.before) {
        return false;
    }
    std::uint64_t span = stepMs(*trails.before, trails.elapsed.front());
    for (std::size_t k = 1; k < trails.elapsed.size(); ++k) {
        span += stepMs(trails.elapsed[k - 1], trails.elapsed[k]);
    }
    // Strictly more, as in dropOutOfReach: at exactly TRAIL_MS the frame before could still be in
    // reach.
    return span > TRAIL_MS;
}

}  // namespace vemo
