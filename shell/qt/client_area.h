#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "shell/frame_driver.h"
#include "shell/run/run_record.h"

namespace vemo {

// The main window's client area: every paint runs one frame of the frame
// driver at the widget's own size, shows it, and asks for the next paint:
// at once, or on the next tick of a fixed frame clock. Once a frame limit
// is reached it asks for none; the window system's repaints still show the
// last frame.
class ClientArea : public QWidget {
    Q_OBJECT

public:
    // The driver's options must be set: they decide the pace.
    explicit ClientArea(FrameDriver& driver, QWidget* parent = nullptr);

    // Frames run so far: how tests and measurements see that frames keep coming.
    std::uint64_t frames = 0;
    // Where each frame is recorded, when the run is.
    RecordWriter* record = nullptr;
    // Ticks one frame every frameMs of real time; idle without a frame clock.
    QTimer pace;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameDriver& driver_;
};

}  // namespace vemo
