#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace vemo {

// The widgets of the run's controls below the picture: the timeline, the
// buttons and the speed choice, and the status line. It only holds and lays
// them out; the main window wires them to the run.
class ControlBar : public QWidget {
    Q_OBJECT

public:
    explicit ControlBar(QWidget* parent = nullptr);

    QSlider* timeline = nullptr;   // frames 0 to the last kept
    QPushButton* pause = nullptr;  // reads Pause or Resume
    QPushButton* stepBack = nullptr;
    QPushButton* stepForward = nullptr;
    QComboBox* speed = nullptr;  // SPEED_NAMES, in their order
    QPushButton* restart = nullptr;
    QPushButton* save = nullptr;
    QPushButton* open = nullptr;
    QLabel* status = nullptr;
};

}  // namespace vemo
