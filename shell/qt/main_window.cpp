#include "shell/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/qt/about_box.h"
#include "shell/qt/icon.h"
#include "shell/texts.h"

namespace vemo {

MainWindow::MainWindow(FrameDriver& driver) : driver_(driver) {
    client = new ClientArea(driver_, this);
    setCentralWidget(client);
    addMenus();
}

MainWindow::MainWindow(ControlledRun& run) : driver_(run.driver), run_(&run) {
    auto* centre = new QWidget(this);
    client = new ClientArea(run, centre);
    controls = new ControlBar(centre);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client, 1);
    layout->addWidget(controls);
    setCentralWidget(centre);
    addMenus();
    addControls();
}

void MainWindow::addMenus() {
    setWindowTitle(QStringLiteral(VEMO_TITLE));
    setWindowIcon(mainIcon());

    fileMenu = menuBar()->addMenu(QStringLiteral(VEMO_MENU_FILE));
    connect(fileMenu->addAction(QStringLiteral(VEMO_MENU_FILE_EXIT)), &QAction::triggered, this,
            &QWidget::close);
    helpMenu = menuBar()->addMenu(QStringLiteral(VEMO_MENU_HELP));
    connect(helpMenu->addAction(QStringLiteral(VEMO_MENU_HELP_ABOUT)), &QAction::triggered, this,
            &MainWindow::showAbout);

    // Alt+Shift+/ is deliberately not among them: on a US keyboard it is the
    // very keystroke of Alt+?, and two matching shortcuts make Qt fire neither.
    for (const QKeyCombination keys : {Qt::ALT | Qt::Key_Question, Qt::ALT | Qt::Key_Slash}) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this,
                &MainWindow::showAbout);
    }
}

void MainWindow::addControls() {
    const std::pair<QPushButton*, Control> buttons[] = {
        {controls->pause, Control::PauseResume},
        {controls->stepBack, Control::StepBack},
        {controls->stepForward, Control::StepForward},
        {controls->save, Control::Save},
        {controls->open, Control::Open},
    };
    for (const auto& button : buttons) {
        const Control what = button.second;
        connect(button.first, &QPushButton::clicked, this, [this, what] { control(what); });
    }
    // As R and Shift+R: a new seed, or with Shift held the same run again.
    connect(controls->restart, &QPushButton::clicked, this, [this] {
        control(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)
                    ? Control::RestartSameSeed
                    : Control::RestartNewSeed);
    });
    connect(controls->timeline, &QSlider::valueChanged, this, [this](int frame) {
        if (static_cast<std::uint64_t>(frame) != run_->shown) {
            showFrame(*run_, static_cast<std::uint64_t>(frame));
            afterControl();
        }
    });
    connect(controls->speed, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            setSpeed(*run_, static_cast<std::uint32_t>(index));
            afterControl();
        }
    });
    connect(client, &ClientArea::painted, this, &MainWindow::showRunNowAndThen);
    controls->timeline->setFocus();
    // Keys are taken before the widget with the focus sees them, so that
    // Space on a focused button pauses instead of clicking it too, and the
    // arrows step rather than nudge the timeline.
    qApp->installEventFilter(this);
}

void MainWindow::showAbout() {
    showAboutBox(*this, *client);
}

Control controlOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & (Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return Control::None;  // Alt opens the menus and the About box
    }
    std::string name;
    const int key = event.key();
    if (key == Qt::Key_Space) {
        name = "Space";
    } else if (key == Qt::Key_Left) {
        name = "Left";
    } else if (key == Qt::Key_Right) {
        name = "Right";
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // By the key, not its text: with Control held the text is a control
        // character.
        name = static_cast<char>('a' + (key - Qt::Key_A));
    } else if (event.text().size() == 1 && event.text()[0].isPrint()) {
        name = event.text().toStdString();
    } else {
        return Control::None;
    }
    return controlForKey({.name = name,
                          .shift = (modifiers & Qt::ShiftModifier) != 0,
                          .control = (modifiers & Qt::ControlModifier) != 0});
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) {
        return false;  // a dialog's keys are the dialog's
    }
    if (qobject_cast<QMenuBar*>(widget) != nullptr) {
        return false;  // after Alt the arrows walk the menus
    }
    const Control asked = controlOf(*static_cast<QKeyEvent*>(event));
    if (asked == Control::None) {
        return false;
    }
    control(asked);
    return true;
}

