#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/run_options.h"

namespace vemo {

// The desktop programs' command line: the run options, and where to write
// the record of the run. The Qt program reads it with QCommandLineParser,
// the Windows program with parseDesktopCommand; both check the values and
// word their errors here, so the two refuse the same things in the same words.
inline constexpr std::string_view DESKTOP_OPTION_RECORD = "record";

struct DesktopOptions {
    RunOptions run;
    std::string recordPath;  // empty: no record
};

enum class DesktopAction { RUN, HELP, VERSION, REFUSE };

struct DesktopCommand {
    DesktopAction action = DesktopAction::RUN;
    DesktopOptions options;
    std::string error;  // REFUSE: one line naming the option and what it takes
    // REFUSE for an option that is not ours at all. The Qt program reads its
    // command line once before Qt has taken out Qt's own options, and leaves
    // these to the second reading.
    bool unknownOption = false;
};

// A refused command line or record file ends the program with this code,
// before any window opens.
inline constexpr int EXIT_REFUSED = 2;

// One option for the help texts: its name, its value's name, what it does.
struct OptionHelp {
    std::string_view name;
    std::string_view value;
    std::string_view description;
};

inline constexpr OptionHelp DESKTOP_OPTIONS_HELP[] = {
    {RUN_OPTION_SEED, "N", "Seed the world with N (0 to 4294967295) instead of the clock."},
    {RUN_OPTION_FRAME_MS, "M",
     "Fixed frame clock: frame k steps to k*M ms, one frame every M ms (1 to 1000)."},
    {RUN_OPTION_FRAMES, "K", "Stop stepping after K frames; the last one stays shown."},
    {DESKTOP_OPTION_RECORD, "FILE", "Write the run to FILE, for vemo-sim --replay."},
};

// "vemo: --seed takes a whole number from 0 to 4294967295 (got "x")"
std::string optionComplaint(std::string_view option, std::string_view takes,
                            std::optional<std::string_view> got);

// Sets the named option (a run option or "record") from its text. Empty
// when it was taken, else the error line.
std::optional<std::string> setDesktopOption(DesktopOptions& options, std::string_view name,
                                            std::string_view value);

// True for the options that take a value: every one but help and version.
bool takesValue(std::string_view name);

// Reads the arguments after the program name: "--name value" or
// "--name=value", "--help" (or "-h") and "--version". The first error wins.
DesktopCommand parseDesktopCommand(std::span<const std::string_view> args);

// "vemo 1.0": the program and the build's version.
std::string_view desktopVersion();

// The version number alone: "1.0".
std::string_view desktopVersionNumber();

// Usage and one paragraph per option, for the Windows program's message box.
std::string desktopHelp();

}  // namespace vemo
