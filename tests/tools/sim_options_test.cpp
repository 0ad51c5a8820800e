/*
 * Checks how vemo-sim's argument list becomes options and what those options then mean. Each list
 * goes through parse, which yields either a value or the reason for a refusal. Accepted options
 * are read back as fields, as the elapsed times of the run's calls, or as the stretch of frames a
 * clip covers; refusals are matched by the argument they name or by their whole wording. The last
 * tests read the usage text, against the shared table of run options and for its layout. File
 * names in the arguments are only text here, and no test creates those files.
 */
#include "tools/vemo_sim/sim_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/run/run_options.h"

namespace vemo::sim {
namespace {

// Takes the vector by value so that a test can write its arguments as a braced list. The views
// point at string literals, so they stay valid after the vector is gone.
Outcome<SimOptions> parse(std::vector<std::string_view> args) {
    return parseSimOptions(args);
}

// Flattens the elapsed list into the times that forEachElapsed visits, in that order, so a test
// compares plain numbers and not the way the options store them.
std::vector<std::uint32_t> calls(const SimOptions& options) {
    std::vector<std::uint32_t> out;
    forEachElapsed(options.elapsed, [&](std::uint32_t e) { out.push_back(e); });
    return out;
}

TEST(SimOptions, DefaultsAreTenSecondsAtTwentyFiveFramesInA400Window) {
    const Outcome<SimOptions> r = parse({});
    // An assertion, not an expectation: the lines below dereference the value, which a refusal
    // leaves empty.
    ASSERT_TRUE(r.value) << r.why;
    EXPECT_FALSE(r.value->seed);
    EXPECT_EQ(r.value->width, 384);  // a 400 by 400 window's client area
    EXPECT_EQ(r.value->height, 341);
    const auto e = calls(*r.value);
    // Ten seconds at 25 frames a second are 250 calls, 40 ms apart. The first is at 0, so the last
    // is at 249 * 40 = 9960 and the tenth second ends with that frame's own 40 ms.
    ASSERT_EQ(e.size(), 250u);
    EXPECT_EQ(e.front(), 0u);
    EXPECT_EQ(e.back(), 249u * 40u);
}

struct GoodCase {
    std::vector<std::string_view> args;
    // The whole expansion in call order, so a missing, extra or reordered call fails the row.
    std::vector<std::uint32_t> elapsed;
};

class SimOptionsGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(SimOptionsGood, ListsTheCalls) {
    const Outcome<SimOptions> r = parse(GetParam().args);
    ASSERT_TRUE(r.value) << r.why;
    EXPECT_EQ(calls(*r.value), GetParam().elapsed);
}

// A range a:b:s starts at a and includes b only where a step lands on it: 0:40:16 gives 0, 16 and
// 32, since 48 is past 40. In 4294967290:4294967295:4 the step after 4294967294 does not fit in 32
// bits, so a counter that wrapped would run on instead of stopping. The times need not rise, as
// 16,5 shows. With --frames and --frame-ms the calls are the multiples from 0, so 3 frames of 16
// ms end at 32.
INSTANTIATE_TEST_SUITE_P(
    Lists, SimOptionsGood,
    ::testing::Values(
        GoodCase{{"--elapsed", "0"}, {0}},
        GoodCase{{"--elapsed", "16,5,4294967295"}, {16, 5, 4294967295u}},
        GoodCase{{"--elapsed", "0:40:16,100"}, {0, 16, 32, 100}},
        GoodCase{{"--elapsed", "4294967290:4294967295:4"}, {4294967290u, 4294967294u}},
        GoodCase{{"--frames", "3", "--frame-ms", "16"}, {0, 16, 32}},
        GoodCase{{"--frames", "2", "--frame-ms", "1000"}, {0, 1000}},
        GoodCase{{"--seed", "4294967295", "--size", "1x16384", "--elapsed", "7"}, {7}}));

struct BadCase {
    std::vector<std::string_view> args;
    const char* named;  // the error line must name this
};

class SimOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(SimOptionsBad, NamesTheArgumentInOneLine) {
    const Outcome<SimOptions> r = parse(GetParam().args);
    ASSERT_FALSE(r.value);
    // Only the name is looked for here, so a message can be reworded without touching these rows;
    // the refusals further down fix the wording.
    EXPECT_NE(r.why.find(GetParam().named), std::string::npos) << r.why;
    EXPECT_EQ(r.why.find('\n'), std::string::npos);
}

// Many rows sit just outside a limit: 4294967296 is one more than 32 bits hold, and a clip takes
// neither 19 nor 1001 ms. Five million frames of 1000 ms are refused because the last call, at
// 4999999000 ms, does not fit either. A range with step 0 would never reach its end. Conflicts
// with --replay and --verify appear with the options in both orders, since a refusal must not
// depend on which came first. Where an option is repeated with another value, the quoted second
// value is what must be named.
INSTANTIATE_TEST_SUITE_P(
    Errors, SimOptionsBad,
    ::testing::Values(
        BadCase{{"--speed", "3"}, "--speed"}, BadCase{{"--seed"}, "--seed"},
        BadCase{{"--seed", "-1"}, "--seed"}, BadCase{{"--seed", "4294967296"}, "--seed"},
        BadCase{{"--size", "0x10"}, "--size"}, BadCase{{"--size", "16385x10"}, "--size"},
        BadCase{{"--size", "40"}, "--size"}, BadCase{{"--size", "4x4x4"}, "--size"},
        BadCase{{"--elapsed", ""}, "--elapsed"}, BadCase{{"--elapsed", "1,,2"}, "--elapsed"},
        BadCase{{"--elapsed", "4294967296"}, "--elapsed"},
        BadCase{{"--elapsed", "9:3:1"}, "--elapsed"}, BadCase{{"--elapsed", "0:9:0"}, "--elapsed"},
        BadCase{{"--elapsed", "5", "--frames", "2"}, "--elapsed"},
        BadCase{{"--frames", "0"}, "--frames"},
        BadCase{{"--frames", "5000000", "--frame-ms", "1000"}, "--frames"},
        BadCase{{"--frame-ms", "0"}, "--frame-ms"}, BadCase{{"--frame-ms", "1001"}, "--frame-ms"},
        BadCase{{"--frames", "+3"}, "--frames"}, BadCase{{"--png", ""}, "--png"},
        BadCase{{"--replay", ""}, "--replay"}, BadCase{{"--replay"}, "--replay"},
        BadCase{{"--replay", "run.txt", "--seed", "5"}, "--seed"},
        BadCase{{"--size", "40x30", "--replay", "run.txt"}, "--size"},
        BadCase{{"--replay", "run.txt", "--elapsed", "0"}, "--elapsed"},
        BadCase{{"--replay", "run.txt", "--png", "a.png", "--frames", "3"}, "--frames"},
        BadCase{{"--frame-ms", "16", "--replay", "run.txt"}, "--frame-ms"},
        BadCase{{"--verify", "run.txt", "--png", "x.png"}, "--png"},
        BadCase{{"--gif", "x.gif", "--verify", "run.txt"}, "--gif"},
        BadCase{{"--verify", "run.txt", "--replay", "run.txt"}, "--replay"},
        BadCase{{"--verify", "run.txt", "--size", "4x4"}, "--size"},
        BadCase{{"--verify", ""}, "--verify"}, BadCase{{"--gif"}, "--gif"},
        BadCase{{"--help", "x"}, "\"x\""}, BadCase{{"-seed", "5"}, "-seed"},
        BadCase{{"--seed=5"}, "--seed=5"}, BadCase{{"--controls"}, "--controls"},
        BadCase{{"--csv"}, "--csv"}, BadCase{{"--csv", ""}, "--csv"},
        BadCase{{"--csv", "a.csv", "--seed", "1", "--csv", "b.csv"}, "\"b.csv\""},
        BadCase{{"--csv", "a.csv", "--csv", "a.csv"}, "given once"},
        BadCase{{"--verify", "run.txt", "--csv", "a.csv"}, "--csv"},
        BadCase{{"--csv", "a.csv", "--verify", "run.txt"}, "--csv"},
        BadCase{{"--balls-csv"}, "--balls-csv"}, BadCase{{"--balls-csv", ""}, "--balls-csv"},
        BadCase{{"--balls-csv", "a.csv", "--balls-csv", "b.csv"}, "\"b.csv\""},
        BadCase{{"--balls-csv", "a.csv", "--verify", "run.txt"}, "--balls-csv"},
        BadCase{{"--csv", "a.csv", "--balls-csv", "a.csv"}, "two files"},

        BadCase{{"--gif", "c.gif", "--from", "1", "--from", "1"}, "--from"},
        BadCase{{"--gif", "c.gif", "--clip-ms", "20", "--clip-ms", "20"}, "--clip-ms"},
        BadCase{{"--gif", "c.gif", "--clip-ms", "19"}, "--clip-ms"},
        BadCase{{"--gif", "c.gif", "--clip-ms", "1001"}, "--clip-ms"},
        BadCase{{"--gif", "c.gif", "--to", "4294967296"}, "--to"},
        BadCase{{"--gif", "c.gif", "--to"}, "--to"},
        BadCase{{"--png", "a.png", "--clip-ms", "40"}, "--clip-ms"},
        BadCase{{"--replay", "run.txt", "--from", "2"}, "--from"},
        BadCase{{"--png", "a.png", "--arrows", "--arrows"}, "--arrows"},
        BadCase{{"--trails", "--gif", "a.gif", "--trails"}, "--trails"},
        BadCase{{"--png", "a.png", "--arrows=yes"}, "--arrows"},
        BadCase{{"--png", "a.png", "--trails", "1"}, "\"1\""}, BadCase{{"--arrows"}, "--arrows"},
        BadCase{{"--elapsed", "0", "--trails"}, "--trails"},
        BadCase{{"--replay", "run.txt", "--arrows"}, "--arrows"},
        BadCase{{"--verify", "run.txt", "--trails"}, "--trails"},
        BadCase{{"--arrows", "--verify", "run.txt"}, "--arrows"},
        BadCase{{"--png", "a.png", "--graph", "--graph"}, "--graph"},
        BadCase{{"--gif", "a.gif", "--graph=1"}, "--graph"}, BadCase{{"--graph"}, "--graph"},
        BadCase{{"--graph", "--verify", "run.txt"}, "--graph"}));

// The words of a refusal, whole: what the option takes and what it got.
struct Refusal {
    std::vector<std::string_view> args;
    const char* line;
};

class SimOptionsRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SimOptionsRefusal, SaysWhatTheOptionTakes) {
    const Outcome<SimOptions> r = parse(GetParam().args);
    ASSERT_FALSE(r.value);
    // Compared whole, program name included, so a change to a message in the parser has to be made
    // in the rows below as well.
    EXPECT_EQ(r.why, GetParam().line);
}

// Several rows hold more than one fault and so fix which one is reported. With --gif, --size,
// --replay and --seed the line names --size: a replay may write a GIF, and --size stands before
// --seed. With --trails and --arrows but no picture it names --trails, again the earlier one. The
// list "1," is refused for the empty entry after its comma, and the message quotes the argument as
// it was given.
INSTANTIATE_TEST_SUITE_P(
    Lines, SimOptionsRefusal,
    ::testing::Values(
        Refusal{{"--seed", "x"},
                "vemo-sim: --seed takes a whole number from 0 to 4294967295 (got \"x\")"},
        Refusal{{"--size", "0x1"},
                "vemo-sim: --size takes two whole numbers from 1 to 16384, as WxH (got \"0x1\")"},
        Refusal{{"--elapsed", "1,"},
                "vemo-sim: --elapsed takes a non-empty comma-separated list of counts from 0 to "
                "4294967295, or a:b:s with a <= b and s >= 1 (got \"1,\")"},
        Refusal{{"--png", ""}, "vemo-sim: --png takes a file name (got \"\")"},
        Refusal{{"--csv", "a.csv", "--csv", "b.csv"},
                "vemo-sim: --csv takes one file name, given once (got \"b.csv\")"},
        Refusal{{"--frames", "2", "--size"}, "vemo-sim: --size needs a value"},
        Refusal{{"--speed"}, "vemo-sim: unknown argument \"--speed\" (see vemo-sim --help)"},
        Refusal{{"--png", "a.png", "--arrows", "--trails", "--arrows"},
                "vemo-sim: --arrows is given twice"},
        Refusal{{"--gif", "a.gif", "--trails=on"},
                "vemo-sim: --trails takes no value (got \"on\")"},
        Refusal{{"--trails", "--arrows", "--seed", "3"},
                "vemo-sim: --trails draws over the pictures of --png or --gif, and neither is "
                "given"},
        Refusal{{"--png", "a.png", "--graph", "--graph"}, "vemo-sim: --graph is given twice"},
        Refusal{{"--graph", "--frames", "3"},
                "vemo-sim: --graph draws over the pictures of --png or --gif, and neither is "
                "given"},
        Refusal{{"--verify", "run.txt", "--arrows"},
                "vemo-sim: --arrows cannot be combined with --verify: it reads the record and "
                "prints one line"},
        Refusal{{"--png", "a.png", "--verify", "run.txt", "--seed", "1"},
                "vemo-sim: --png cannot be combined with --verify: it reads the record and prints "
                "one line"},
        Refusal{{"--gif", "a.gif", "--size", "4x4", "--replay", "run.txt", "--seed", "1"},
                "vemo-sim: --size cannot be combined with --replay: the record holds the seed, "
                "the client areas and the frame times"}));

// --help, or -h, anywhere: the other options are still read and checked.
TEST(SimOptions, HelpIsAskedInEitherSpellingAnywhere) {
    // Only the first list spells out its type: the loop deduces its element type from that one,
    // and the bare lists after it convert to it.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--help"}, {"-h"}, {"--seed", "5", "--help"}}) {
        const Outcome<SimOptions> r = parse(args);
        ASSERT_TRUE(r.value) << r.why;
        EXPECT_TRUE(r.value->help);
    }
    EXPECT_FALSE(parse({"--seed", "5"}).value->help);
    // Asking for help does not excuse a bad value elsewhere: the seed is refused and no options
    // come back, so a caller must check the value before it looks at help.
    EXPECT_FALSE(parse({"--help", "--seed", "x"}).value);
}

