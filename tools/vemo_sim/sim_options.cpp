/*
 * Turns the command line into SimOptions or into a one-line refusal, and answers later questions
 * about the calls and the clip those options describe. parseSimOptions() looks each argument up in
 * this tool's own rows and then in the shared run options, lets the row's setter store the value,
 * and notes the first option of certain kinds. combined() then uses those notes to refuse options
 * that cannot go together and fills in the default frame times. The usage text is built from the
 * same rows, so its option list follows the parser. callCount(), elapsedOfCall() and clipStretch()
 * work on the finished result.
 */
#include "tools/vemo_sim/sim_options.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "shell/run/clip_clock.h"
#include "shell/run/run_options.h"

namespace vemo::sim {

namespace {

// The defaults of a run without a list: 10 seconds at 25 frames a second.
constexpr std::uint32_t DEFAULT_FRAMES = 250;
constexpr std::uint32_t DEFAULT_FRAME_MS = 40;

std::optional<std::uint32_t> count32(std::string_view text) {
    return wholeNumber(text, 0, MAX_U32);
}

// Zero is refused, and the upper bound MAX_CLIENT_SIDE is applied before the value is narrowed to
// int.
std::optional<int> side(std::string_view text) {
    const auto value = wholeNumber(text, 1, MAX_CLIENT_SIDE);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// Reads one list item: a lone count, or first:last:stride. "0:100:40" stands for calls at 0, 40
// and 80; the end is kept as 100 even though no call falls on it.
std::optional<ElapsedRange> elapsedItem(std::string_view item) {
    const auto colon = item.find(':');
    if (colon == std::string_view::npos) {
        const auto count = count32(item);
        if (!count) {
            return std::nullopt;
        }
        // A single count is a range of one call; the stride of 1 keeps the division in callCount()
        // valid.
        return ElapsedRange{*count, *count, 1};
    }
    // One colon alone is refused: the stride has to be written out.
    const auto second = item.find(':', colon + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = count32(item.substr(0, colon));
    const auto last = count32(item.substr(colon + 1, second - colon - 1));
    const auto stride = count32(item.substr(second + 1));
    // callCount() and elapsedOfCall() divide by the stride and subtract first from last, so a zero
    // stride or a reversed range must not get past this point.
    if (!first || !last || !stride || *stride == 0 || *first > *last) {
        return std::nullopt;
    }
    return ElapsedRange{*first, *last, *stride};
}

// Cuts the text at each comma, and one bad item refuses the whole list. "0:80:40,200" gives two
// ranges, for calls at 0, 40, 80 and 200. The list is returned only after a push_back, so it holds
// at least one range, which combined() uses to tell whether --elapsed was given.
std::optional<std::vector<ElapsedRange>> elapsedList(std::string_view text) {
    std::vector<ElapsedRange> ranges;
    while (true) {
        const auto comma = text.find(',');
        // Without a comma, substr() takes npos as its length and yields the rest of the text, the
        // last item.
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

// Builds the refusal of a bad value, for example: vemo-sim: --png takes a file name (got "").
std::string complaint(std::string_view option, std::string_view takes, std::string_view got) {
    std::string line = "vemo-sim: ";
    line.append(option).append(" takes ").append(takes);
    line.append(" (got \"").append(got).append("\")");
    return line;
}

// A run option's default here, where there is no window and no real clock.
std::string defaultOf(const RunOptionRow& row) {
    // Rows are recognised by the member they set, not by their name, so renaming an option leaves
    // its default text in place. An empty result makes simUsage() leave out the "Default:"
    // sentence.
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

// What an option of vemo-sim's own gives, for the options that cannot go
// together: a replay's record holds the world, --verify goes alone.
enum class SimPart { WORLD, PICTURE, OVERLAY, NUMBERS, CLIP, REPLAY, VERIFY, HELP };

// One of vemo-sim's own options, beside the run options it shares with the
// desktop programs (RUN_OPTIONS): the parser, its refusals and the usage
// read these rows alone.
struct SimOptionRow {
    std::string_view name;   // after "--"
    std::string_view value;  // the value's word in the usage; empty: takes none
    // Decides which of ParsedArgs' notes the option leaves, and so which combinations are refused.
    SimPart part;
    std::string takes;  // what the value must be, for a refusal
    std::string help;   // the usage's words for it
    // Sets the option from its value; false refuses the value.
    bool (*set)(SimOptions& options, std::string_view value);
};

// "800x600" gives a width of 800 and a height of 600. Without an "x" the height is missing and the
// value is refused. Both sides are read before either is stored, so a refused value changes
// nothing. A repeated --size replaces the earlier one.
bool setSize(SimOptions& options, std::string_view value) {
    const auto x = value.find('x');
    const auto w = side(value.substr(0, x));
    const auto h = x == std::string_view::npos ? std::nullopt : side(value.substr(x + 1));
    if (!w || !h) {
        return false;
    }
    options.width = *w;
    options.height = *h;
    return true;
}

// A second --elapsed replaces the first list; the two are not joined.
bool setElapsed(SimOptions& options, std::string_view value) {
    auto list = elapsedList(value);
    if (!list) {
        return false;
    }
    options.elapsed = std::move(*list);
    return true;
}

// The member is a template argument, so each use is a plain function that fits the row's `set`
// pointer. An empty name is refused because an empty path means "not given" in combined(). A
// repeated option replaces the earlier name, unless the row uses setFileOnce.
template <std::string SimOptions::*path>
bool setFile(SimOptions& options, std::string_view value) {
    if (value.empty()) {
        return false;
    }
    options.*path = value;
    return true;
}

// A file that two of the option would leave in doubt: which one gets the run.
template <std::string SimOptions::*path>
bool setFileOnce(SimOptions& options, std::string_view value) {
    // A path already set refuses the second one, even when both are the same.
    return (options.*path).empty() && setFile<path>(options, value);
}

// A number that two of the option would leave in doubt.
template <std::optional<std::uint32_t> SimOptions::*number, std::uint32_t LOW, std::uint32_t HIGH>
bool setNumberOnce(SimOptions& options, std::string_view value) {
    const auto read = wholeNumber(value, LOW, HIGH);
    // The test is whether a number is present, not what it is, so an earlier 0 also counts as
    // given.
    if (!read || options.*number) {
        return false;
    }
    options.*number = read;
    return true;
}

// An overlay's flag; false when it was given already.
template <bool Overlays::*flag>
bool setOverlay(SimOptions& options, std::string_view) {
    if (options.overlays.*flag) {
        return false;
    }
    options.overlays.*flag = true;
    return true;
}

// Not an instance of setOverlay because its flag sits in SimOptions itself and not in Overlays.
bool setGraph(SimOptions& options, std::string_view) {
    if (options.graph) {
        return false;
    }
    options.graph = true;
    return true;
}

// Accepts repetition, unlike the overlay flags.
bool setHelp(SimOptions& options, std::string_view) {
    options.help = true;
    return true;
}

// In the usage's order, after the run options.
const std::vector<SimOptionRow>& simOptionRows() {
    // Hides the function side() within this body. It has to be declared before the rows, whose
    // texts are put together from it.
    static const std::string side = std::to_string(MAX_CLIENT_SIDE);
    // Built once and kept for the life of the program, so the row pointers handed out by
    // findSimOption() and flagGivenValue() stay valid. A new row reaches the parser and the
    // usage's option list with no other change, but the synopsis in simUsage() is written by hand.
    static const std::vector<SimOptionRow> rows = {
        {"size", "WxH", SimPart::WORLD, "two whole numbers from 1 to " + side + ", as WxH",
         "The client area in pixels, each side 1 to " + side + " (default " +
             std::to_string(DEFAULT_CLIENT_AREA.width) + "x" +
             std::to_string(DEFAULT_CLIENT_AREA.height) + ").",
         setSize},
        {"elapsed", "LIST", SimPart::WORLD,
         "a non-empty comma-separated list of counts from 0 to 4294967295, or a:b:s with a <= b "
         "and s >= 1",
         "Milliseconds since the start, one call each: comma-separated counts 0 to 4294967295, "
         "or a:b:s for a, a+s, ... up to b. Not with --frames or --frame-ms.",
         setElapsed},
        {"replay", "FILE", SimPart::REPLAY, "a file name",
         "Run the frames of a record written by vemo --record: its seed, client areas and "
         "elapsed times; the last picture is the last one the window showed. With --png, "
         "--gif and --csv only, and a clip's --from, --to and --clip-ms.",
         setFile<&SimOptions::replayPath>},
        {"verify", "FILE", SimPart::VERIFY, "a file name",
         "Step the frames of a record and compare the world's hash at each of its checkpoints; "
         "print one line: exact, or where it first differs. Exit 0 when every checkpoint "
         "agrees, 1 when one differs, 2 for a file it refuses. Alone.",
         setFile<&SimOptions::verifyPath>},
        {"png", "FILE", SimPart::PICTURE, "a file name", "Write the picture after the last call.",
         setFile<&SimOptions::pngPath>},
        {"gif", "FILE", SimPart::PICTURE, "a file name",
         "Write every call as one frame of an animated GIF; a clip with --from, --to or "
         "--clip-ms.",
         setFile<&SimOptions::gifPath>},
        {"arrows", "", SimPart::OVERLAY, "no value",
         "Draw each moving ball's velocity over the pictures of --png and --gif, as an arrow "
         "to where it would take the ball in 0.1 simulation seconds.",
         setOverlay<&Overlays::arrows>},
        {"trails", "", SimPart::OVERLAY, "no value",
         "Draw the path of each ball's centre over the last 1000 ms of the run's time over the "
         "pictures of --png and --gif.",
         setOverlay<&Overlays::trails>},
        {"graph", "", SimPart::OVERLAY, "no value",
         "Put the graph strip a window shows with G under each picture of --png and --gif: "
         "the kinetic and potential energy, their sum and the momentum of the frames run so "
         "far, the cursor at the picture's frame; a clip's too.",
         setGraph},
        {"from", "F", SimPart::CLIP, "a frame number from 0 to 4294967295, given once",
         "With --gif, write a clip from frame F (counted from 0; default 0) to --to's, one "
         "picture every --clip-ms of the run's time, each the frame shown then: the GIF plays "
         "at the run's speed, and each picture holds only what changed.",
         setNumberOnce<&SimOptions::clipFrom, 0, MAX_U32>},
        {"to", "G", SimPart::CLIP, "a frame number from 0 to 4294967295, given once",
         "The clip's last frame, its last picture (default: the run's last frame).",
         setNumberOnce<&SimOptions::clipTo, 0, MAX_U32>},
        {"clip-ms", "N", SimPart::CLIP,
         "a whole number from " + std::to_string(MIN_CLIP_MS) + " to " +
             std::to_string(MAX_CLIP_MS) + ", given once",
         "The clip's clock: one picture every N ms of the run, " + std::to_string(MIN_CLIP_MS) +
             " to " + std::to_string(MAX_CLIP_MS) + " (default " + std::to_string(CLIP_MS) +
             "). With --gif; a clip of the whole run without --from and --to.",
         setNumberOnce<&SimOptions::clipMs, MIN_CLIP_MS, MAX_CLIP_MS>},
        {"csv", "FILE", SimPart::NUMBERS, "one file name, given once",
         "Write the measures of the world after every call as CSV, one row a call, instead of "
         "the JSON Lines: frame,ms,kinetic,potential,energy,momentum_x,momentum_y. With "
         "--replay too.",
         setFileOnce<&SimOptions::csvPath>},
        {"balls-csv", "FILE", SimPart::NUMBERS, "one file name, given once",
         "Write the balls after the last call as CSV, a row a ball in the order of their "
         "identities (the trails'), instead of the JSON Lines: ball,x,y,vx,vy,radius,mass, each "
         "the world's float in its shortest decimal. With --replay too, and with --csv.",
         setFileOnce<&SimOptions::ballsPath>},
        {"help", "", SimPart::HELP, "no value", "Print this and exit.", setHelp},
    };
    return rows;
}

// The flag row that an argument "--NAME=VALUE" gives a value to, or none.
const SimOptionRow* flagGivenValue(std::string_view arg) {
    // Asked only once the argument has matched no option as a whole. "--arrows=yes" finds the
    // "arrows" row, and the caller can then say that it takes no value. For an option that does
    // take one, such as "--png=a", the result is null and the argument is reported as unknown.
    const auto equals = arg.find('=');
    if (arg.substr(0, 2) != "--" || equals == std::string_view::npos) {
        return nullptr;
    }
    for (const SimOptionRow& row : simOptionRows()) {
        if (row.value.empty() && row.name == arg.substr(2, equals - 2)) {
            return &row;
        }
    }
    return nullptr;
}

// The row an argument names, "-h" being --help's short form.
const SimOptionRow* findSimOption(std::string_view arg) {
    // An argument that does not start with "--" becomes an empty name, which matches none of the
    // rows.
    const std::string_view name = arg == "-h"                ? std::string_view("help")
                                  : arg.substr(0, 2) == "--" ? arg.substr(2)
                                                             : std::string_view();
    for (const SimOptionRow& row : simOptionRows()) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// The option's words wrapped to 79 columns beside its name.
void appendOption(std::string& text, std::string_view name, std::string_view value,
                  std::string_view help) {
    constexpr std::size_t INDENT = 17;
    constexpr std::size_t WIDTH = 79;
    std::string line = "  --" + std::string(name) + " " + std::string(value);
    // Short names are padded so that the help starts at column 17, and longer ones get a single
    // space: "  --size WxH" is 12 characters and grows to 17, while "  --balls-csv FILE" is 18 and
    // grows to 19.
    line.resize(std::max(line.size() + 1, INDENT), ' ');
    // The length at which the current line holds no help words yet; it tells the first word of a
    // line, which gets no space before it.
    std::size_t start = line.size();
    while (!help.empty()) {
        const std::size_t space = help.find(' ');
        const std::string_view word = help.substr(0, space);
        // Wraps only when the line already holds a word, so a word too long for the width still
        // goes out on a line of its own instead of wrapping for ever.
        if (line.size() > start && line.size() + 1 + word.size() > WIDTH) {
            text.append(line).append("\n");
            line.assign(INDENT, ' ');
            start = INDENT;
        }
        if (line.size() > start) {
            line.append(" ");
        }
        line.append(word);
        // Drops the word and the one space after it; after the last word nothing is left and the
        // loop ends.
        help.remove_prefix(space == std::string_view::npos ? help.size() : space + 1);
    }
    text.append(line).append("\n");
}

// What the options given come to, once every argument is read: the
// combinations refused, the frames of a run without a list.
struct ParsedArgs {
    SimOptions options;
    RunOptions run;
    // These views point into the arguments, so the arguments must outlive this struct. Each keeps
    // the option as it was typed, for the refusal to quote, and is empty when no such option came.
    std::string_view worldSetBy;    // the first option a replay takes from its record
    std::string_view verifySetBy;   // the first option other than --verify
    std::string_view clipSetBy;     // the first option that asks for a clip
    std::string_view overlaySetBy;  // the first overlay asked for
};

// Sets vemo-sim's own option, or the run option (the same values as the
// desktop programs' option of that name); false refuses the value.
bool setOption(ParsedArgs& parsed, const SimOptionRow* own, const RunOptionRow* row,
               std::string_view value) {
    // Just one of `own` and `row` is set here: parseSimOptions() searches the run options only
    // when no own row matched, and refuses an argument that neither knows.
    return own != nullptr ? own->set(parsed.options, value) : setRunOption(parsed.run, *row, value);
}

// The order of the checks matters. --verify is settled first because it goes alone; then come the
// rules shared by a replay and a fresh run; and only a fresh run gets its elapsed times filled in.
// Both earlier returns leave that list empty, as the frames come from the record.
Outcome<SimOptions> combined(ParsedArgs parsed) {
    SimOptions& options = parsed.options;
    options.seed = parsed.run.seed;
    if (!options.verifyPath.empty()) {
        if (!parsed.verifySetBy.empty()) {
            return refusal<SimOptions>("vemo-sim: " + std::string(parsed.verifySetBy) +
                                       " cannot be combined with --verify: it reads the record "
                                       "and prints one line");
        }
        return {std::move(options), {}};
    }
    // The first test keeps two absent paths, both empty, from counting as the same file.
    if (!options.csvPath.empty() && options.csvPath == options.ballsPath) {
        return refusal<SimOptions>("vemo-sim: --balls-csv names the file --csv writes (\"" +
                                   options.ballsPath + "\"): the two tables need two files");
    }
    if (!parsed.clipSetBy.empty() && options.gifPath.empty()) {
        return refusal<SimOptions>("vemo-sim: " + std::string(parsed.clipSetBy) +
                                   " needs --gif: it chooses the pictures of a clip");
    }
    if (!parsed.overlaySetBy.empty() && options.pngPath.empty() && options.gifPath.empty()) {
        return refusal<SimOptions>("vemo-sim: " + std::string(parsed.overlaySetBy) +
                                   " draws over the pictures of --png or --gif, and neither is "
                                   "given");
    }
    if (!options.replayPath.empty()) {
        // Run options such as --seed leave this note too, not only --size and --elapsed, so each
        // of them is refused beside --replay.
        if (!parsed.worldSetBy.empty()) {
            return refusal<SimOptions>("vemo-sim: " + std::string(parsed.worldSetBy) +
                                       " cannot be combined with --replay: the record holds the "
                                       "seed, the client areas and the frame times");
        }
        return {std::move(options), {}};
    }
    const auto frames = parsed.run.frames;
    const auto frameMs = parsed.run.frameMs;
    // A list read is never empty: an empty one is refused.
    const bool explicitList = !options.elapsed.empty();
    // A list already fixes both the number of calls and their times, so even a --frames that
    // agrees with it is refused.
    if (explicitList && (frames || frameMs)) {
        return refusal<SimOptions>(
            "vemo-sim: --elapsed cannot be combined with --frames or --frame-ms");
    }
    if (!explicitList) {
        // Worked out in 64 bits so that the product of two 32-bit numbers cannot wrap before it is
        // compared. The first call is at 0, so the defaults end at (250 - 1) * 40 = 9960 ms, and
        // the range 0 to 9960 by 40 holds 250 calls.
        const std::uint64_t n = frames.value_or(DEFAULT_FRAMES);
        const std::uint64_t step = frameMs.value_or(DEFAULT_FRAME_MS);
        const std::uint64_t last = (n - 1) * step;
        if (last > MAX_U32) {
            return refusal<SimOptions>(
                "vemo-sim: --frames times --frame-ms must stay below 4294967296 ms");
        }
        options.elapsed = {
            ElapsedRange{0, static_cast<std::uint32_t>(last), static_cast<std::uint32_t>(step)}};
    }
    return {std::move(options), {}};
}

}  // namespace

std::string simUsage() {
    std::string text =
        "usage: vemo-sim [--seed N] [--size WxH] [--elapsed LIST | --frames K --frame-ms M]\n"
        "                [--png FILE] [--gif FILE [--from F] [--to G] [--clip-ms N]]\n"
        "                [--arrows] [--trails] [--graph] [--csv FILE] [--balls-csv FILE]\n"
        "       vemo-sim --replay RECORD [--png FILE] [--gif FILE [--from F] [--to G]\n"
        "                [--clip-ms N]] [--arrows] [--trails] [--graph] [--csv FILE]\n"
        "                [--balls-csv FILE]\n"
        "       vemo-sim --verify RECORD\n"
        "\n"
        "Runs the ball world without a window and prints it as JSON Lines: the created\n"
        "world first (call 0), then one line per step call.\n"
        "\n";
    for (const RunOptionRow& row : RUN_OPTIONS) {
        // `takers` is a set of bits, one of which marks the options this tool accepts;
        // parseSimOptions() passes the same SIM to findRunOption().
        if ((row.takers & SIM) != 0) {
            const std::string byDefault = defaultOf(row);
            appendOption(
                text, row.name, row.value,
                runOptionHelp(row) + (byDefault.empty() ? "" : " Default: " + byDefault + "."));
        }
    }
    for (const SimOptionRow& row : simOptionRows()) {
        appendOption(text, row.name, row.value, row.help);
    }
    return text;
}

// Asks whether an option was given, not for its value, so "--from 0" alone already makes a clip.
bool wantsClip(const SimOptions& options) {
    return options.clipFrom || options.clipTo || options.clipMs;
}

// Settles the clip's bounds once the run's number of frames is known. For 250 frames the last is
// 249: "--from 10" alone gives 10 to 249, and "--to 250" is refused.
Outcome<ClipStretch> clipStretch(const SimOptions& options, std::uint64_t frames) {
    // Has to come first, as the subtraction below would wrap for a run of no frames.
    if (frames == 0) {
        return refusal<ClipStretch>("vemo-sim: the run has no frames to make a clip of");
    }
    const std::uint64_t last = frames - 1;
    const ClipStretch stretch{options.clipFrom.value_or(0), options.clipTo.value_or(last),
                              options.clipMs.value_or(CLIP_MS)};
    const auto past = [&](std::string_view option, std::uint64_t frame) {
        return refusal<ClipStretch>("vemo-sim: " + std::string(option) + " " +
                                    std::to_string(frame) + " is past the run's last frame, " +
                                    std::to_string(last));
    };
    // Only a --to that was given can be past the end; the default is the last frame itself.
    if (options.clipTo && stretch.last > last) {
        return past("--to", stretch.last);
    }
    if (stretch.first > last) {
        return past("--from", stretch.first);
    }
    // Equal bounds are accepted and give a clip of one frame. With --to left out this cannot hold,
    // since --from was checked against the run's last frame above.
    if (stretch.first > stretch.last) {
        return refusal<ClipStretch>("vemo-sim: --from " + std::to_string(stretch.first) +
                                    " comes after --to " + std::to_string(stretch.last) +
                                    ": a clip holds no frames backwards");
    }
    return {stretch, {}};
}

// Each range counts its start and then every whole stride that fits: 0 to 100 by 40 is 100 / 40 +
// 1 = 3 calls. It expects ranges as elapsedItem() lets them through, with a stride of at least 1
// and first not above last.
std::uint64_t callCount(const std::vector<ElapsedRange>& ranges) {
    std::uint64_t count = 0;
    for (const ElapsedRange& range : ranges) {
        count += (range.last - range.first) / range.stride + 1;
    }
    return count;
}

// Walks the ranges, taking each one's calls off the number until it falls inside one. With 0 to 80
// by 40 followed by a lone 200, call 3 passes the first range's three calls, becomes 0 and gives
// 200.
std::uint32_t elapsedOfCall(const std::vector<ElapsedRange>& ranges, std::uint64_t call) {
    for (const ElapsedRange& range : ranges) {
        const std::uint64_t calls = (range.last - range.first) / range.stride + 1;
        if (call < calls) {
            return static_cast<std::uint32_t>(range.first + call * range.stride);
        }
        call -= calls;
    }
    // A call past the end gets the end of the last range. The list must not be empty, or back()
    // has nothing to refer to.
    return ranges.back().last;
}

// Reads the arguments from left to right and stops at the first refusal; rules between options
// wait for combined(), so the order in which options are given does not decide what is allowed.
// --help does not cut the reading short: a bad argument after it is still refused.
Outcome<SimOptions> parseSimOptions(std::span<const std::string_view> args) {
    ParsedArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        const SimOptionRow* own = findSimOption(option);
        const std::string_view name = option.substr(0, 2) == "--" ? option.substr(2) : "";
        const RunOptionRow* row = own == nullptr ? findRunOption(name, SIM) : nullptr;
        if (own == nullptr && row == nullptr) {
            // A flag written with a value gets the more telling refusal: "--graph=1" is answered
            // with: vemo-sim: --graph takes no value (got "1").
            if (const SimOptionRow* flag = flagGivenValue(option)) {
                const auto equals = option.find('=');
                return refusal<SimOptions>(
                    complaint(option.substr(0, equals), flag->takes, option.substr(equals + 1)));
            }
            return refusal<SimOptions>("vemo-sim: unknown argument \"" + std::string(option) +
                                       "\" (see vemo-sim --help)");
        }
        // The two tables mark a flag differently: an own row by an empty value word, a run option
        // by a `flag` member that is set.
        const bool takesValue = own != nullptr ? !own->value.empty() : row->flag == nullptr;
        if (!takesValue && own != nullptr && own->part == SimPart::OVERLAY) {
            // An overlay's setter fails only on repetition, so the message can say so outright.
            if (!own->set(parsed.options, {})) {
                return refusal<SimOptions>("vemo-sim: " + std::string(option) + " is given twice");
            }
            // Keeps the first overlay named, as a later refusal quotes it.
            parsed.overlaySetBy = parsed.overlaySetBy.empty() ? option : parsed.overlaySetBy;
            parsed.verifySetBy = parsed.verifySetBy.empty() ? option : parsed.verifySetBy;
            continue;
        }
        // The flags left here leave no note, so --help beside --verify is not refused as a
        // combination.
        if (!takesValue) {
            (void)setOption(parsed, own, row, {});
            continue;
        }
        if (i + 1 == args.size()) {
            return refusal<SimOptions>("vemo-sim: " + std::string(option) + " needs a value");
        }
        // The next argument is the value whatever it looks like: in "--png --gif" the picture's
        // file name is "--gif". Moving `i` on keeps it from being read as an option.
        const std::string_view value = args[++i];
        // A run option has no SimPart of its own and counts as WORLD, which is what bars it from a
        // replay.
        const SimPart part = own != nullptr ? own->part : SimPart::WORLD;
        if (part == SimPart::CLIP && parsed.clipSetBy.empty()) {
            parsed.clipSetBy = option;
        }
        if (part == SimPart::WORLD && parsed.worldSetBy.empty()) {
            parsed.worldSetBy = option;
        }
        // Covers the options of every other kind that take a value; the overlays made the same
        // note above, as they do not get this far.
        if (part != SimPart::VERIFY && parsed.verifySetBy.empty()) {
            parsed.verifySetBy = option;
        }
        if (!setOption(parsed, own, row, value)) {
            return refusal<SimOptions>(
                complaint(option, own != nullptr ? own->takes : runOptionTakes(*row), value));
        }
    }
    // The notes still point into `args`, which the caller keeps alive during this call; the
    // refusals copy what they quote.
    return combined(std::move(parsed));
}

}  // namespace vemo::sim
