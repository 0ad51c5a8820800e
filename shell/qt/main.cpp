// vemo: sixty balls falling and bouncing in a window, until it is closed.

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/qt/display_messages.h"
#include "shell/qt/main_window.h"
#include "shell/run/control_keys.h"
#include "shell/run/desktop_command.h"
#include "shell/run/window_run.h"
#include "shell/run/window_run_start.h"
#include "shell/texts.h"

namespace {

using namespace vemo;

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

void showKeys() {
    std::fputs(("\nKeys with --controls:\n" + controlKeysHelp() + "\n" + graphHelp()).c_str(),
               stdout);
}

// The help in the layout of Qt programs, from the one table of options,
// then the keys from the one table of keys: QCommandLineParser only prints
// it, and for --help-all adds Qt's own options, which only Qt knows.
void showHelp(bool withQtOptions) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(VEMO_ABOUT_LINE));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const RunOptionRow& row : RUN_OPTIONS) {
        if ((row.takers & DESKTOP) != 0) {
            parser.addOption({text(row.name), text(runOptionHelp(row)), text(row.value)});
        }
    }
    parser.addOption(
        {text(RECORD_OPTION.name), text(RECORD_OPTION.help), text(RECORD_OPTION.value)});
    if (withQtOptions) {
        // The parser prints this help only on its way out of the program.
        std::atexit(showKeys);
        parser.process(QStringList{QCoreApplication::arguments().value(0),
                                   QStringLiteral("--help-all")});  // prints and exits
    }
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    showKeys();
}

// The program's arguments after its name, as parseDesktopCommand reads them.
DesktopCommand readCommandLine() {
    std::vector<std::string> args;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        args.push_back(arg.toStdString());
    }
    const std::vector<std::string_view> views(args.begin(), args.end());
    return parseDesktopCommand(views);
}

// Answers what needs no window: --help, --version and a refused option.
// Returns the exit code, or nothing when the program is to run.
std::optional<int> answerWithoutWindow(const DesktopCommand& command) {
    switch (command.action) {
        case DesktopAction::REFUSE:
            std::fprintf(stderr, "%s\n", command.why.c_str());
            return EXIT_REFUSED;
        case DesktopAction::HELP:
        case DesktopAction::HELP_ALL:
            showHelp(command.action == DesktopAction::HELP_ALL);
            return 0;
        case DesktopAction::VERSION:
            std::printf("%s\n", std::string(desktopVersion()).c_str());
            return 0;
        case DesktopAction::RUN:
            break;
    }
    return std::nullopt;
}

// QApplication needs a display, and `vemo --help` on a machine without one
// must still answer; so the command line is read first without a GUI. An
// option unknown to us there may be one of Qt's own (-platform, -display),
// which only QApplication takes out: that verdict waits for the second
// reading. Listing Qt's options here instead would go stale with Qt.
std::optional<int> answerBeforeQt(int argc, char** argv) {
    const QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral(VEMO_TITLE));
    QCoreApplication::setApplicationVersion(text(desktopVersionNumber()));
    const DesktopCommand command = readCommandLine();
    if (command.unknownOption) {
        return std::nullopt;
    }
    return answerWithoutWindow(command);
}

// The command line's UTF-8 names in the file system's encoding.
std::filesystem::path platformPath(const std::string& name) {
    return QFile::encodeName(QString::fromStdString(name)).toStdString();
}

// Qt's Wayland client (6.4, as Debian 12 ships it) can hang for good in
// its own teardown: the display's destructor waits for its event thread,
// which may be waiting in wl_display_read_events for a read that the main
// thread prepared and will never finish (seen under weston, about one exit
// in twenty on a busy machine). By the time the loop returns the run has
// ended and its record is written, so on Wayland the process ends here with
// the loop's code; what the teardown would free, the process's end frees.
void endBeforeWaylandTeardown(int code) {
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = answerBeforeQt(argc, argv)) {
        return *answered;
    }
    // Qt takes its own options (-platform, -display, ...) out first.
    holdBackDisplayMessages();
    QApplication app(argc, argv);
    releaseDisplayMessages();
    prepareApplication();
    const DesktopCommand command = readCommandLine();
    if (const auto answered = answerWithoutWindow(command)) {
        return *answered;
    }

    WindowRun run;
    Outcome<WindowRunStart> start = startWindowRun(run, command.options, platformPath);
    if (!start.value) {
        std::fprintf(stderr, "%s\n", start.why.c_str());
        return EXIT_REFUSED;
    }
    MainWindow window(run);
    createMainWindow(window, run);
    openStartedRun(run, *start.value);
    // Closing the window ends the run (endWindowRun) and the loop with its code.
    const int code = QApplication::exec();
    endBeforeWaylandTeardown(code);
    return code;
}
