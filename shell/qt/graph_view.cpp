#include "shell/qt/graph_view.h"

#include <QImage>
#include <QPainter>

#include "shell/graph_strip.h"
#include "shell/run/run_graph.h"

namespace vemo {

GraphView::GraphView(WindowRun& run, QWidget* parent) : QWidget(parent), run_(run) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is drawn
    setFixedHeight(GRAPH_STRIP_HEIGHT);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // never widens the window
}

void GraphView::paintEvent(QPaintEvent* /*event*/) {
    drawRunGraph(run_, width(), pixels_);
    if (pixels_.empty()) {
        return;
    }
    const QImage picture(reinterpret_cast<const uchar*>(pixels_.data()), width(), height(),
                         static_cast<qsizetype>(width()) * sizeof(Pixel), QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

}  // namespace vemo
