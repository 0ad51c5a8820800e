#pragma once

#include <QWidget>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/run/window_run.h"

namespace vemo {

// The energy graph of the run, a strip of GRAPH_STRIP_HEIGHT pixels below
// the picture while the run shows it: the run's graph brought to the shown
// frame (showGraphAt) and drawn at the strip's own width, unscaled.
class GraphView : public QWidget {
    Q_OBJECT

public:
    explicit GraphView(WindowRun& run, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WindowRun& run_;
    std::vector<Pixel> pixels_;
};

}  // namespace vemo