// The overlays are flags, each given at most once, over either picture,
// of a run or of a replay; none by default.
TEST(SimOptions, TheOverlaysDrawOverEitherPicture) {
    struct Case {
        std::vector<std::string_view> args;
        Overlays overlays;
    };
    // The rows put the flags before, after and between the options that take values, because a
    // flag must not swallow the argument that follows it.
    for (const Case& c :
         {Case{{"--png", "a.png"}, {}}, Case{{"--arrows", "--png", "a.png"}, {.arrows = true}},
          Case{{"--gif", "a.gif", "--trails"}, {.trails = true}},
          Case{{"--trails", "--replay", "run.txt", "--gif", "a.gif", "--arrows"},
               {.arrows = true, .trails = true}}}) {
        const Outcome<SimOptions> r = parse(c.args);
        ASSERT_TRUE(r.value) << r.why;
        // The overlays are compared as one value, so a flag that turned on the wrong overlay, or
        // both, would fail too.
        EXPECT_EQ(r.value->overlays, c.overlays) << c.args.front();
    }
}

// The graph is a flag under either picture, of a run or of a replay, with
// the overlays or without; off by default.
TEST(SimOptions, TheGraphGoesUnderEitherPicture) {
    // Each pair is an argument list and whether the graph is expected. The first row has no flag
    // and checks the default; the last puts the graph under a clip.
    for (const auto& [args, graph] :
         {std::pair{std::vector<std::string_view>{"--png", "a.png"}, false},
          std::pair{std::vector<std::string_view>{"--graph", "--png", "a.png"}, true},
          std::pair{std::vector<std::string_view>{"--gif", "a.gif", "--arrows", "--graph"}, true},
          std::pair{std::vector<std::string_view>{"--replay", "r.txt", "--graph", "--gif", "a.gif"},
                    true},
          std::pair{std::vector<std::string_view>{"--gif", "c.gif", "--graph", "--to", "5"},
                    true}}) {
        const Outcome<SimOptions> r = parse(args);
        ASSERT_TRUE(r.value) << r.why;
        EXPECT_EQ(r.value->graph, graph) << args.front();
    }
}

