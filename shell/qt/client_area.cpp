#include "shell/qt/client_area.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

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

namespace {

void drawFrame(QWidget& widget, const FrameView& view) {
    if (view.pixels != nullptr && view.width > 0 && view.height > 0) {
        // The frame's pixels are already RGB32: wrap them, do not copy.
        const QImage picture(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height,
                             static_cast<qsizetype>(view.stride) * sizeof(Pixel),
                             QImage::Format_RGB32);
        QPainter painter(&widget);
        painter.drawImage(0, 0, picture);
    }
}

// Real milliseconds between a controlled run's ticks: half of a frame's
// period at the run's speed.
int controlledTickMs(const ControlledRun& run) {
    const std::uint32_t periodQuarterMs = *run.options.frameMs * 4;
    return static_cast<int>(
        std::max<std::uint32_t>(1, periodQuarterMs / SPEED_QUARTERS[run.speed] / 2));
}

}  // namespace

ClientArea::ClientArea(ControlledRun& run, QWidget* parent)
    : QWidget(parent), driver_(run.driver), run_(&run) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    pace.setTimerType(Qt::PreciseTimer);
    connect(&pace, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    offerFrames();
}

void ClientArea::offerFrames() {
    if (!wantsFrames(*run_)) {
        return;
    }
    if (!run_->options.frameMs) {
        update();
        return;
    }
    const int tick = controlledTickMs(*run_);
    if (!pace.isActive() || pace.interval() != tick) {
        pace.start(tick);
    }
}

void ClientArea::paintRun() {
    drawFrame(*this, paintControlled(*run_, {width(), height()}));
    ++frames;
    Q_EMIT painted();
    if (!wantsFrames(*run_)) {
        pace.stop();  // paused or at the limit: idle until a control
        return;
    }
    offerFrames();
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
    if (run_ != nullptr) {
        paintRun();
        return;
    }
    const ClientSize client{width(), height()};
    const FrameView view = onPaint(driver_, client);
    ++frames;
    if (record != nullptr) {
        recordFrame(*record, driver_, client);
    }
    drawFrame(*this, view);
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
