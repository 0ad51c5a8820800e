// vemo: sixty balls falling and bouncing in a window, until it is closed.

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/frame_driver.h"
#include "shell/qt/display_messages.h"
#include "shell/qt/main_window.h"
#include "shell/run/controlled_run.h"
#include "shell/run/desktop_command.h"
#include "shell/run/run_record.h"
#include "shell/texts.h"

namespace {

using namespace vemo;

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// The help in the layout of Qt programs, from the one table of options:
// QCommandLineParser only prints it, and for --help-all adds Qt's own
// options, which only Qt knows.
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
        parser.process(QStringList{QCoreApplication::arguments().value(0),
                                   QStringLiteral("--help-all")});  // prints and exits
    }
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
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

    RecordWriter record;
    record.path = command.options.recordPath;
    if (!record.path.empty()) {
        const QByteArray path = QFile::encodeName(QString::fromStdString(record.path));
        record.file = std::fopen(path.constData(), "wb");
        if (record.file == nullptr) {
            std::fprintf(stderr, "%s\n",
                         recordUnwritable(record.path, std::strerror(errno)).c_str());
            return EXIT_REFUSED;
        }
    }

    int status = 0;
    if (command.options.run.controls) {
        ControlledRun run;
        run.options = command.options.run;
        MainWindow window(run);
        createMainWindow(window, run.driver);
        status = QApplication::exec();
        // With controls the record is the run as it stands at the end, as
        // Save run writes it: a record written frame by frame would not
        // follow the steps back and the branches.
        if (!record.path.empty()) {
            std::fclose(record.file);
            record.file = nullptr;
            if (const Outcome<> saved = saveRun(run, record.path); !saved.value) {
                std::fprintf(stderr, "%s\n", saved.why.c_str());
                return 1;
            }
        }
    } else {
        FrameDriver driver;
        driver.options = command.options.run;
        MainWindow window(driver);
        window.client->record = record.file != nullptr ? &record : nullptr;
        createMainWindow(window, driver);
        status = QApplication::exec();
    }
    if (const Outcome<> closed = closeRecord(record); !closed.value) {
        std::fprintf(stderr, "%s\n", closed.why.c_str());
        return 1;
    }
    return status;
}
