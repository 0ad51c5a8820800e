#include "shell/qt/client_area.h"

#include <QImage>
#include <QPainter>

namespace vemo {

ClientArea::ClientArea(FrameDriver& driver, QWidget* parent) : QWidget(parent), driver_(driver) {
    // Each frame covers every pixel, so nothing may erase between frames:
    // erasing first would flash white.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
    const FrameView view = onPaint(driver_, ClientSize{width(), height()});
    ++frames;
    if (view.pixels != nullptr && view.width > 0 && view.height > 0) {
        // The frame's pixels are already RGB32: wrap them, do not copy.
        const QImage picture(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height,
                             static_cast<qsizetype>(view.stride) * sizeof(Pixel),
                             QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
    }
    // No timer: the next frame follows as soon as the event loop is idle, in
    // the main loop and in every modal one alike.
    update();
}

}  // namespace vemo
