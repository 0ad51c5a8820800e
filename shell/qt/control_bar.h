#pragma once

#include <QWidget>
#include <optional>

#include "shell/qt/timeline.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace vemo {

// The widgets of the run's controls below the picture: the timeline, the
// buttons and the speed choice, and the status line, in whose place a long
// Open run shows its progress and a Cancel button. It only holds and lays
// them out; the main window wires them to the run.
class ControlBar : public QWidget {
    Q_OBJECT

public:
    explicit ControlBar(QWidget* parent = nullptr);

    Timeline* timeline = nullptr;  // frames 0 to the last kept, and the clip's mark
    QPushButton* pause = nullptr;  // reads Pause or Resume
    QPushButton* stepBack = nullptr;
    QPushButton* stepForward = nullptr;
    QComboBox* speed = nullptr;  // SPEED_NAMES, in their order
    QPushButton* restart = nullptr;
    QPushButton* save = nullptr;
    QPushButton* open = nullptr;
    QPushButton* markClip = nullptr;  // checked while the clip mark is set
    QPushButton* saveClip = nullptr;
    QPushButton* saveNumbers = nullptr;
    QPushButton* graph = nullptr;  // checked while the graph is shown
    QLabel* status = nullptr;
    QWidget* opening = nullptr;        // the progress and Cancel, in the status line's place
    QProgressBar* progress = nullptr;  // 0 to PROGRESS_STEPS
    QPushButton* cancelOpen = nullptr;
    QStackedWidget* statusArea = nullptr;  // the status line or the opening

    static constexpr int PROGRESS_STEPS = 1000;
    // Shows the opening's progress, or with none the status line again.
    void showOpening(std::optional<double> done);

private:
    void makeStatusArea();
};

}  // namespace vemo
