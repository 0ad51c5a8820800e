/*
 * Turns the argument list into a DesktopCommand: parseDesktopCommand splits each argument into
 * name and value, and setDesktopOption stores the value or hands back an error line. The first
 * error ends the parsing. The shared wording of value errors comes from optionComplaint, and the
 * help text is built from the option table.
 */
#include "shell/desktop_options.h"

#include "vemo_version.h"

namespace vemo {

std::string_view desktopVersion() {
    return "vemo " VEMO_VERSION;
}

std::string_view desktopVersionNumber() {
    return VEMO_VERSION;
}

// An empty value and a missing one read differently: "--record=" gives (got ""), while "--record"
// as the last argument gives (got nothing).
std::string optionComplaint(std::string_view option, std::string_view takes,
                            std::optional<std::string_view> got) {
    std::string line = "vemo: --";
    line.append(option).append(" takes ").append(takes);
    if (got) {
        line.append(" (got \"").append(*got).append("\")");
    } else {
        line.append(" (got nothing)");
    }
    return line;
}

bool takesValue(std::string_view name) {
    return isRunOption(name) || name == DESKTOP_OPTION_RECORD;
}

std::optional<std::string> setDesktopOption(DesktopOptions& options, std::string_view name,
                                            std::string_view value) {
    if (name == DESKTOP_OPTION_RECORD) {
        if (value.empty()) {
            return optionComplaint(name, "a file name", value);
        }
        options.recordPath = value;
        return std::nullopt;
    }
    if (!setRunOption(options.run, name, value)) {
        return optionComplaint(name, runOptionTakes(name), value);
    }
    return std::nullopt;
}

DesktopCommand parseDesktopCommand(std::span<const std::string_view> args) {
    DesktopCommand command;
    bool help = false;
    bool version = false;
    // Returns a copy of the command, which still holds the options set before the error.
    auto refuse = [&](std::string error) {
        command.action = DesktopAction::REFUSE;
        command.error = std::move(error);
        return command;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help and version only set flags, so a bad argument after them is still refused.
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--version") {
            version = true;
            continue;
        }
        if (arg.substr(0, 2) != "--") {
            return refuse("vemo: unexpected argument \"" + std::string(arg) +
                          "\" (see vemo --help)");
        }
        const auto equals = arg.find('=');
        // For "--seed=5" equals is 6, so the name is the 4 characters "seed". Without an equals
        // sign the count is huge and substr stops at the end of the argument.
        const std::string_view name = arg.substr(2, equals - 2);
        if (!takesValue(name)) {
            // This inner command is the copy that refuse returned, so the flag must be set on it
            // and not on the outer one.
            DesktopCommand command =
                refuse("vemo: unknown option \"" + std::string(arg.substr(0, equals)) +
                       "\" (see vemo --help)");
            command.unknownOption = true;
            return command;
        }
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            // Only the first equals sign splits, so a value may contain more of them.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like: "--record --help"
            // names a file "--help" and shows no help.
            value = args[++i];
        }
        if (!value) {
            return refuse(optionComplaint(
                name, name == DESKTOP_OPTION_RECORD ? "a file name" : runOptionTakes(name),
                std::nullopt));
        }
        if (auto error = setDesktopOption(command.options, name, *value)) {
            return refuse(std::move(*error));
        }
    }
    // Help wins over version, and either wins over running, whatever their order.
    command.action = help      ? DesktopAction::HELP
                     : version ? DesktopAction::VERSION
                               : DesktopAction::RUN;
    return command;
}

std::string desktopHelp() {
    std::string text = "Usage: vemo [options]\n\nSixty balls fall and bounce.\n\n";
    for (const OptionHelp& option : DESKTOP_OPTIONS_HELP) {
        text.append("--").append(option.name).append(" ").append(option.value).append("\n    ");
        text.append(option.description).append("\n");
    }
    text.append("--help\n    Show this help.\n--version\n    Show the version.\n");
    return text;
}

}  // namespace vemo
