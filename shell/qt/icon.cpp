#include "shell/qt/icon.h"

// Resources compiled into a static library are only registered when something
// asks for them; nothing else refers to them, so the linker would drop them.
static void registerShellResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(vemo);
        return true;
    }();
    (void)registered;
}

namespace vemo {

QIcon mainIcon() {
    registerShellResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/vemo-32.png"));
    icon.addFile(QStringLiteral(":/icons/vemo-16.png"));
    return icon;
}

}  // namespace vemo
