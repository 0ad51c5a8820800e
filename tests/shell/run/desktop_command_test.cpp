/*
 * Checks how a desktop argument list is turned into a DesktopCommand and how the help texts are
 * put together. The first half is a table: each row holds one command line with its expected
 * result, and a single parameterized test parses it and compares the fields that matter for the
 * expected action. The second half takes the help texts apart and compares them with the option
 * rows, key rows and wording they are built from, so a row added there is checked without a change
 * here. The tests share no state and can run in any order.
 */
#include "shell/run/desktop_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/run/control_keys.h"
#include "shell/texts.h"

namespace vemo {
namespace {

// Rows fill this by position, so the order of the fields is part of the table. The two defaults at
// the end let most rows stop after why; a row with a run file has to write out the false before
// it.
struct CommandCase {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores only, as GoogleTest demands.
    const char* name;
    // The arguments without the program's name: an empty list is a plain start. The views point at
    // string literals, so they stay valid while GoogleTest copies the rows about.
    std::vector<std::string_view> args;
    // One result even when several are asked for: --version with --help gives HELP, and --help-all
    // among both gives HELP_ALL. A bad value before --help still gives REFUSE.
    DesktopAction action;
    RunOptions run;              // when the action is RUN
    // Empty means that no --record was given. That is unambiguous, because an empty file name is
    // refused.
    std::string recordPath;      // when the action is RUN
    std::string why;             // when refused: the whole line
    // Stays false for "-seed", although its message also begins with "unknown option": the name is
    // known and only the dash is missing.
    bool unknownOption = false;  // when refused: for an option that is not ours at all
    // Empty means no run file. A name here also changes what the test expects of the controls.
    std::string runPath = "";    // when the action is RUN
};

// An empty optional stands for an option that was not given, which keeps --seed=0 apart from no
// seed at all. The switches keep the defaults of RunOptions.
RunOptions run(std::optional<std::uint32_t> seed, std::optional<std::uint32_t> frameMs,
               std::optional<std::uint32_t> frames) {
    RunOptions options;
    options.seed = seed;
    options.frameMs = frameMs;
    options.frames = frames;
    return options;
}

// The overlays a window starts with, and the controls.
RunOptions drawn(bool arrows, bool trails, bool controls = false) {
    RunOptions options;
    options.arrows = arrows;
    options.trails = trails;
    options.controls = controls;
    return options;
}

// The graph from the start, which brings the controls.
RunOptions graphed() {
    // Serves --graph alone and --controls with --graph alike. Controls that come with the graph do
    // not count as a given --controls: in the graph_twice row it is the second --graph that is
    // refused, not the --controls before it.
    RunOptions options;
    options.graph = true;
    options.controls = true;
    return options;
}

// Adds nothing of its own; it only ties the parameter type to the suite's name.
class DesktopCommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(DesktopCommandLine, RunsHelpsOrRefusesInOneLine) {
    const CommandCase& c = GetParam();
    const DesktopCommand command = parseDesktopCommand(c.args);
    // The reason is printed on a mismatch, so a line refused by mistake shows why. The branches
    // below follow the expected action, not the parsed one, and help and version rows are done
    // after this check.
    EXPECT_EQ(command.action, c.action) << command.why;
    if (c.action == DesktopAction::RUN) {
        // Optionals are compared whole, so a parser that filled in a default number for a missing
        // option would fail here.
        EXPECT_EQ(command.options.run.seed, c.run.seed);
        EXPECT_EQ(command.options.run.frameMs, c.run.frameMs);
        EXPECT_EQ(command.options.run.frames, c.run.frames);
        EXPECT_EQ(command.options.recordPath, c.recordPath);
        EXPECT_EQ(command.options.runPath, c.runPath);
        // A run file brings the controls by itself. The run_file row passes run(none, none, none),
        // yet controls must be on, as its runPath is not empty.
        EXPECT_EQ(command.options.run.controls, !c.runPath.empty() || c.run.controls);
        EXPECT_EQ(command.options.run.arrows, c.run.arrows);
        EXPECT_EQ(command.options.run.trails, c.run.trails);
        EXPECT_EQ(command.options.run.graph, c.run.graph);
    }
    if (c.action == DesktopAction::REFUSE) {
        // The whole text has to match, with the "vemo: " in front and no newline at the end.
        EXPECT_EQ(command.why, c.why);
        EXPECT_EQ(command.unknownOption, c.unknownOption);
    }
}

constexpr auto RUN = DesktopAction::RUN;
constexpr auto REFUSE = DesktopAction::REFUSE;
const std::nullopt_t none = std::nullopt;

// An argument is cut at its first '=', so --record=a=b.txt records to "a=b.txt". An option that
// takes a value also takes the next argument whatever it looks like: --record -seed records to
// "-seed". Options with a value may be repeated and the last one counts, while a repeated switch
// is refused. After "--" everything is a run file, even a second "--". Range rows sit on the
// limits: 1000 passes for --frame-ms and 1001 does not. The lambda puts each row's name in the
// test's name in place of an index.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopCommandLine,
    ::testing::Values(
        CommandCase{"nothing", {}, RUN, run(none, none, none), "", ""},
        CommandCase{"all",
                    {"--seed", "5", "--frame-ms", "16", "--frames", "120", "--record", "run.txt"},
                    RUN,
                    run(5, 16, 120),
                    "run.txt",
                    ""},
        CommandCase{"with_equals",
                    {"--seed=0", "--frame-ms=1000", "--record=a=b.txt"},
                    RUN,
                    run(0, 1000, none),
                    "a=b.txt",
                    ""},
        CommandCase{"last_wins", {"--seed", "1", "--seed", "2"}, RUN, run(2, none, none), "", ""},
        CommandCase{"arrows", {"--arrows"}, RUN, drawn(true, false), "", ""},
        CommandCase{"trails", {"--trails"}, RUN, drawn(false, true), "", ""},
        CommandCase{"both_with_controls",
                    {"--trails", "--controls", "--arrows"},
                    RUN,
                    drawn(true, true, true),
                    "",
                    ""},
        CommandCase{"arrows_with_a_run_file",
                    {"run.vemorun", "--arrows"},
                    RUN,
                    drawn(true, false, true),
                    "",
                    "",
                    false,
                    "run.vemorun"},
        CommandCase{"graph", {"--graph"}, RUN, graphed(), "", ""},
        CommandCase{"graph_with_controls", {"--controls", "--graph"}, RUN, graphed(), "", ""},
        CommandCase{"graph_with_a_run_file",
                    {"--graph", "run.vemorun"},
                    RUN,
                    graphed(),
                    "",
                    "",
                    false,
                    "run.vemorun"},
        CommandCase{"graph_twice",
                    {"--graph", "--controls", "--graph"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --graph is given twice"},
        CommandCase{"graph_with_a_value",
                    {"--graph=yes"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --graph takes no value (got \"yes\")"},
        CommandCase{"arrows_twice",
                    {"--arrows", "--seed", "3", "--arrows"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --arrows is given twice"},
        CommandCase{"trails_twice",
                    {"--trails", "--trails"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --trails is given twice"},
        CommandCase{"controls_twice",
                    {"--controls", "--controls"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --controls is given twice"},
        CommandCase{"arrows_with_a_value",
                    {"--arrows=1"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --arrows takes no value (got \"1\")"},
        CommandCase{"help", {"--seed", "1", "-h"}, DesktopAction::HELP, {}, "", ""},
        CommandCase{"help_over_version", {"--version", "--help"}, DesktopAction::HELP, {}, "", ""},
        CommandCase{"version", {"--version"}, DesktopAction::VERSION, {}, "", ""},
        CommandCase{"short_version", {"-v"}, DesktopAction::VERSION, {}, "", ""},
        CommandCase{
            "help_all", {"--help", "--help-all", "--version"}, DesktopAction::HELP_ALL, {}, "", ""},
        CommandCase{"bad_seed",
                    {"--seed", "-1"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --seed takes a whole number from 0 to 4294967295 (got \"-1\")"},
        CommandCase{"frame_ms_too_big",
                    {"--frame-ms=1001"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --frame-ms takes a whole number from 1 to 1000 (got \"1001\")"},
        CommandCase{"no_frames",
                    {"--frames", "0"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --frames takes a whole number from 1 to 4294967295 (got \"0\")"},
        CommandCase{"missing_value",
                    {"--frames", "3", "--seed"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --seed takes a whole number from 0 to 4294967295 (got nothing)"},
        CommandCase{"empty_record",
                    {"--record="},
                    REFUSE,
                    {},
                    "",
                    "vemo: --record takes a file name (got \"\")"},
        CommandCase{"missing_record",
                    {"--record"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --record takes a file name (got nothing)"},
        CommandCase{"unknown",
                    {"--speed=3"},
                    REFUSE,
                    {},
                    "",
                    "vemo: unknown option \"--speed\" (see vemo --help)",
                    true},
        // A toolkit's own option (the Qt program's Qt has taken it out before
        // the reading that counts).
        CommandCase{"toolkit_option",
                    {"--seed", "1", "-platform", "offscreen"},
                    REFUSE,
                    {},
                    "",
                    "vemo: unknown option \"-platform\" (see vemo --help)",
                    true},
        // Options take two dashes, in both desktop programs; ours with one are
        // refused on the first reading, not left to the toolkit.
        CommandCase{"single_dash",
                    {"-seed", "7"},
                    REFUSE,
                    {},
                    "",
                    "vemo: unknown option \"-seed\" (did you mean --seed?)"},
        CommandCase{"single_dash_with_equals",
                    {"-frame-ms=16"},
                    REFUSE,
                    {},
                    "",
                    "vemo: unknown option \"-frame-ms\" (did you mean --frame-ms?)"},
        CommandCase{"single_dash_record",
                    {"-record", "run.txt"},
                    REFUSE,
                    {},
                    "",
                    "vemo: unknown option \"-record\" (did you mean --record?)"},
        CommandCase{"value_of_a_known_option_looks_like_one",
                    {"--record", "-seed"},
                    RUN,
                    run(none, none, none),
                    "-seed",
                    ""},
        CommandCase{"first_error_wins",
                    {"--seed", "x", "--help"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --seed takes a whole number from 0 to 4294967295 (got \"x\")"},
        CommandCase{
            "run_file", {"run.vemorun"}, RUN, run(none, none, none), "", "", false, "run.vemorun"},
        CommandCase{"run_file_with_options",
                    {"--frame-ms", "16", "/tmp/a b.vemorun", "--record", "again.vemorun"},
                    RUN,
                    run(none, 16, none),
                    "again.vemorun",
                    "",
                    false,
                    "/tmp/a b.vemorun"},
        CommandCase{"run_file_after_the_end_of_options",
                    {"--", "-seed.vemorun"},
                    RUN,
                    run(none, none, none),
                    "",
                    "",
                    false,
                    "-seed.vemorun"},
        CommandCase{"double_dash_after_the_end_of_options",
                    {"--", "--"},
                    RUN,
                    run(none, none, none),
                    "",
                    "",
                    false,
                    "--"},
        CommandCase{"two_run_files",
                    {"a.vemorun", "b.vemorun"},
                    REFUSE,
                    {},
                    "",
                    "vemo: one run file at most (got \"a.vemorun\" and \"b.vemorun\")"},
        CommandCase{
            "empty_run_file", {""}, REFUSE, {}, "", "vemo: a run file's name cannot be empty"},
        CommandCase{"run_file_and_seed",
                    {"run.vemorun", "--seed", "5"},
                    REFUSE,
                    {},
                    "",
                    "vemo: --seed cannot be combined with a run file: the run holds its seed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The Windows program's help: every row of the table, in the table's words.
TEST(DesktopHelp, ListsEveryRunOptionWithItsHelpAndRange) {
    const std::string help = desktopHelp();
    for (const RunOptionRow& row : RUN_OPTIONS) {
        // A row without a value gets no space either, so its name is followed directly by the
        // newline.
        const std::string value = row.value.empty() ? "" : " " + std::string(row.value);
        // The heading and its indented help are searched for as one piece, so help that has
        // drifted under another option's heading is not found. The order of the options is left
        // open.
        const std::string paragraph =
            "--" + std::string(row.name) + value + "\n    " + runOptionHelp(row) + "\n";
        EXPECT_NE(help.find(paragraph), std::string::npos) << paragraph;
    }
    // These are spelt out here, not taken from a row. The newline is part of the search, so
    // "--help-all" cannot pass for "--help".
    for (const char* option : {"--record FILE\n", "--help\n", "--version\n"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// What the graph shows, every word of it in order, each line as full as
// 79 columns allow: the next line's first word would not have fitted.
TEST(DesktopHelp, WrapsWhatTheGraphShows) {
    const std::string help = graphHelp();
    // Has to stop the test, since back() on an empty string is undefined.
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    std::vector<std::string> lines;
    // Each step goes to the character after a newline, and the closing newline brings it to the
    // end: "ab\nc\n" is read at 0 and 3 and stops at 5, giving "ab" and "c".
    for (std::size_t at = 0; at < help.size(); at = help.find('\n', at) + 1) {
        lines.push_back(help.substr(at, help.find('\n', at) - at));
    }
    // Keeps the checks between neighbouring lines from passing on a text too short to wrap.
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 79u) << lines[i];
        if (i + 1 < lines.size()) {
            // This is npos when the next line is a single word; the min below then takes the whole
            // line as the word. The last line has no successor and may be short.
            const std::size_t nextWord = lines[i + 1].find(' ');
            // The 1 is the space that would join them. After a line of 74, a word of 5 makes 80
            // and had to wrap; a word of 4 makes 79 and should have stayed.
            EXPECT_GT(lines[i].size() + 1 + std::min(nextWord, lines[i + 1].size()), 79u)
                << lines[i];
        }
        // One space stands in for each line break, so a word lost, doubled or moved by the
        // wrapping shows in the comparison with the unwrapped text.
        joined.append(i == 0 ? "" : " ").append(lines[i]);
    }
    EXPECT_EQ(joined, VEMO_HELP_GRAPH_READING);
}

// A Windows program has no terminal to print a key list to later: the keys
// of the controls close the help, after every option, one line a key, and
// then what the graph shows.
TEST(DesktopHelp, EndsWithTheControlKeysAfterTheOptions) {
    const std::string help = desktopHelp();
    const std::string keys = "\nKeys with --controls:\n" + controlKeysHelp() + "\n" + graphHelp();
    // The sizes are unsigned: with a shorter help the subtraction below would wrap round and
    // substr would throw.
    ASSERT_GE(help.size(), keys.size());
    EXPECT_EQ(help.substr(help.size() - keys.size()), keys);
    // The first "--version" heading has to come before the keys. If it were missing, find would
    // return npos, the largest value, and this would fail too.
    EXPECT_LT(help.find("--version\n"), help.size() - keys.size());
    for (const KeyRow& row : CONTROL_KEYS) {
        // The spaces on both sides keep a key from being found inside a longer word.
        EXPECT_NE(help.find("  " + std::string(row.written) + " "), std::string::npos)
            << row.written;
    }
}

}  // namespace
}  // namespace vemo
