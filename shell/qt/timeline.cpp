#include "shell/qt/timeline.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vemo {

Timeline::Timeline(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void Timeline::setMark(std::optional<int> frame) {
    if (frame != mark_) {
        mark_ = frame;
        update();
    }
}

int Timeline::markX(int frame) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's centre at that frame, as the style places the handle.
    const int span = groove.width() - handle.width();
    return groove.left() + handle.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), frame, span, option.upsideDown);
}

void Timeline::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    // A mark past the last frame kept (a branch from before it) has no place
    // on the timeline until the run reaches it again.
    if (!mark_ || *mark_ > maximum()) {
        return;
    }
    // Across the whole height, in the text's colour: the groove alone
    // (filled up to the handle in some styles) would hide it.
    QPainter painter(this);
    painter.fillRect(markX(*mark_) - 1, 0, 2, height(), palette().color(QPalette::WindowText));
}

}  // namespace vemo
