/*
 * Turns the words after the program name into one DesktopCommand, and builds the help and version
 * texts. parseDesktopCommand walks the words once, handing file names to takeRunFile and option
 * words to takeOption; both write straight into the command's options and return a refusal or
 * nothing. The first refusal ends the walk, so options taken before it stay filled in beside
 * REFUSE. Parsing and help look at the same run option table, with the record option handled apart
 * from it in both.
 */
#include "shell/run/desktop_command.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/run/control_keys.h"
#include "shell/texts.h"
#include "vemo_version.h"

namespace vemo {
namespace {

// "vemo: --seed takes a whole number from 0 to 4294967295 (got "x")"
std::string complaint(std::string_view option, std::string_view takes,
                      std::optional<std::string_view> got) {
    std::string line = "vemo: --";
    line.append(option).append(" takes ").append(takes);
    // No value and an empty value read differently: "--name" as the last word ends in (got
    // nothing), "--name=" in (got "").
    if (got) {
        line.append(" (got \"").append(*got).append("\")");
    } else {
        line.append(" (got nothing)");
    }
    return line;
}

// Our option's name in a one-dash word ("-seed", "-frames=3"), if it is one.
std::optional<std::string_view> oneDashName(std::string_view arg) {
    // The size test comes first so that a lone "-" never reaches arg[1].
    if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-') {
        return std::nullopt;
    }
    // For "-frames=3" the '=' is at 7, so 6 characters from index 1 give "frames". Without '=',
    // npos - 1 is still larger than any word, and substr stops at the end.
    const std::string_view name = arg.substr(1, arg.find('=') - 1);
    if (findRunOption(name, DESKTOP) != nullptr || name == RECORD_OPTION.name) {
        return name;
    }
    return std::nullopt;
}

// Why a word was refused, and whether it is no option of ours at all.
struct RefusedWord {
    std::string why;
    bool unknown = false;
};
using Refusal = std::optional<RefusedWord>;

Refusal takeRunFile(DesktopOptions& options, std::string_view arg) {
    if (!options.runPath.empty()) {
        return RefusedWord{"vemo: one run file at most (got \"" + options.runPath + "\" and \"" +
                           std::string(arg) + "\")"};
    }
    // An empty runPath means that no file was given, so an empty name could not be told from none.
    if (arg.empty()) {
        return RefusedWord{"vemo: a run file's name cannot be empty"};
    }
    options.runPath = arg;
    options.run.controls = true;
    return std::nullopt;
}

// An option word at args[i], "--name value", "--name=value" or a flag;
// moves i past a value in the next word. `flagsGiven`: the flags given so
// far, each of which says yes once (a number's last value wins).
Refusal takeOption(DesktopOptions& options, std::span<const std::string_view> args, std::size_t& i,
                   std::vector<const RunOptionRow*>& flagsGiven) {
    const std::string_view arg = args[i];
    if (const auto name = oneDashName(arg)) {
        return RefusedWord{"vemo: unknown option \"" + std::string(arg.substr(0, arg.find('='))) +
                           "\" (did you mean --" + std::string(*name) + "?)"};
    }
    // Only the first '=' splits the word: "--record=a=b" has the value "a=b".
    const auto equals = arg.find('=');
    const std::string_view spelled = arg.substr(0, equals);
    const bool twoDashes = spelled.substr(0, 2) == "--";
    const std::string_view name = twoDashes ? spelled.substr(2) : std::string_view();
    const RunOptionRow* row = twoDashes ? findRunOption(name, DESKTOP) : nullptr;
    const bool record = twoDashes && name == RECORD_OPTION.name;
    // The only refusal marked unknown; a misspelt dash or a bad value of a known option leaves the
    // mark false.
    if (row == nullptr && !record) {
        return RefusedWord{
            "vemo: unknown option \"" + std::string(spelled) + "\" (see vemo --help)", true};
    }
    const std::string takes = record ? std::string("a file name") : runOptionTakes(*row);
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
    } else if (row != nullptr && row->flag != nullptr) {
        // A flag without '=' gets an empty value and leaves the next word alone, so a file name
        // may follow it.
        value = std::string_view();
    } else if (i + 1 < args.size()) {
        // The next word is the value whatever it looks like, even "--" or one starting with a
        // dash. Moving the caller's i keeps the loop from reading it again as a word of its own.
        value = args[++i];
    }
    if (!value) {
        return RefusedWord{complaint(name, takes, std::nullopt)};
    }
    // The order of these tests guards row, which may be null for the record option: a name is
    // stored here, an empty one is refused below before *row is reached.
    if (record && !value->empty()) {
        options.recordPath = *value;
    } else if (record || !setRunOption(options.run, *row, *value)) {
        return RefusedWord{complaint(name, takes, value)};
    } else if (row->flag != nullptr) {
        // Rows are compared by address, which relies on findRunOption giving the same pointer for
        // the same name.
        if (std::find(flagsGiven.begin(), flagsGiven.end(), row) != flagsGiven.end()) {
            return RefusedWord{"vemo: --" + std::string(name) + " is given twice"};
        }
        flagsGiven.push_back(row);
    }
    return std::nullopt;
}

}  // namespace

