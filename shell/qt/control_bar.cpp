#include "shell/qt/control_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/run/window_run.h"
#include "shell/texts.h"

namespace vemo {

ControlBar::ControlBar(QWidget* parent) : QWidget(parent) {
    // The timeline first: it has the keyboard focus when the window opens,
    // so Home, End and Page Up/Down scrub at once.
    timeline = new Timeline(this);
    timeline->setRange(0, 0);
    timeline->setPageStep(10);
    pause = new QPushButton(QStringLiteral(VEMO_CONTROL_PAUSE), this);
    stepBack = new QPushButton(QStringLiteral(VEMO_CONTROL_STEP_BACK), this);
    stepForward = new QPushButton(QStringLiteral(VEMO_CONTROL_STEP_FORWARD), this);
    speed = new QComboBox(this);
    for (const std::string_view name : SPEED_NAMES) {
        speed->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    speed->setCurrentIndex(static_cast<int>(NORMAL_SPEED));
    auto* speedLabel = new QLabel(QStringLiteral(VEMO_CONTROL_SPEED), this);
    speedLabel->setBuddy(speed);
    restart = new QPushButton(QStringLiteral(VEMO_CONTROL_RESTART), this);
    save = new QPushButton(QStringLiteral(VEMO_CONTROL_SAVE), this);
    open = new QPushButton(QStringLiteral(VEMO_CONTROL_OPEN), this);
    markClip = new QPushButton(QStringLiteral(VEMO_CONTROL_MARK_CLIP), this);
    // It shows the mark, but the run sets it: a click asks, and the state
    // shown afterwards checks it or not.
    markClip->setCheckable(true);
    saveNumbers = new QPushButton(QStringLiteral(VEMO_CONTROL_SAVE_NUMBERS), this);
    saveClip = new QPushButton(QStringLiteral(VEMO_CONTROL_SAVE_CLIP), this);
    // As the clip's mark: the run shows or hides the graph, and says so.
    graph = new QPushButton(QStringLiteral(VEMO_CONTROL_GRAPH), this);
    graph->setCheckable(true);

    makeStatusArea();

    // Four short rows, so that the window keeps the picture's width.
    auto* transport = new QHBoxLayout;
    transport->addWidget(pause);
    transport->addWidget(stepBack);
    transport->addWidget(stepForward);
    transport->addStretch();
    transport->addWidget(speedLabel);
    transport->addWidget(speed);
    auto* runs = new QHBoxLayout;
    runs->addWidget(restart);
    runs->addStretch();
    runs->addWidget(save);
    runs->addWidget(open);
    // What the run gives out besides itself: a clip's mark, its graph, its
    // numbers and the clip.
    auto* clips = new QHBoxLayout;
    clips->addWidget(markClip);
    clips->addWidget(graph);
    clips->addStretch();
    clips->addWidget(saveNumbers);
    clips->addWidget(saveClip);
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(timeline);
    rows->addLayout(transport);
    // The clip's row before the runs' (Restart, Save run, Open run), which
    // stays the last above the status line.
    rows->addLayout(clips);
    rows->addLayout(runs);
    rows->addWidget(statusArea);
}

void ControlBar::makeStatusArea() {
    // The status line is longer than the picture is wide: it wraps onto a
    // second line, of a height fixed so that the picture above never changes
    // size with the text, and it never widens the window.
    status = new QLabel(this);
    status->setWordWrap(true);
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    status->setFixedHeight(2 * status->fontMetrics().lineSpacing());
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->setFocusPolicy(Qt::NoFocus);

    opening = new QWidget(this);
    progress = new QProgressBar(opening);
    progress->setRange(0, PROGRESS_STEPS);
    progress->setAccessibleName(QStringLiteral(VEMO_CONTROL_OPENING));
    cancelOpen = new QPushButton(QStringLiteral(VEMO_CONTROL_CANCEL), opening);
    auto* openingRow = new QHBoxLayout(opening);
    openingRow->setContentsMargins(0, 0, 0, 0);
    openingRow->addWidget(progress, 1);
    openingRow->addWidget(cancelOpen);
    // One above the other, so that the window keeps its height either way.
    statusArea = new QStackedWidget(this);
    statusArea->addWidget(status);
    statusArea->addWidget(opening);
    statusArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    statusArea->setFixedHeight(std::max(status->minimumHeight(), opening->sizeHint().height()));
}

void ControlBar::showOpening(std::optional<double> done) {
    if (done) {
        progress->setValue(static_cast<int>(*done * PROGRESS_STEPS));
        statusArea->setCurrentWidget(opening);
    } else {
        statusArea->setCurrentWidget(status);
    }
}

}  // namespace vemo
