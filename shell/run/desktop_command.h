#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/run/run_options.h"

namespace vemo {

// The desktop programs' command line: the run options, and where to write
// the record of the run. The Qt and the Windows program both read it with
// parseDesktopCommand, so they take and refuse the same command lines in
// the same words.
struct DesktopOptions {
    RunOptions run;
    std::string recordPath;  // empty: no record
    // A run file to open as Open run opens it (`vemo FILE`, and a file
    // manager's double click): it turns the controls on. Empty: none.
    std::string runPath;
};

// An option that only the desktop programs take, for the help texts.
struct OptionText {
    std::string_view name;
    std::string_view value;
    std::string_view help;
};

inline constexpr OptionText RECORD_OPTION{"record", "FILE",
                                          "Write the run to FILE, for vemo-sim --replay."};

// HELP_ALL: the help and the toolkit's own options, where there is a toolkit.
enum class DesktopAction { RUN, HELP, HELP_ALL, VERSION, REFUSE };

struct DesktopCommand {
    DesktopAction action = DesktopAction::RUN;
    DesktopOptions options;
    std::string why;  // REFUSE: one line naming the argument and what is wrong
    // REFUSE for an option that is not ours at all. The Qt program reads its
    // command line once before Qt has taken out Qt's own options, and leaves
    // these to the second reading.
    bool unknownOption = false;
};

// Reads the arguments after the program name: "--name value" or
// "--name=value" ("--name" alone for a flag), "--help" ("-h"), "--help-all"
// and "--version" ("-v"), and at most one run file, which "--" lets start
// with a dash. The file holds the run's seed: --seed beside it is refused. Options take two dashes:
// "-seed" is refused, as a one-dash word could be "-s -e -e -d" or one of a toolkit's own options.
// The first refusal wins.
DesktopCommand parseDesktopCommand(std::span<const std::string_view> args);

// "vemo 1.0": the program and the build's version.
std::string_view desktopVersion();

// The version number alone: "1.0".
std::string_view desktopVersionNumber();

// Usage, one paragraph per option, the keys of the controls, and then what
// the graph shows (graphHelp).
std::string desktopHelp();

// What the graph shows of this box (VEMO_HELP_GRAPH_READING), wrapped at
// 79 columns for a terminal, ending in a newline.
std::string graphHelp();

}  // namespace vemo
