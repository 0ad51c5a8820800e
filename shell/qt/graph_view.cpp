/*
 * Shows a run's graph with its legend and current numbers, and turns mouse and key input on the
 * strip into a change of the shown frame. Painting the strip is what drives the display: it
 * redraws the graph from the run and also refreshes the numbers label. Input handlers therefore
 * change the run first and then ask for a repaint, without touching the label themselves.
 */
#include "shell/qt/graph_view.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/graph_strip.h"
#include "shell/run/numbers_text.h"
#include "shell/run/run_graph.h"

namespace vemo {

GraphStrip::GraphStrip(WindowRun& run, QWidget* keysTo, QLabel* numbers, QWidget* parent)
    : QWidget(parent), run_(run), keysTo_(keysTo), numbers_(numbers) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is drawn
    setFixedHeight(GRAPH_STRIP_HEIGHT);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // never widens the window
    setFocusPolicy(Qt::StrongFocus);
}

void GraphStrip::paintEvent(QPaintEvent* /*event*/) {
    drawRunGraph(run_, width(), pixels_);
    if (pixels_.empty()) {
        return;
    }
    // The image only borrows pixels_, so the vector must not change while it is in use. Rows are
    // packed, with a stride of exactly one widget width.
    const QImage picture(reinterpret_cast<const uchar*>(pixels_.data()), width(), height(),
                         static_cast<qsizetype>(width()) * sizeof(Pixel), QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
    if (numbers_ != nullptr && run_.started) {
        const QString text = QString::fromStdString(numbersText(measureWorld(run_.driver.world)));
        // Repainting the same numbers leaves the label alone.
        if (numbers_->text() != text) {
            numbers_->setText(text);
        }
    }
}

void GraphStrip::showFrameAt(const QMouseEvent& event) {
    // Qt keeps sending moves to the pressed widget during a drag, so x may be negative or beyond
    // the width; it is passed on unclamped.
    if (showGraphFrameAt(run_, static_cast<int>(event.position().x()), width())) {
        update();
    }
}

void GraphStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        showFrameAt(*event);
    }
}

void GraphStrip::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons().testFlag(Qt::LeftButton)) {
        showFrameAt(*event);
    }
}

void GraphStrip::keyPressEvent(QKeyEvent* event) {
    // The timeline's own keys (Home, End, Page Up and Down, Up and Down),
    // as the slider reads them: the strip scrubs as the timeline would.
    if (keysTo_ != nullptr) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                       event->isAutoRepeat(), static_cast<quint16>(event->count()));
        // sendEvent delivers before it returns, so a copy on the stack is enough. Its accepted
        // flag is carried back, letting a key the target refused go on to the strip's parent.
        QCoreApplication::sendEvent(keysTo_, &copy);
        event->setAccepted(copy.isAccepted());
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// The legend as rich text: a square of each colour before its name.
QString legendText() {
    QString text;
    for (const GraphLegendEntry& entry : GRAPH_LEGEND) {
        // The mask drops the top byte and the padding keeps six digits: 0xff0060e0 becomes
        // #0060e0.
        const QString colour =
            QStringLiteral("#%1").arg(entry.colour & 0xffffffu, 6, 16, QLatin1Char('0'));
        text += QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2&nbsp;&nbsp; ")
                    .arg(colour, QString::fromUtf8(entry.name.data(),
                                                   static_cast<qsizetype>(entry.name.size())));
    }
    return text;
}

}  // namespace

GraphView::GraphView(WindowRun& run, QWidget* keysTo, QWidget* parent) : QWidget(parent) {
    legend = new QLabel(legendText(), this);
    legend->setTextFormat(Qt::RichText);
    legend->setWordWrap(false);
    legend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // never widens the window
    legend->setFixedHeight(legend->fontMetrics().lineSpacing() + 4);
    legend->setContentsMargins(4, 0, 4, 0);
    numbers = new QLabel(this);
    numbers->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The legend's fixed height is also its maximum, so both text rows match.
    numbers->setFixedHeight(legend->maximumHeight());
    numbers->setContentsMargins(4, 0, 4, 0);
    numbers->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numbers->setFocusPolicy(Qt::NoFocus);
    // Created after the numbers label, because the strip keeps the pointer it is given here.
    strip = new GraphStrip(run, keysTo, numbers, this);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(legend);
    rows->addWidget(numbers);
    rows->addWidget(strip);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Two text rows plus the strip, with no margins or spacing: a line spacing of 16 gives rows of
    // 20, so 40 above the strip.
    setFixedHeight(2 * legend->maximumHeight() + GRAPH_STRIP_HEIGHT);
}

}  // namespace vemo
