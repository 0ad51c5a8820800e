/*
 * Turns a world's balls into CSV text by sorting pointers to them, so the world's own list keeps
 * its order.
 */
#include "shell/run/balls_csv.h"

#include <algorithm>
#include <vector>

#include "shell/run/numbers_csv.h"

namespace vemo {

void appendBallsHeader(std::string& out) {
    out += "ball,x,y,vx,vy,radius,mass\n";
}

std::string ballsCsv(const World& world) {
    std::vector<const Ball*> balls;
    balls.reserve(world.balls.count());
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        balls.push_back(world.balls.at(i));
    }
    std::sort(balls.begin(), balls.end(),
              [](const Ball* a, const Ball* b) { return a->id < b->id; });
    std::string csv;
    appendBallsHeader(csv);
    for (const Ball* ball : balls) {
        csv += std::to_string(ball->id);
        // These values must stay in the order of the header's columns after the id; nothing else
        // ties a number to its name.
        for (const float value : {ball->x, ball->y, ball->vx, ball->vy, ball->radius, ball->mass}) {
            csv += ',';
            appendShortestFloat(csv, value);
        }
        csv += '\n';
    }
    return csv;
}

}  // namespace vemo
