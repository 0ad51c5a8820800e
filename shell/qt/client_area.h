#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "shell/frame_driver.h"
#include "shell/run/controlled_run.h"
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
    // The same for a run in the user's hands: each paint is the run's
    // (paintControlled), and frames are asked for only while it wants them.
    explicit ClientArea(ControlledRun& run, QWidget* parent = nullptr);

    // After a control: asks for frames again if the run wants them now, at
    // the pace of its speed.
    void offerFrames();

    // Frames run so far: how tests and measurements see that frames keep coming.
    std::uint64_t frames = 0;
    // Where each frame is recorded, when the run is.
    RecordWriter* record = nullptr;
    // Ticks one frame every frameMs of real time; idle without a frame clock.
    // A controlled run's ticks come twice as often as its frames are due at
    // its speed: its own pacer picks the frames, and a tick a millisecond
    // early then costs a redraw rather than a frame.
    QTimer pace;

Q_SIGNALS:
    // A controlled run's frame has been painted: the controls show its state.
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintRun();

    FrameDriver& driver_;
    ControlledRun* run_ = nullptr;
};

}  // namespace vemo
