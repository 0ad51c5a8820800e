#include "shell/qt/client_area.h"

#include <QImage>
#include <QPainter>

namespace vemo {

ClientArea::ClientArea(FrameDriver& driver, QWidget* parent) : QWidget(parent), driver_(driver) {
    // Each frame covers every pixel, so nothing may erase between frames:
    // erasing first would flash white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (driver_.options.frameMs) {
        // A precise timer keeps to its schedule rather than drifting by each
        // frame's own time, and when frames take longer than the tick it
        // skips ticks instead of bunching them up.
        pace.setTimerType(Qt::PreciseTimer);
        pace.setInterval(static_cast<int>(*driver_.options.frameMs));
        connect(&pace, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        pace.start();
    }
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
    const ClientSize client{width(), height()};
    const FrameView view = onPaint(driver_, client);
    ++frames;
    if (record != nullptr) {
        recordFrame(*record, driver_, client);
    }
    if (view.pixels != nullptr && view.width > 0 && view.height > 0) {
        // The frame's pixels are already RGB32: wrap them, do not copy.
        const QImage picture(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height,
                             static_cast<qsizetype>(view.stride) * sizeof(Pixel),
                             QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
    }
    if (!stillStepping(driver_)) {
        pace.stop();  // the last frame stays; nothing more to step
        return;
    }
    // Without a frame clock there is no timer: the next frame follows as soon
    // as the event loop is idle, in the main loop and in every modal one alike.
    if (!driver_.options.frameMs) {
        update();
    }
}

}  // namespace vemo
