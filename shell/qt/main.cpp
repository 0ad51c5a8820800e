// vemo: sixty balls falling and bouncing in a window, until it is closed.

#include <QApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "shell/desktop_options.h"
#include "shell/frame_driver.h"
#include "shell/qt/command_line.h"
#include "shell/qt/display_messages.h"
#include "shell/qt/main_window.h"
#include "shell/run_record.h"
#include "shell/texts.h"

namespace {

using namespace vemo;

// Answers what needs no window: --help, --version and a refused option.
// Returns the exit code, or nothing when the program is to run.
std::optional<int> answerWithoutWindow(const DesktopCommand& command, const QString& help) {
    switch (command.action) {
        case DesktopAction::REFUSE:
            std::fprintf(stderr, "%s\n", command.error.c_str());
            return EXIT_REFUSED;
        case DesktopAction::HELP:
            std::fputs(help.toLocal8Bit().constData(), stdout);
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
    QString help;
    const DesktopCommand command = parseCommandLine(QCoreApplication::arguments(), help);
    if (command.unknownOption) {
        return std::nullopt;
    }
    return answerWithoutWindow(command, help);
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
    QString help;
    const DesktopCommand command = parseCommandLine(QCoreApplication::arguments(), help);
    if (const auto answered = answerWithoutWindow(command, help)) {
        return *answered;
    }

    RecordWriter record;
    const std::string& recordPath = command.options.recordPath;
    if (!recordPath.empty()) {
        const QByteArray path = QFile::encodeName(QString::fromStdString(recordPath));
        record.file = std::fopen(path.constData(), "wb");
        if (record.file == nullptr) {
            std::fprintf(stderr, "vemo: --record cannot write \"%s\": %s\n", recordPath.c_str(),
                         std::strerror(errno));
            return EXIT_REFUSED;
        }
    }

    FrameDriver driver;
    driver.options = command.options.run;
    MainWindow window(driver);
    window.client->record = record.file != nullptr ? &record : nullptr;
    createMainWindow(window, driver);
    const int status = QApplication::exec();
    if (!closeRecord(record)) {
        std::fprintf(stderr, "vemo: the record \"%s\" is incomplete: a write failed\n",
                     recordPath.c_str());
        return 1;
    }
    return status;
}
