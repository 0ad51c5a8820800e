#include "shell/qt/display_messages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vemo {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The only fatal message while QApplication is being constructed is
    // that no platform could be opened. Qt would abort right after this
    // handler returns, so the program ends here, leaving nothing to clean up:
    // no window, and the record (if any) is opened later.
    if (type == QtFatalMsg) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", NO_DISPLAY_LINE);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, QByteArray(context.category), text});
}

}  // namespace

void holdBackDisplayMessages() {
    previousHandler = qInstallMessageHandler(holdBack);
}

void releaseDisplayMessages() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

}  // namespace vemo