void MainWindow::control(Control asked) {
    if (asked == Control::Save) {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral(VEMO_CONTROL_SAVE), QStringLiteral(VEMO_RUN_FILE_NAME),
            QStringLiteral(VEMO_RUN_FILES), nullptr, QFileDialog::DontUseNativeDialog);
        if (!path.isEmpty()) {
            (void)saveRunTo(path);
        }
        return;
    }
    if (asked == Control::Open) {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral(VEMO_CONTROL_OPEN), QString(), QStringLiteral(VEMO_RUN_FILES),
            nullptr, QFileDialog::DontUseNativeDialog);
        if (!path.isEmpty()) {
            (void)openRunFrom(path);
        }
        return;
    }
    if (applyControl(*run_, asked)) {
        afterControl();
    }
}

namespace {

std::filesystem::path pathOf(const QString& path) {
    return {QFile::encodeName(path).toStdString()};
}

}  // namespace

bool MainWindow::saveRunTo(const QString& path) {
    const Outcome<> saved = saveRun(*run_, pathOf(path));
    if (!saved.value) {
        refuse(saved.why);
    }
    return saved.value.has_value();
}

bool MainWindow::openRunFrom(const QString& path) {
    const Outcome<> opened = openRun(*run_, pathOf(path));
    if (!opened.value) {
        refuse(opened.why);
        return false;
    }
    afterControl();
    return true;
}

void MainWindow::refuse(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    // Not modal to the application: the run goes on behind it.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral(VEMO_TITLE),
                                QString::fromStdString(why), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::afterControl() {
    client->update();
    client->offerFrames();
    showRun();
}

void MainWindow::showRunNowAndThen() {
    if (sinceShown_.isValid() &&
        !runStateDue(*run_, static_cast<double>(sinceShown_.elapsed()))) {
        return;
    }
    showRun();
}

void MainWindow::showRun() {
    sinceShown_.start();
    const ControlledRun& run = *run_;
    controls->status->setText(QString::fromStdString(statusLine(run)));
    controls->pause->setText(run.paused ? QStringLiteral(VEMO_CONTROL_RESUME)
                                        : QStringLiteral(VEMO_CONTROL_PAUSE));
    const QSignalBlocker quietTimeline(controls->timeline);
    const QSignalBlocker quietSpeed(controls->speed);
    const std::uint64_t last = frameCount(run.history) == 0 ? 0 : frameCount(run.history) - 1;
    controls->timeline->setRange(0, static_cast<int>(std::min<std::uint64_t>(last, INT_MAX)));
    controls->timeline->setValue(static_cast<int>(std::min<std::uint64_t>(run.shown, INT_MAX)));
    controls->speed->setCurrentIndex(static_cast<int>(run.speed));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::exit(onDestroy(driver_));
}

void prepareApplication() {
    // On X11, Qt also makes this name the window class (WM_CLASS): it has no
    // setting of its own for that.
    QCoreApplication::setApplicationName(QStringLiteral(VEMO_TITLE));
    QApplication::setQuitOnLastWindowClosed(false);
}

void createMainWindow(MainWindow& window, const FrameDriver& driver) {
    const int below = window.controls != nullptr ? window.controls->sizeHint().height() : 0;
    window.move(0, 0);
    window.resize(driver.world.box.width, driver.world.box.height + below);
    window.show();
}

}  // namespace vemo
