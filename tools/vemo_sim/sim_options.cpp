#include "tools/vemo_sim/sim_options.h"

#include <limits>

#include "shell/run_options.h"

namespace vemo::sim {

const char* const USAGE =
    "usage: vemo-sim [--seed N] [--size WxH] [--elapsed LIST | --frames N --frame-ms M]\n"
    "                [--png FILE] [--gif FILE]\n"
    "       vemo-sim --replay RECORD [--png FILE] [--gif FILE]\n"
    "\n"
    "Runs the ball world without a window and prints it as JSON Lines: the created\n"
    "world first (call 0), then one line per step call.\n"
    "\n"
    "  --seed N       generator seed, 0 to 4294967295 (default: the wall clock)\n"
    "  --size WxH     client area in pixels, each 1 to 16384 (default 384x341)\n"
    "  --elapsed LIST milliseconds since the start, one call each: comma-separated\n"
    "                 counts 0 to 4294967295, or a:b:s for a, a+s, ... up to b\n"
    "  --frames N     N calls, 0, M, 2M, ... milliseconds (default 250)\n"
    "  --frame-ms M   milliseconds between those calls, 1 to 1000 (default 40)\n"
    "  --replay FILE  run the frames of a record written by vemo --record: its\n"
    "                 seed, client areas and elapsed times; the last picture is\n"
    "                 the last one the window showed\n"
    "  --png FILE     write the picture after the last call\n"
    "  --gif FILE     write every call as one frame of an animated GIF\n"
    "  --help         print this and exit\n";

namespace {

constexpr int MAX_SIDE = 16384;

std::optional<std::uint32_t> count32(std::string_view text) {
    return wholeNumber(text, 0, std::numeric_limits<std::uint32_t>::max());
}

std::optional<int> side(std::string_view text) {
    const auto value = wholeNumber(text, 1, MAX_SIDE);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::optional<ElapsedRange> elapsedItem(std::string_view item) {
    const auto colon = item.find(':');
    if (colon == std::string_view::npos) {
        const auto count = count32(item);
        if (!count) {
            return std::nullopt;
        }
        return ElapsedRange{*count, *count, 1};
    }
    const auto second = item.find(':', colon + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = count32(item.substr(0, colon));
    const auto last = count32(item.substr(colon + 1, second - colon - 1));
    const auto stride = count32(item.substr(second + 1));
    if (!first || !last || !stride || *stride == 0 || *first > *last) {
        return std::nullopt;
    }
    return ElapsedRange{*first, *last, *stride};
}

std::optional<std::vector<ElapsedRange>> elapsedList(std::string_view text) {
    std::vector<ElapsedRange> ranges;
    while (true) {
        const auto comma = text.find(',');
        const auto range = elapsedItem(text.substr(0, comma));
        if (!range) {
            return std::nullopt;
        }
        ranges.push_back(*range);
        if (comma == std::string_view::npos) {
            return ranges;
        }
        text.remove_prefix(comma + 1);
    }
}

std::string complaint(std::string_view option, std::string_view takes, std::string_view got) {
    std::string line = "vemo-sim: ";
    line.append(option).append(" takes ").append(takes);
    line.append(" (got \"").append(got).append("\")");
    return line;
}

}  // namespace

ParseResult parseSimOptions(std::span<const std::string_view> args) {
    SimOptions options;
    RunOptions run;
    bool explicitList = false;
    std::string_view runSetBy;  // the first option a replay takes from its record

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        const bool known = option == "--seed" || option == "--size" || option == "--elapsed" ||
                           option == "--frames" || option == "--frame-ms" || option == "--png" ||
                           option == "--gif" || option == "--replay";
        if (!known) {
            return {std::nullopt, "vemo-sim: unknown argument \"" + std::string(option) +
                                      "\" (see vemo-sim --help)"};
        }
        if (i + 1 == args.size()) {
            return {std::nullopt, "vemo-sim: " + std::string(option) + " needs a value"};
        }
        const std::string_view value = args[++i];
        if (option != "--png" && option != "--gif" && option != "--replay" && runSetBy.empty()) {
            runSetBy = option;
        }

        const std::string_view name = option.substr(2);
        if (isRunOption(name)) {
            // The same values as the desktop programs' options of that name.
            if (!setRunOption(run, name, value)) {
                return {std::nullopt, complaint(option, runOptionTakes(name), value)};
            }
        } else if (option == "--size") {
            const auto x = value.find('x');
            const auto w = side(value.substr(0, x));
            const auto h = x == std::string_view::npos ? std::nullopt : side(value.substr(x + 1));
            if (!w || !h) {
                return {std::nullopt,
                        complaint(option, "two whole numbers from 1 to 16384, as WxH", value)};
            }
            options.width = *w;
            options.height = *h;
        } else if (option == "--elapsed") {
            auto list = elapsedList(value);
            if (!list) {
                return {std::nullopt,
                        complaint(option,
                                  "a non-empty comma-separated list of counts from 0 to "
                                  "4294967295, or a:b:s with a <= b and s >= 1",
                                  value)};
            }
            options.elapsed = std::move(*list);
            explicitList = true;
        } else if (value.empty()) {
            return {std::nullopt, complaint(option, "a file name", value)};
        } else if (option == "--png") {
            options.pngPath = value;
        } else if (option == "--gif") {
            options.gifPath = value;
        } else {
            options.replayPath = value;
        }
    }

    options.seed = run.seed;
    const auto frames = run.frames;
    const auto frameMs = run.frameMs;
    if (!options.replayPath.empty()) {
        if (!runSetBy.empty()) {
            return {std::nullopt, "vemo-sim: " + std::string(runSetBy) +
                                      " cannot be combined with --replay: the record holds the "
                                      "seed, the client areas and the frame times"};
        }
        return {std::move(options), {}};
    }
    if (explicitList && (frames || frameMs)) {
        return {std::nullopt, "vemo-sim: --elapsed cannot be combined with --frames or --frame-ms"};
    }
    if (!explicitList) {
        // 10 seconds at 25 frames a second unless told otherwise.
        const std::uint64_t n = frames.value_or(250);
        const std::uint64_t step = frameMs.value_or(40);
        const std::uint64_t last = (n - 1) * step;
        if (last > std::numeric_limits<std::uint32_t>::max()) {
            return {std::nullopt,
                    "vemo-sim: --frames times --frame-ms must stay below 4294967296 ms"};
        }
        options.elapsed = {
            ElapsedRange{0, static_cast<std::uint32_t>(last), static_cast<std::uint32_t>(step)}};
    }
    return {std::move(options), {}};
}

}  // namespace vemo::sim