TEST(SimOptions, AVerificationTakesItsRecordAlone) {
    const Outcome<SimOptions> r = parse({"--verify", "run.vemorun"});
    ASSERT_TRUE(r.value) << r.why;
    EXPECT_EQ(r.value->verifyPath, "run.vemorun");
    // The record to verify must not also appear as one to replay, or the two modes could not be
    // told apart by which path is set.
    EXPECT_TRUE(r.value->replayPath.empty());
}

TEST(SimOptions, AReplayTakesOnlyItsRecordThePicturesAndTheNumbers) {
    // All of these but the record are output files, which is why a replay accepts them, while the
    // options that choose seed, size or times are refused. The five names differ, so a path stored
    // in the wrong field shows up.
    const Outcome<SimOptions> r =
        parse({"--png", "last.png", "--replay", "run.txt", "--csv", "run.csv", "--gif", "run.gif",
               "--balls-csv", "balls.csv"});
    ASSERT_TRUE(r.value) << r.why;
    EXPECT_EQ(r.value->ballsPath, "balls.csv");
    EXPECT_EQ(r.value->replayPath, "run.txt");
    EXPECT_EQ(r.value->pngPath, "last.png");
    EXPECT_EQ(r.value->gifPath, "run.gif");
    EXPECT_EQ(r.value->csvPath, "run.csv");
}

