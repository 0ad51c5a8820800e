/*
 * Turns the argument list into a DesktopCommand: the option table is registered with Qt's parser,
 * the arguments are parsed, and each option given goes through setDesktopOption. The first failure
 * ends the reading with a refusal that carries its message. Nothing is printed and the process is
 * not ended here, so the caller acts on the returned action. The help text is filled in before
 * parsing, so it is there even for a refused line.
 */
#include "shell/qt/command_line.h"

#include <QCommandLineParser>
#include <vector>

namespace vemo {
namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

DesktopCommand refused(std::string error) {
    DesktopCommand command;
    command.action = DesktopAction::REFUSE;
    command.error = std::move(error);
    return command;
}

}  // namespace

DesktopCommand parseCommandLine(const QStringList& arguments, QString& help) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sixty balls fall and bounce."));
    // Long options only: "-seed" is not taken for "-s -e -e -d".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    std::vector<QCommandLineOption> options;
    for (const OptionHelp& option : DESKTOP_OPTIONS_HELP) {
        options.emplace_back(text(option.name), text(option.description), text(option.value));
        parser.addOption(options.back());
    }
    help = parser.helpText();

    // parse() only reports failure, where process() would print and exit.
    if (!parser.parse(arguments)) {
        // A value option at the very end has no value: say what it takes, in
        // the words of every other refused value.
        const QString last = arguments.size() > 1 ? arguments.last() : QString();
        // A line ending in "--seed" gives the name "seed"; a single dash is cut the same way.
        const std::string name =
            last.mid(last.startsWith(QStringLiteral("--")) ? 2 : 1).toStdString();
        if (parser.unknownOptionNames().isEmpty() && takesValue(name)) {
            return refused(optionComplaint(
                name, name == DESKTOP_OPTION_RECORD ? "a file name" : runOptionTakes(name),
                std::nullopt));
        }
        // Flagged so that the caller can tell an unknown name from other refusals.
        if (!parser.unknownOptionNames().isEmpty()) {
            DesktopCommand command =
                refused("vemo: unknown option \"--" +
                        parser.unknownOptionNames().first().toStdString() + "\" (see vemo --help)");
            command.unknownOption = true;
            return command;
        }
        return refused("vemo: " + parser.errorText().toStdString() + " (see vemo --help)");
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refused("vemo: unexpected argument \"" +
                       parser.positionalArguments().first().toStdString() + "\" (see vemo --help)");
    }
    DesktopCommand command;
    for (const QCommandLineOption& option : options) {
        if (!parser.isSet(option)) {
            continue;
        }
        const std::string name = option.names().first().toStdString();
        // Options are taken in table order, so of two bad values the one listed first there is
        // reported. A repeated option yields its last value.
        if (auto error =
                setDesktopOption(command.options, name, parser.value(option).toStdString())) {
            return refused(std::move(*error));
        }
    }
    // Reached only once every given value was accepted, so a bad value is refused even beside
    // --help. Help wins over version.
    command.action = parser.isSet(helpOption)      ? DesktopAction::HELP
                     : parser.isSet(versionOption) ? DesktopAction::VERSION
                                                   : DesktopAction::RUN;
    return command;
}

}  // namespace vemo
