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
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "shell/qt/about_box.h"
#include "shell/qt/icon.h"
#include "shell/run/clip_file.h"
#include "shell/run/run_files.h"
#include "shell/texts.h"

namespace vemo {

MainWindow::MainWindow(WindowRun& run) : run_(run) {
    client = new ClientArea(run_);
    if (run_.options.controls) {
        auto* centre = new QWidget;
        controls = new ControlBar;
        auto* layout = new QVBoxLayout(centre);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        graph = new GraphView(run_, controls->timeline);
        graph->setVisible(run_.showGraph);  // --graph
        layout->addWidget(client, 1);
        layout->addWidget(graph);
        layout->addWidget(controls);
        setCentralWidget(centre);
        addControls();
    } else {
        setCentralWidget(client);
        if (overlaysOffered(run_.options)) {
            // The overlays' keys are the only ones a plain run takes.
            run_.platform.repaint = [this] { client->update(); };
            run_.platform.showOverlays = [this](Overlays shown) { showOverlays(shown); };
            qApp->installEventFilter(this);
        }
    }
    addMenus();
}

void MainWindow::addMenus() {
    setWindowTitle(QStringLiteral(VEMO_TITLE));
    setWindowIcon(mainIcon());

    fileMenu = menuBar()->addMenu(QStringLiteral(VEMO_MENU_FILE));
    if (run_.options.controls) {
        // The keys are written after a tab, not made the actions' shortcuts:
        // every key goes to the run first (eventFilter).
        for (const auto& [text, what] : {std::pair{VEMO_MENU_FILE_MARK_CLIP, Control::MARK_CLIP},
                                         std::pair{VEMO_MENU_FILE_SAVE_CLIP, Control::SAVE_CLIP}}) {
            const Control control = what;
            connect(fileMenu->addAction(QString::fromUtf8(text)), &QAction::triggered, this,
                    [this, control] { (void)takeInput(run_, buttonInput(control, false)); });
        }
        // Ctrl+E is the run's key, taken before a shortcut would see it.
        saveNumbersItem =
            fileMenu->addAction(QStringLiteral(VEMO_MENU_FILE_SAVE_NUMBERS "\tCtrl+E"));
        connect(saveNumbersItem, &QAction::triggered, this,
                [this] { (void)takeInput(run_, buttonInput(Control::SAVE_NUMBERS, false)); });
        // The table of the frame shown when asked, as Save numbers takes
        // its rows; no key of the run's, so no input either.
        saveBallsItem = fileMenu->addAction(QStringLiteral(VEMO_MENU_FILE_SAVE_BALLS));
        connect(saveBallsItem, &QAction::triggered, this,
                [this] { saveBalls(shownBallsCsv(run_)); });
        fileMenu->addSeparator();
    }
    connect(fileMenu->addAction(QStringLiteral(VEMO_MENU_FILE_EXIT)), &QAction::triggered, this,
            &QWidget::close);
    if (overlaysOffered(run_.options)) {
        addViewMenu();
    }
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

void MainWindow::addViewMenu() {
    viewMenu = menuBar()->addMenu(QStringLiteral(VEMO_MENU_VIEW));
    // The keys are the run's, taken before any shortcut could see them: the
    // items show them without a shortcut of their own, which would fire too.
    const std::pair<QAction**, std::pair<const char*, Control>> items[] = {
        {&arrowsItem, {VEMO_MENU_VIEW_ARROWS "\tA", Control::TOGGLE_ARROWS}},
        {&trailsItem, {VEMO_MENU_VIEW_TRAILS "\tT", Control::TOGGLE_TRAILS}},
    };
    for (const auto& item : items) {
        const Control what = item.second.second;
        QAction* action = viewMenu->addAction(QString::fromUtf8(item.second.first));
        action->setCheckable(true);
        // Qt checks the item before it says so: the run decides, and its
        // answer (showOverlays) sets the marks.
        connect(action, &QAction::triggered, this,
                [this, what] { (void)takeInput(run_, buttonInput(what, false)); });
        *item.first = action;
    }
    if (run_.options.controls) {
        graphItem = viewMenu->addAction(QStringLiteral(VEMO_MENU_VIEW_GRAPH "\tG"));
        graphItem->setCheckable(true);
        graphItem->setChecked(run_.showGraph);
        connect(graphItem, &QAction::triggered, this,
                [this] { (void)takeInput(run_, buttonInput(Control::TOGGLE_GRAPH, false)); });
    }
    showOverlays(run_.driver.overlays);
}

void MainWindow::showGraph(bool shown) {
    graphItem->setChecked(shown);
    controls->graph->setChecked(shown);
    if (graph->isHidden() != shown) {
        return;
    }
    // The window grows by the graph rather than taking it from the
    // picture: the run's client area, and so the run, stay as they are.
    const int change = shown ? graph->maximumHeight() : -graph->maximumHeight();
    graph->setVisible(shown);
    resize(width(), height() + change);
}

void MainWindow::showOverlays(Overlays shown) {
    arrowsItem->setChecked(shown.arrows);
    trailsItem->setChecked(shown.trails);
}

MainWindow::~MainWindow() {
    run_.platform = {};
}

void MainWindow::addControls() {
    run_.platform = {
        .repaint =
            [this] {
                client->update();
                client->askForFrames();
            },
        .showRunState = [this](const RunView& view) { showRunState(view); },
        .saveRun = [this](std::string text) { saveRun(text); },
        .saveClip = [this](const ClipStretch& clip) { saveClip(clip); },
        .chooseRun = [this] { chooseRun(); },
        .notice = [this](const std::string& line) { notice(line); },
        // After what the event loop holds already: input and paints come
        // between the slices.
        .openingContinues =
            [this] { QTimer::singleShot(0, this, [this] { continueOpening(run_); }); },
        .showOpening = [this](std::optional<double> done) { controls->showOpening(done); },
        .showOverlays = [this](Overlays shown) { showOverlays(shown); },
        .saveNumbers = [this] { saveNumbers(shownRecord(run_)); },
        .showGraph = [this](bool shown) { showGraph(shown); },
    };
    connect(client, &ClientArea::painted, this, [this] {
        if (graph->isVisible()) {
            graph->strip->update();
        }
    });
    controls->graph->setChecked(run_.showGraph);
    const std::pair<QPushButton*, Control> buttons[] = {
        {controls->pause, Control::PAUSE_RESUME},
        {controls->stepBack, Control::STEP_BACK},
        {controls->stepForward, Control::STEP_FORWARD},
        {controls->restart, Control::RESTART_NEW_SEED},
        {controls->save, Control::SAVE},
        {controls->open, Control::OPEN},
        {controls->markClip, Control::MARK_CLIP},
        {controls->saveClip, Control::SAVE_CLIP},
        {controls->saveNumbers, Control::SAVE_NUMBERS},
        {controls->graph, Control::TOGGLE_GRAPH},
        {controls->cancelOpen, Control::CANCEL_OPEN},
    };
    for (const auto& button : buttons) {
        // A copy, not a structured binding, which Clang 14 cannot capture.
        // With Shift held a button does what its key does with Shift: the
        // run knows which.
        const Control what = button.second;
        connect(button.first, &QPushButton::clicked, this, [this, what] {
            const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
            (void)takeInput(run_, buttonInput(what, shift));
        });
    }
    connect(controls->timeline, &QSlider::valueChanged, this, [this](int frame) {
        (void)takeInput(run_, timelineInput(static_cast<std::uint64_t>(frame)));
    });
    connect(controls->speed, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            (void)takeInput(run_, speedInput(static_cast<std::uint32_t>(index)));
        }
    });
    controls->timeline->setFocus();
    // Keys are taken before the widget with the focus sees them, so that
    // Space on a focused button pauses instead of clicking it too, and the
    // arrows step rather than nudge the timeline.
    qApp->installEventFilter(this);
}