TEST(SimOptions, TheNumbersGoWithAFreshRunsOptions) {
    const Outcome<SimOptions> r =
        parse({"--seed", "5", "--csv", "run.csv", "--frames", "3", "--frame-ms", "16"});
    ASSERT_TRUE(r.value) << r.why;
    EXPECT_EQ(r.value->csvPath, "run.csv");
    EXPECT_EQ(calls(*r.value), (std::vector<std::uint32_t>{0, 16, 32}));
}

TEST(SimOptions, AClipTakesItsRangeAndClockWithTheGif) {
    // The values sit at the ends of what is taken: --from 0 is the first frame, and --clip-ms 1000
    // is the longest, as 1001 is refused above.
    const Outcome<SimOptions> r = parse(
        {"--replay", "run.txt", "--gif", "c.gif", "--to", "9", "--clip-ms", "1000", "--from", "0"});
    ASSERT_TRUE(r.value) << r.why;
    EXPECT_EQ(r.value->clipFrom, 0u);
    EXPECT_EQ(r.value->clipTo, 9u);
    EXPECT_EQ(r.value->clipMs, 1000u);
    EXPECT_TRUE(wantsClip(*r.value));
    // A GIF alone is not a clip, but a single clip option makes it one, even when no range is
    // given.
    EXPECT_FALSE(wantsClip(*parse({"--gif", "c.gif"}).value));
    EXPECT_TRUE(wantsClip(*parse({"--gif", "c.gif", "--clip-ms", "20"}).value));
}

