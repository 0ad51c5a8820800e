#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "shell/run/window_run.h"

namespace vemo {

// The main window's client area: every paint is the run's (paintFrame) at
// the widget's own size, shown unscaled, followed by a request for the next
// paint while the run wants frames: at once on the real clock, on the next
// tick of a fixed frame clock. Once the run wants none (a frame limit,
// paused) it asks for none; the window system's repaints still show the
// frame.
//
// The left button is pointer 0 of the run, in the client area's logical
// pixels, the very ones the frame is painted in; a touch arrives as that
// button too, as Qt makes it. The pointer is lost, and the run told so,
// when the window stops being the active one, the pointer leaves the area
// without a button down, or a touch is cancelled. Without controls the run
// takes none of it and the events go on as they always went.
class ClientArea : public QWidget {
    Q_OBJECT

public:
    // The run's options must be set: they decide the pace.
    explicit ClientArea(WindowRun& run, QWidget* parent = nullptr);

    // Asks for paints again if the run wants them now, at its current pace.
    void askForFrames();

    // Paints so far: how tests and measurements see that frames keep coming.
    std::uint64_t frames = 0;
    // On a fixed frame clock, ticks a paint every frameTickMs. A precise
    // timer keeps to its schedule rather than drifting by each frame's own
    // time, and when frames take longer than the tick it skips ticks instead
    // of bunching them up.
    QTimer pace;

Q_SIGNALS:
    // After each paint: what is drawn beside the picture follows it.
    void painted();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool point(PointerEvent::Kind kind, QPointF at);
    void loseThePointer();

    WindowRun& run_;
};

}  // namespace vemo
