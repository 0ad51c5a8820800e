#pragma once

#include <QWidget>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/run/window_run.h"

class QLabel;

namespace vemo {

// The energy graph's strip itself, GRAPH_STRIP_HEIGHT pixels tall: the
// run's strip (drawRunGraph) drawn at the widget's own width, unscaled. A
// click or a drag shows the frame under the pointer (showGraphFrameAt);
// with the focus, the keys the run does not take are the timeline's,
// handed to `keysTo` so that the strip scrubs exactly as the timeline does.
class GraphStrip : public QWidget {
    Q_OBJECT

public:
    GraphStrip(WindowRun& run, QWidget* keysTo, QLabel* numbers, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFrameAt(const QMouseEvent& event);

    WindowRun& run_;
    QWidget* keysTo_;
    QLabel* numbers_;
    std::vector<Pixel> pixels_;
};

// The graph below the picture while the run shows it: the legend, a line of
// text with a swatch of each series' colour (GRAPH_LEGEND), and the shown
// frame's numbers (numbersText, as the status line writes them, which may
// wrap out of sight there), above the strip.
class GraphView : public QWidget {
    Q_OBJECT

public:
    GraphView(WindowRun& run, QWidget* keysTo, QWidget* parent = nullptr);

    QLabel* legend = nullptr;
    QLabel* numbers = nullptr;
    GraphStrip* strip = nullptr;
};

}  // namespace vemo