// The stretch of a run of `frames` frames: the range given, the run's ends
// where it is not, refused when it holds no frame of the run.
struct StretchCase {
    std::vector<std::string_view> args;
    std::uint64_t frames;
    // Frame numbers count from 0 and both ends belong to the stretch, so a whole run of 250 frames
    // is 0 to 249.
    std::uint64_t first;
    std::uint64_t last;  // first > last: refused
    std::uint32_t clipMs;
};

class ClipStretches : public ::testing::TestWithParam<StretchCase> {};

TEST_P(ClipStretches, ChooseTheFramesOfTheRun) {
    const StretchCase& c = GetParam();
    // The clip options are refused without a GIF, so each row gets one put in front and lists only
    // what it is about.
    std::vector<std::string_view> args = {"--gif", "c.gif"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome<SimOptions> options = parse(args);
    // Parsing must succeed even for the rows that end in a refusal. The parser does not know how
    // long the run is, so a range that holds no frame, 5 to 4 included, is refused only by
    // clipStretch.
    ASSERT_TRUE(options.value) << options.why;
    const Outcome<ClipStretch> stretch = clipStretch(*options.value, c.frames);
    if (c.first > c.last) {
        ASSERT_FALSE(stretch.value);
        EXPECT_EQ(stretch.why.find('\n'), std::string::npos);
        return;
    }
    ASSERT_TRUE(stretch.value) << stretch.why;
    EXPECT_EQ(stretch.value->first, c.first);
    EXPECT_EQ(stretch.value->last, c.last);
    EXPECT_EQ(stretch.value->clipMs, c.clipMs);
}

// Where no --clip-ms is given, 20 is expected. In a run of 250 frames --to 250 is refused, not cut
// back to 249, because the last frame is number 249. A run of 0 frames has no last frame at all,
// and taking 1 from its unsigned count would wrap to a huge number. The rows with first 1 and last
// 0 are the refused ones.
INSTANTIATE_TEST_SUITE_P(Ranges, ClipStretches,
                         ::testing::Values(StretchCase{{"--clip-ms", "33"}, 250, 0, 249, 33},
                                           StretchCase{{"--from", "10"}, 250, 10, 249, 20},
                                           StretchCase{{"--to", "10"}, 250, 0, 10, 20},
                                           StretchCase{
                                               {"--from", "249", "--to", "249"}, 250, 249, 249, 20},
                                           StretchCase{{"--from", "0", "--to", "0"}, 1, 0, 0, 20},
                                           StretchCase{{"--to", "250"}, 250, 1, 0, 0},
                                           StretchCase{{"--from", "250"}, 250, 1, 0, 0},
                                           StretchCase{{"--from", "5", "--to", "4"}, 250, 1, 0, 0},
                                           StretchCase{{"--clip-ms", "20"}, 0, 1, 0, 0}));

TEST(SimOptions, CallsAreCountedAndTimedAcrossTheList) {
    const Outcome<SimOptions> r = parse({"--elapsed", "5,0:40:16,100:100:1"});
    ASSERT_TRUE(r.value) << r.why;
    const std::vector<std::uint32_t> every = calls(*r.value);
    // The list expands to 5, then 0, 16 and 32, then 100: five calls from three entries. The count
    // must agree before the loop, which asks for each call by its number; call 3, for instance, is
    // 32, the last of the middle range.
    ASSERT_EQ(callCount(r.value->elapsed), every.size());
    for (std::size_t k = 0; k < every.size(); ++k) {
        EXPECT_EQ(elapsedOfCall(r.value->elapsed, k), every[k]) << "call " << k;
    }
}

// The run options are the desktop programs' own, in the table's words.
TEST(SimUsage, ListsEveryRunOptionOfTheTable) {
    // The lines joined again where the usage wraps them.
    std::string usage;
    for (const char c : simUsage()) {
        const char joined = c == '\n' ? ' ' : c;
        // A space is kept only where the text so far does not already end in one, so a line break
        // and the indent after it fold into a single space and wrapped words can be found as one
        // phrase.
        if (joined != ' ' || usage.empty() || usage.back() != ' ') {
            usage.push_back(joined);
        }
    }
    for (const RunOptionRow& row : RUN_OPTIONS) {
        // The takers are a set of bits; a row without the SIM bit is an option of other programs,
        // which this usage need not list.
        if ((row.takers & SIM) == 0) {
            continue;
        }
        const std::string entry = "--" + std::string(row.name) + " " + std::string(row.value);
        // The spaces on both sides keep the entry from matching inside a longer name or value.
        const auto at = usage.find(" " + entry + " ");
        ASSERT_NE(at, std::string::npos) << entry;
        // The search starts at the entry, so the same words standing earlier in the usage do not
        // count.
        EXPECT_NE(usage.find(runOptionHelp(row), at), std::string::npos) << entry;
    }
}

// Every option's words wrap within 79 columns, each line after an option's
// first indented to where the words start.
TEST(SimUsage, WrapsEveryOptionWithin79Columns) {
    const std::string usage = simUsage();
    std::size_t options = 0;
    std::size_t start = 0;
    while (start < usage.size()) {
        const std::size_t end = usage.find('\n', start);
        // Every line, the last one too, must end in a line break; without this check the step past
        // the end would wrap to 0 and the loop would start over.
        ASSERT_NE(end, std::string::npos) << "the usage ends without a line end";
        const std::string_view line(usage.data() + start, end - start);
        if (line.substr(0, 4) == "  --") {
            ++options;
            EXPECT_NE(line.find(' ', 4), std::string::npos) << line;
            EXPECT_NE(line.back(), ' ') << line;
        } else if (options > 0) {
            // After the first option, any line that is not an option must be a continuation
            // starting at offset 17. A blank line or a closing note would fail here, since a blank
            // line has no first character to find.
            EXPECT_EQ(line.find_first_not_of(' '), 17u) << line;
        }
        if (options > 0) {
            // Lines before the first option are not held to the width.
            EXPECT_LE(line.size(), 79u) << line;
        }
        start = end + 1;
    }
    // Guards the checks above: if the options were no longer printed with two spaces and two
    // dashes, the loop would pass without having looked at any.
    EXPECT_GE(options, 10u);
}

}  // namespace
}  // namespace vemo::sim