std::string_view desktopVersion() {
    return "vemo " VEMO_VERSION;
}

std::string_view desktopVersionNumber() {
    return VEMO_VERSION;
}

DesktopCommand parseDesktopCommand(std::span<const std::string_view> args) {
    DesktopCommand command;
    bool help = false;
    bool helpAll = false;
    bool version = false;
    bool optionsEnded = false;  // after "--": every word is a file
    std::vector<const RunOptionRow*> flagsGiven;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        Refusal refused;
        // Only the first "--" ends the options; a second one is taken as a file name.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (optionsEnded || arg.empty() || arg.substr(0, 1) != "-") {
            // A word that is no option names the run file: never read as an
            // option, whatever it holds (a file manager passes any name).
            refused = takeRunFile(command.options, arg);
        } else if (arg == "--help" || arg == "-h") {
            // Only noted here: a bad word later in the line still refuses the whole command.
            help = true;
        } else if (arg == "--help-all") {
            helpAll = true;
        } else if (arg == "--version" || arg == "-v") {
            version = true;
        } else {
            refused = takeOption(command.options, args, i, flagsGiven);
        }
        if (refused) {
            command.action = DesktopAction::REFUSE;
            command.why = std::move(refused->why);
            command.unknownOption = refused->unknown;
            return command;
        }
    }
    // Checked after the loop, so the seed and the file may come in either order.
    if (!command.options.runPath.empty() && command.options.run.seed) {
        command.action = DesktopAction::REFUSE;
        command.why = "vemo: --seed cannot be combined with a run file: the run holds its seed";
        return command;
    }
    // When several were given, --help-all wins over --help, and --help over --version.
    command.action = helpAll   ? DesktopAction::HELP_ALL
                     : help    ? DesktopAction::HELP
                     : version ? DesktopAction::VERSION
                               : DesktopAction::RUN;
    return command;
}

std::string desktopHelp() {
    std::string text =
        "Usage: vemo [options] [RUN-FILE]\n\n" VEMO_ABOUT_LINE
        "\n\nRUN-FILE opens a saved run, as Open run does, with the controls on.\n\n";
    auto paragraph = [&](std::string_view name, std::string_view value, std::string_view help) {
        text.append("--").append(name);
        if (!value.empty()) {
            text.append(" ").append(value);
        }
        text.append("\n    ").append(help).append("\n");
    };
    for (const RunOptionRow& row : RUN_OPTIONS) {
        // takers is a set of bits; rows without the DESKTOP bit are left out, as the parser looks
        // names up for DESKTOP too.
        if ((row.takers & DESKTOP) != 0) {
            paragraph(row.name, row.value, runOptionHelp(row));
        }
    }
    paragraph(RECORD_OPTION.name, RECORD_OPTION.value, RECORD_OPTION.help);
    text.append("--help\n    Show this help.\n--version\n    Show the version.\n");
    text.append("\nKeys with --controls:\n").append(controlKeysHelp());
    text.append("\n").append(graphHelp());
    return text;
}

std::string graphHelp() {
    constexpr std::size_t WIDTH = 79;
    std::string_view words = VEMO_HELP_GRAPH_READING;
    std::string text;
    std::string line;
    while (!words.empty()) {
        const std::size_t space = words.find(' ');
        const std::string_view word = words.substr(0, space);
        // The 1 is the joining space: after 70 characters a word of 8 still fits (79), one of 9
        // starts a new line. A word longer than WIDTH stands unbroken on its own line.
        if (!line.empty() && line.size() + 1 + word.size() > WIDTH) {
            text.append(line).append("\n");
            line.clear();
        }
        line.append(line.empty() ? "" : " ").append(word);
        // The last word has no space after it; npos + 1 would wrap to 0, remove nothing and loop
        // for ever.
        words.remove_prefix(space == std::string_view::npos ? words.size() : space + 1);
    }
    // The loop adds a line only when the next word overflows it, so the last one is still waiting
    // here.
    return text.append(line).append("\n");
}

}  // namespace vemo
