/*
 * Builds trace text by appending to the caller's string, sending every float through appendFloat()
 * so that a record stays valid JSON even when a value is not finite.
 */
#include "tools/vemo_sim/trace_json.h"

#include <cmath>

#include "shell/run/float_text.h"

namespace vemo::sim {

void appendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "\"nan\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"inf\"" : "\"-inf\"";
    } else {
        appendShortestText(out, value);
    }
}

void appendWorldLine(std::string& out, std::uint64_t call, std::uint32_t elapsed, float t,
                     const World& world) {
    out += "{\"call\":";
    out += std::to_string(call);
    out += ",\"elapsed\":";
    out += std::to_string(elapsed);
    out += ",\"t\":";
    appendFloat(out, t);
    out += ",\"lastTime\":";
    appendFloat(out, world.clock.lastTime);
    out += ",\"balls\":[";
    // Balls go out in list order, which sorting changes, so an entry's index does not identify a
    // ball across calls.
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& b = *world.balls.at(i);
        out += i == 0 ? "[" : ",[";
        for (const float field : {b.x, b.y, b.vx, b.vy}) {
            appendFloat(out, field);
            out += ',';
        }
        // The radius closes the entry, so it takes no comma after it.
        appendFloat(out, b.radius);
        out += ']';
    }
    out += "]}\n";
}

}  // namespace vemo::sim