void MainWindow::showAbout() {
    showAboutBox(*this, *client);
}

namespace {

// A key as the control keys' table names it, or "" for a key it has no row
// for. By the key for letters, not their text: with Control held the text
// is a control character.
std::string keyName(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Space) {
        return "Space";
    }
    if (key == Qt::Key_Left) {
        return "Left";
    }
    if (key == Qt::Key_Right) {
        return "Right";
    }
    if (key == Qt::Key_Escape) {
        return "Escape";  // lets go of a held ball
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return {static_cast<char>('a' + (key - Qt::Key_A))};
    }
    if (event.text().size() == 1 && event.text()[0].isPrint()) {
        return event.text().toStdString();
    }
    return {};
}

std::filesystem::path pathOf(const QString& path) {
    return {QFile::encodeName(path).toStdString()};
}

}  // namespace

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
    const auto& key = *static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if ((modifiers & (Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false;  // Alt opens the menus and the About box
    }
    const std::string name = keyName(key);
    return !name.empty() &&
           takeInput(run_, keyInput({.name = name,
                                     .shift = modifiers.testFlag(Qt::ShiftModifier),
                                     .control = modifiers.testFlag(Qt::ControlModifier)}));
}

void MainWindow::showRunState(const RunView& view) {
    controls->status->setText(QString::fromStdString(view.status));
    controls->pause->setText(view.paused ? QStringLiteral(VEMO_CONTROL_RESUME)
                                         : QStringLiteral(VEMO_CONTROL_PAUSE));
    const QSignalBlocker quietTimeline(controls->timeline);
    const QSignalBlocker quietSpeed(controls->speed);
    controls->timeline->setRange(0, static_cast<int>(std::min<std::uint64_t>(view.last, INT_MAX)));
    controls->timeline->setValue(static_cast<int>(std::min<std::uint64_t>(view.shown, INT_MAX)));
    controls->speed->setCurrentIndex(static_cast<int>(view.speed));
    controls->markClip->setChecked(view.clipMark.has_value());
    controls->timeline->setMark(
        view.clipMark
            ? std::optional<int>(static_cast<int>(std::min<std::uint64_t>(*view.clipMark, INT_MAX)))
            : std::nullopt);
}

QString MainWindow::askSavePath(const char* title, const char* name, const char* filter) {
    return QFileDialog::getSaveFileName(this, QString::fromUtf8(title), QString::fromUtf8(name),
                                        QString::fromUtf8(filter), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

void MainWindow::saveRun(const std::string& text) {
    const QString path = askSavePath(VEMO_CONTROL_SAVE, VEMO_RUN_FILE_NAME, VEMO_RUN_FILES);
    if (!path.isEmpty()) {
        (void)saveRunFile(run_, text, pathOf(path));  // a refusal comes back as a notice
    }
}

namespace {

// A long save shows its progress as a long Open run does, after the same
// half second, with Cancel; the run goes on behind it. What the saving asks
// after each piece: whether to go on.
std::function<bool(std::uint64_t, std::uint64_t)> shownIn(QProgressDialog& progress) {
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(static_cast<int>(OPEN_PROGRESS_AFTER_MS));
    progress.setAutoReset(false);
    return [&progress](std::uint64_t written, std::uint64_t total) {
        progress.setMaximum(static_cast<int>(std::min<std::uint64_t>(total, INT_MAX)));
        progress.setValue(static_cast<int>(std::min<std::uint64_t>(written, INT_MAX)));
        return !progress.wasCanceled();
    };
}

}  // namespace

void MainWindow::saveClip(const ClipStretch& clip) {
    const QString path = askSavePath(VEMO_CONTROL_SAVE_CLIP, VEMO_CLIP_FILE_NAME, VEMO_CLIP_FILES);
    if (path.isEmpty()) {
        return;
    }
    QProgressDialog progress(QStringLiteral(VEMO_CONTROL_SAVING_CLIP),
                             QStringLiteral(VEMO_CONTROL_CANCEL), 0, 0, this);
    // A refusal comes back as a notice.
    (void)saveClipFile(run_, clip, pathOf(path), shownIn(progress));
}

void MainWindow::saveNumbers(const RunRecord& record) {
    const QString path =
        askSavePath(VEMO_CONTROL_SAVE_NUMBERS, VEMO_NUMBERS_FILE_NAME, VEMO_NUMBERS_FILES);
    if (path.isEmpty()) {
        return;
    }
    QProgressDialog progress(QStringLiteral(VEMO_CONTROL_SAVING_NUMBERS),
                             QStringLiteral(VEMO_CONTROL_CANCEL), 0, 0, this);
    (void)saveNumbersFile(run_, record, pathOf(path), shownIn(progress));
}

void MainWindow::saveBalls(const std::string& csv) {
    const QString path =
        askSavePath(VEMO_CONTROL_SAVE_BALLS, VEMO_BALLS_FILE_NAME, VEMO_NUMBERS_FILES);
    if (!path.isEmpty()) {
        (void)saveBallsFile(run_, csv, pathOf(path));
    }
}

void MainWindow::chooseRun() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral(VEMO_CONTROL_OPEN),
                                                      QString(), QStringLiteral(VEMO_RUN_FILES),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty()) {
        (void)openRunFile(run_, pathOf(path));
    }
}

void MainWindow::notice(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    const QMessageBox::Icon icon = noticeKind(run_, line) == NoticeKind::RUN_DIFFERS
                                       ? QMessageBox::Warning
                                       : QMessageBox::Critical;
    // Not modal to the application: the run goes on behind it.
    auto* box = new QMessageBox(icon, QStringLiteral(VEMO_TITLE), QString::fromStdString(line),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    const Outcome<int> ended = endWindowRun(run_);
    if (!ended.value) {
        std::fprintf(stderr, "%s\n", ended.why.c_str());
    }
    QCoreApplication::exit(ended.value.value_or(1));
}

void prepareApplication() {
    // On X11, Qt also makes this name the window class (WM_CLASS): it has no
    // setting of its own for that.
    QCoreApplication::setApplicationName(QStringLiteral(VEMO_TITLE));
    QApplication::setQuitOnLastWindowClosed(false);
}

void createMainWindow(MainWindow& window, const WindowRun& run) {
    int below = window.controls != nullptr ? window.controls->sizeHint().height() : 0;
    if (window.graph != nullptr && !window.graph->isHidden()) {
        below += window.graph->maximumHeight();  // --graph
    }
    window.move(0, 0);
    window.resize(run.driver.world.box.width, run.driver.world.box.height + below);
    window.show();
}

}  // namespace vemo
