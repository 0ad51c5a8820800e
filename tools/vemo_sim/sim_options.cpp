/*
 * Turns the command line into SimOptions and prints the usage text. Options shared with the other
 * programs come from the RUN_OPTIONS table and are collected in a RunOptions; the rest are parsed
 * here by small helpers that return nothing for a bad value, which parseSimOptions turns into a
 * one-line complaint. Conflicts between options are judged after the whole line is read, so their
 * order does not matter. A run without a list, a replay or a verification finally gets one range
 * built from the frame count and frame time.
 */
#include "tools/vemo_sim/sim_options.h"

#include <algorithm>

#include "shell/run/run_options.h"

namespace vemo::sim {

namespace {

// The defaults of a run without a list: 10 seconds at 25 frames a second.
constexpr std::uint32_t DEFAULT_FRAMES = 250;
constexpr std::uint32_t DEFAULT_FRAME_MS = 40;

std::optional<std::uint32_t> count32(std::string_view text) {
    return wholeNumber(text, 0, MAX_U32);
}

// Zero is refused, so a client area always has at least one pixel.
std::optional<int> side(std::string_view text) {
    const auto value = wholeNumber(text, 1, MAX_CLIENT_SIDE);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// A lone count becomes a range of one: "40" gives first 40, last 40, stride 1. "0:100:40" gives
// first 0, last 100, stride 40, which stands for 0, 40 and 80; the last need not be hit exactly.
std::optional<ElapsedRange> elapsedItem(std::string_view item) {
    const auto colon = item.find(':');
    if (colon == std::string_view::npos) {
        const auto count = count32(item);
        if (!count) {
            return std::nullopt;
        }
        return ElapsedRange{*count, *count, 1};
    }
    // One colon alone is refused: a range has to name its stride.
    const auto second = item.find(':', colon + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = count32(item.substr(0, colon));
    const auto last = count32(item.substr(colon + 1, second - colon - 1));
    const auto stride = count32(item.substr(second + 1));
    // A zero stride would never get from a to b, and a range may not run backwards; a equal to b
    // is allowed.
    if (!first || !last || !stride || *stride == 0 || *first > *last) {
        return std::nullopt;
    }
    return ElapsedRange{*first, *last, *stride};
}

// One bad item refuses the whole list. "0,40:120:40" gives {0, 0, 1} and {40, 120, 40}. The items
// are kept in the order given and not compared with each other, so times may repeat or go back.
std::optional<std::vector<ElapsedRange>> elapsedList(std::string_view text) {
    std::vector<ElapsedRange> ranges;
    while (true) {
        // Without a comma, find returns npos and substr takes all that is left, which makes this
        // the last item. After a trailing comma an empty item is still parsed.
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

// Builds lines such as: vemo-sim: --png takes a file name (got "").
std::string complaint(std::string_view option, std::string_view takes, std::string_view got) {
    std::string line = "vemo-sim: ";
    line.append(option).append(" takes ").append(takes);
    line.append(" (got \"").append(got).append("\")");
    return line;
}

std::string sizeTakes() {
    return "two whole numbers from 1 to " + std::to_string(MAX_CLIENT_SIDE) + ", as WxH";
}

// A run option's default here, where there is no window and no real clock.
std::string defaultOf(const RunOptionRow& row) {
    // Rows are recognised by the RunOptions member they fill, not by name, so renaming an option
    // keeps its default here. A row that matches none gives an empty text, and simUsage then
    // leaves out the Default sentence.
    if (row.number == &RunOptions::seed) {
        return "the wall clock";
    }
    if (row.number == &RunOptions::frames) {
        return std::to_string(DEFAULT_FRAMES);
    }
    if (row.number == &RunOptions::frameMs) {
        return std::to_string(DEFAULT_FRAME_MS);
    }
    return {};
}

}  // namespace

std::string simUsage() {
    std::string text =
        "usage: vemo-sim [--seed N] [--size WxH] [--elapsed LIST | --frames K --frame-ms M]\n"
        "                [--png FILE] [--gif FILE]\n"
        "       vemo-sim --replay RECORD [--png FILE] [--gif FILE]\n"
        "       vemo-sim --verify RECORD\n"
        "\n"
        "Runs the ball world without a window and prints it as JSON Lines: the created\n"
        "world first (call 0), then one line per step call.\n"
        "\n";
    // Each option's words wrapped to 79 columns beside its name.
    auto option = [&](std::string_view name, std::string_view value, std::string_view help) {
        constexpr std::size_t INDENT = 17;
        constexpr std::size_t WIDTH = 79;
        std::string line = "  --" + std::string(name) + " " + std::string(value);
        // Pads to the help column but keeps at least one space after a long name: "  --size WxH"
        // has 12 characters and is padded to 17.
        line.resize(std::max(line.size() + 1, INDENT), ' ');
        std::size_t start = line.size();
        while (!help.empty()) {
            const std::size_t space = help.find(' ');
            const std::string_view word = help.substr(0, space);
            // A word moves to the next line only if the line already holds one, so a word too long
            // for the width is still printed and the loop goes on. At 74 characters a four-letter
            // word still fits, making 79; a five-letter one wraps.
            if (line.size() > start && line.size() + 1 + word.size() > WIDTH) {
                text.append(line).append("\n");
                line.assign(INDENT, ' ');
                start = INDENT;
            }
            if (line.size() > start) {
                line.append(" ");
            }
            line.append(word);
            // The last word has no space after it, so everything left is removed and the loop
            // ends.
            help.remove_prefix(space == std::string_view::npos ? help.size() : space + 1);
        }
        text.append(line).append("\n");
    };
    for (const RunOptionRow& row : RUN_OPTIONS) {
        // The table also serves other programs; only rows that list this one among their takers
        // are shown.
        if ((row.takers & SIM) != 0) {
            const std::string byDefault = defaultOf(row);
            option(row.name, row.value,
                   runOptionHelp(row) + (byDefault.empty() ? "" : " Default: " + byDefault + "."));
        }
    }
    option("size", "WxH",
           "The client area in pixels, each side 1 to " + std::to_string(MAX_CLIENT_SIDE) +
               " (default " + std::to_string(DEFAULT_CLIENT_AREA.width) + "x" +
               std::to_string(DEFAULT_CLIENT_AREA.height) + ").");
    option("elapsed", "LIST",
           "Milliseconds since the start, one call each: comma-separated counts 0 to "
           "4294967295, or a:b:s for a, a+s, ... up to b. Not with --frames or --frame-ms.");
    option("replay", "FILE",
           "Run the frames of a record written by vemo --record: its seed, client areas and "
           "elapsed times; the last picture is the last one the window showed. With --png "
           "and --gif only.");
    option("verify", "FILE",
           "Step the frames of a record and compare the world's hash at each of its "
           "checkpoints; print one line: exact, or where it first differs. Exit 0 when every "
           "checkpoint agrees, 1 when one differs, 2 for a file it refuses. Alone.");
    option("png", "FILE", "Write the picture after the last call.");
    option("gif", "FILE", "Write every call as one frame of an animated GIF.");
    option("help", "", "Print this and exit.");
    return text;
}

// Returns either the options or a refusal text, stopping at the first bad argument. When --size or
// --elapsed is repeated, the last value wins.
Outcome<SimOptions> parseSimOptions(std::span<const std::string_view> args) {
    SimOptions options;
    RunOptions run;
    bool explicitList = false;
    std::string_view runSetBy;     // the first option a replay takes from its record
    std::string_view verifySetBy;  // the first option other than --verify

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--help" || option == "-h") {
            // Does not end the parse, so a bad argument after --help is still refused.
            options.help = true;
            continue;
        }
        // An argument without the two dashes gets an empty name and so cannot pass for an option
        // by its bare word.
        const std::string_view name = option.substr(0, 2) == "--" ? option.substr(2) : "";
        const RunOptionRow* row = findRunOption(name, SIM);
        const bool known = row != nullptr || option == "--size" || option == "--elapsed" ||
                           option == "--png" || option == "--gif" || option == "--replay" ||
                           option == "--verify";
        if (!known) {
            return {std::nullopt, "vemo-sim: unknown argument \"" + std::string(option) +
                                      "\" (see vemo-sim --help)"};
        }
        if (row != nullptr && row->flag != nullptr) {
            (void)setRunOption(run, *row, {});
            continue;
        }
        if (i + 1 == args.size()) {
            return {std::nullopt, "vemo-sim: " + std::string(option) + " needs a value"};
        }
        // Takes the next argument as the value whatever it looks like, even if it begins with
        // dashes.
        const std::string_view value = args[++i];
        // Remembers the first option that describes the run itself, such as --seed or --size. The
        // output files are left out because a replay may have them.
        if (option != "--png" && option != "--gif" && option != "--replay" &&
            option != "--verify" && runSetBy.empty()) {
            runSetBy = option;
        }
        if (option != "--verify" && verifySetBy.empty()) {
            verifySetBy = option;
        }

        if (row != nullptr) {
            // The same values as the desktop programs' options of that name.
            if (!setRunOption(run, *row, value)) {
                return {std::nullopt, complaint(option, runOptionTakes(*row), value)};
            }
        } else if (option == "--size") {
            // "640x480" splits into 640 and 480. With no x the whole text is tried as the width
            // and the height stays empty, so the value is refused.
            const auto x = value.find('x');
            const auto w = side(value.substr(0, x));
            const auto h = x == std::string_view::npos ? std::nullopt : side(value.substr(x + 1));
            if (!w || !h) {
                return {std::nullopt, complaint(option, sizeTakes(), value)};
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
            // Set only by a list that parsed; it keeps the default range below from replacing the
            // list.
            explicitList = true;
        } else if (value.empty()) {
            // An empty path means "not given" both below and in main, so an empty file name has to
            // be refused here or the option would silently vanish.
            return {std::nullopt, complaint(option, "a file name", value)};
        } else if (option == "--png") {
            options.pngPath = value;
        } else if (option == "--gif") {
            options.gifPath = value;
        } else if (option == "--verify") {
            options.verifyPath = value;
        } else {
            options.replayPath = value;
        }
    }

    // Stays empty when no seed was given; simulate then takes the wall clock.
    options.seed = run.seed;
    // Comes before the replay check, so --verify together with --replay is reported as a conflict
    // with --verify.
    if (!options.verifyPath.empty()) {
        if (!verifySetBy.empty()) {
            return {std::nullopt, "vemo-sim: " + std::string(verifySetBy) +
                                      " cannot be combined with --verify: it reads the record "
                                      "and prints one line"};
        }
        return {std::move(options), {}};
    }
    const auto frames = run.frames;
    const auto frameMs = run.frameMs;
    if (!options.replayPath.empty()) {
        if (!runSetBy.empty()) {
            return {std::nullopt, "vemo-sim: " + std::string(runSetBy) +
                                      " cannot be combined with --replay: the record holds the "
                                      "seed, the client areas and the frame times"};
        }
        // Returns before a default list is made: a replay takes its frame times from the record.
        return {std::move(options), {}};
    }
    // Both ways set the call times, so neither is allowed to override the other.
    if (explicitList && (frames || frameMs)) {
        return {std::nullopt, "vemo-sim: --elapsed cannot be combined with --frames or --frame-ms"};
    }
    if (!explicitList) {
        const std::uint64_t n = frames.value_or(DEFAULT_FRAMES);
        const std::uint64_t step = frameMs.value_or(DEFAULT_FRAME_MS);
        // The first frame is at 0, so the last is one step short of the product: 250 frames of 40
        // ms end at 249 * 40 = 9960. The 64-bit arithmetic lets the check see an overflow: 100000
        // frames of 50000 ms would end at 4999950000 and are refused, where 32 bits would wrap.
        const std::uint64_t last = (n - 1) * step;
        if (last > MAX_U32) {
            return {std::nullopt,
                    "vemo-sim: --frames times --frame-ms must stay below 4294967296 ms"};
        }
        options.elapsed = {
            ElapsedRange{0, static_cast<std::uint32_t>(last), static_cast<std::uint32_t>(step)}};
    }
    return {std::move(options), {}};
}

}  // namespace vemo::sim
