#include "shell/qt/client_area.h"

#include <QImage>
#include <QPainter>

namespace vemo {

ClientArea::ClientArea(WindowRun& run, QWidget* parent) : QWidget(parent), run_(run) {
    // Each frame covers every pixel, so nothing may erase between frames:
    // erasing first would flash white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    pace.setTimerType(Qt::PreciseTimer);
    connect(&pace, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    askForFrames();
}

void ClientArea::askForFrames() {
    if (!wantsFrames(run_)) {
        pace.stop();
        return;
    }
    const std::optional<int> tick = frameTickMs(run_);
    if (!tick) {
        // No timer on the real clock: the next frame follows as soon as the
        // event loop is idle, in the main loop and in every modal one alike.
        update();
    } else if (!pace.isActive() || pace.interval() != *tick) {
        pace.start(*tick);
    }
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
    const FrameView view = paintFrame(run_, {width(), height()});
    ++frames;
    if (view.pixels != nullptr && view.width > 0 && view.height > 0) {
        // The frame's pixels are already RGB32: wrap them, do not copy.
        const QImage picture(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height,
                             static_cast<qsizetype>(view.stride) * sizeof(Pixel),
                             QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
    }
    askForFrames();
}

}  // namespace vemo
