#include "shell/qt/client_area.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "world/hands.h"

namespace vemo {

namespace {
constexpr std::uint32_t MOUSE_POINTER = 0;  // the desktop has one pointer
}  // namespace

ClientArea::ClientArea(WindowRun& run, QWidget* parent) : QWidget(parent), run_(run) {
    // Each frame covers every pixel, so nothing may erase between frames:
    // erasing first would flash white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    pace.setTimerType(Qt::PreciseTimer);
    connect(&pace, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // Touches the area ignores become the left button, and only an area
    // that takes touches hears of a cancelled one. Without controls no hand
    // is ever held, and the area stays as it always was.
    setAttribute(Qt::WA_AcceptTouchEvents, run_.options.controls);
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
    // Drawn from the world's own hand, so that a hold however it ends (a
    // release, Escape, a lost pointer) gives the arrow back.
    const bool holding = run_.driver.world.hands[MOUSE_POINTER].state == Hand::State::HOLDING;
    if (holding != (cursor().shape() == Qt::ClosedHandCursor)) {
        if (holding) {
            setCursor(Qt::ClosedHandCursor);
        } else {
            unsetCursor();
        }
    }
    askForFrames();
    Q_EMIT painted();
}

bool ClientArea::point(PointerEvent::Kind kind, QPointF at) {
    // The frame is drawn in these logical pixels: one unit to a pixel.
    return takeInput(run_, pointerInput(kind, MOUSE_POINTER, at.x(), at.y(), 1));
}

void ClientArea::loseThePointer() {
    (void)point(PointerEvent::Kind::CANCEL, {});
}

bool ClientArea::event(QEvent* event) {
    // The window's deactivation reaches each of its widgets.
    if (event->type() == QEvent::TouchCancel || event->type() == QEvent::WindowDeactivate) {
        loseThePointer();
    }
    return QWidget::event(event);
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !point(PointerEvent::Kind::PRESS, event->position())) {
        QWidget::mousePressEvent(event);
    }
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    // Without mouse tracking a move comes only with a button down; the
    // left one must be among them.
    if (!event->buttons().testFlag(Qt::LeftButton) ||
        !point(PointerEvent::Kind::MOVE, event->position())) {
        QWidget::mouseMoveEvent(event);
    }
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton ||
        !point(PointerEvent::Kind::RELEASE, event->position())) {
        QWidget::mouseReleaseEvent(event);
    }
}

void ClientArea::leaveEvent(QEvent* event) {
    // With the button down Qt keeps the pointer to the area and says it left
    // only after the release: a leave is a pointer the area no longer has.
    loseThePointer();
    QWidget::leaveEvent(event);
}

}  // namespace vemo
