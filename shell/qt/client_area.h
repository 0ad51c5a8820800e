#pragma once

#include <QWidget>
#include <cstdint>

#include "shell/frame_driver.h"

namespace vemo {

// The main window's client area: every paint runs one frame of the frame
// driver at the widget's own size, shows it, and asks for the next paint.
class ClientArea : public QWidget {
    Q_OBJECT

public:
    explicit ClientArea(FrameDriver& driver, QWidget* parent = nullptr);

    // Frames run so far: how tests and measurements see that frames keep coming.
    std::uint64_t frames = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameDriver& driver_;
};

}  // namespace vemo
