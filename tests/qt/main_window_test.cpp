// The desktop shell under Qt's offscreen platform: frames, the picture on
// screen, the About box and every way of ending. Every step that can enter a
// modal loop or wait for a frame is bounded, so a failure fails fast.

#include "shell/qt/main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointingDevice>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "shell/frame_driver.h"
#include "shell/graph_strip.h"
#include "shell/run/clip_file.h"
#include "shell/run/numbers_text.h"
#include "shell/run/pointer_input.h"
#include "shell/run/run_files.h"
#include "shell/run/run_record.h"
#include "shell/run/window_run.h"
#include "shell/texts.h"
#include "support/float_to_int.h"
#include "world/hands.h"
#include "world/population.h"
#include "world/state_hash.h"

using namespace vemo;

namespace {

constexpr int GUARD_MS = 5000;
constexpr int GUARD_EXIT_CODE = 124;

// Frozen time: every frame is a first frame (elapsed 0), so the picture is
// the created world's and stays put however many frames run.
constexpr std::uint32_t FROZEN_MS = 5000;

FrameDriver& scripted(FrameDriver& driver, const RunOptions& options = {}) {
    driver.clocks = scriptedClocks();
    driver.options = options;
    return driver;
}

WindowRun& scripted(WindowRun& run, const RunOptions& options) {
    run.driver.clocks = scriptedClocks();
    run.options = options;
    run.driver.overlays = startingOverlays(options);  // as the program's start sets them
    run.showGraph = options.graph;
    return run;
}

// A shown main window of a run without controls, on frozen time.
struct Shown {
    WindowRun run;
    FrameDriver& driver = run.driver;
    MainWindow window;

    explicit Shown(const RunOptions& options = {}) : window(scripted(run, options)) {
        createMainWindow(window, run);
    }

    std::uint64_t frames() const { return window.client->frames; }
    bool waitForFrames(std::uint64_t more) const {
        const std::uint64_t target = frames() + more;
        return QTest::qWaitFor([&] { return frames() >= target; }, GUARD_MS);
    }
};

// Runs `open`, which brings up a modal box and returns once the box has
// closed, and meanwhile calls `whileOpen` with the box from inside the box's
// own event loop every few milliseconds until it returns true. A guard closes
// whatever box or menu is still open after a few seconds, so that a box that
// never closes fails the test instead of hanging it. True when `whileOpen`
// finished before the guard went off.
template <class Open, class WhileOpen>
bool withModalBox(Open open, WhileOpen whileOpen) {
    bool finished = false;
    bool guarded = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!finished && !guarded && box != nullptr) {
            finished = whileOpen(*box);
        }
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guarded = true;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    poll.start();
    guard.start(GUARD_MS);
    open();
    // A way in through a menu may come back before the box has even opened.
    const bool settled = QTest::qWaitFor(
        [&] { return guarded || (finished && QApplication::activeModalWidget() == nullptr); },
        2 * GUARD_MS);
    return settled && finished && !guarded;
}

bool near(double actual, double expected) {
    return std::abs(actual - expected) <= 1.0;
}

enum WayIn { ALT_QUESTION, ALT_SLASH, HELP_MENU };
enum WayOut { OK_BUTTON, ESCAPE, CLOSE_BUTTON };
enum WayToEnd { FILE_EXIT, CLOSE_REQUEST };
// What a refused file was for.
constexpr int OPENED = 0;
constexpr int SAVED = 1;
constexpr int NUMBERS = 2;
enum Activity { IDLE, ABOUT_BOX_OPEN, FILE_MENU_OPEN, AFTER_RESIZE };

// Picks a menu's item through the keyboard, as a user does: Alt with the
// menu's mnemonic, then the item's.
void pickFromMenu(MainWindow& window, QMenu* menu, Qt::Key menuKey, Qt::Key itemKey) {
    QTest::keyClick(&window, menuKey, Qt::AltModifier);
    if (QTest::qWaitFor([&] { return menu->isVisible(); }, GUARD_MS)) {
        QTest::keyClick(menu, itemKey);
    }
}

void openAboutBox(MainWindow& window, int way) {
    switch (way) {
        case ALT_QUESTION:
            QTest::keyClick(&window, Qt::Key_Question, Qt::AltModifier);
            break;
        case ALT_SLASH:
            QTest::keyClick(&window, Qt::Key_Slash, Qt::AltModifier);
            break;
        case HELP_MENU:
            pickFromMenu(window, window.helpMenu, Qt::Key_H, Qt::Key_A);
            break;
    }
}

void closeAboutBox(QDialog& box, int way) {
    switch (way) {
        case OK_BUTTON:
            QTest::mouseClick(box.findChild<QPushButton*>(), Qt::LeftButton);
            break;
        case ESCAPE:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case CLOSE_BUTTON:
            // What a window manager's close button sends.
            box.windowHandle()->close();
            break;
    }
}

// A shown main window with the run's controls, on frozen time: the frame
// clock's run stays at a frame until a control moves it.
void input(MainWindow& window, const QString& token);

struct ShownWithControls {
    WindowRun run;
    MainWindow window;

    explicit ShownWithControls(RunOptions options) : window(withControls(run, options)) {
        createMainWindow(window, run);
    }

    static WindowRun& withControls(WindowRun& run, RunOptions options) {
        options.controls = true;
        return scripted(run, options);
    }
    std::uint64_t frames() const { return window.client->frames; }
    bool started() const {
        return QTest::qWaitFor([&] { return run.started && frames() > 0; }, GUARD_MS);
    }
    QString status() const { return window.controls->status->text(); }
    // Active with its first frame, then given `inputs` (input's tokens, apart).
    bool readyAfter(const QString& inputs) {
        if (!QTest::qWaitForWindowActive(&window) || !started()) {
            return false;
        }
        for (const QString& token : inputs.split(' ', Qt::SkipEmptyParts)) {
            input(window, token);
        }
        return true;
    }
};

RunOptions seedAndClock(std::uint32_t seed, std::uint32_t frameMs) {
    RunOptions options;
    options.seed = seed;
    options.frameMs = frameMs;
    return options;
}

// The graph's strip as it is on the screen.
QImage stripShot(MainWindow& window) {
    const QWidget* strip = window.graph->strip;
    const QPoint corner = strip->mapTo(&window, QPoint(0, 0));
    return window.screen()
        ->grabWindow(window.winId(), corner.x(), corner.y(), strip->width(), strip->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The columns of a strip that are the cursor's colour from top to bottom.
QList<int> cursorColumns(const QImage& strip) {
    QList<int> columns;
    for (int x = 0; x < strip.width(); ++x) {
        bool cursor = strip.height() > 0;
        for (int y = 0; y < strip.height() && cursor; ++y) {
            cursor = (strip.pixel(x, y) | 0xff000000u) == CURSOR_COLOUR;
        }
        if (cursor) {
            columns.append(x);
        }
    }
    return columns;
}

// The frame a status line names: "frame N  ...".
int statusFrame(const QString& status) {
    return status.section(QLatin1Char(' '), 1, 1).toInt();
}

// --graph, on the fixed seed and frame clock.
RunOptions graphFromTheStart() {
    RunOptions options = seedAndClock(5, 16);
    options.graph = true;
    options.controls = true;
    return options;
}

// Active with its first frame, then stepped on by the key to `frame`.
bool steppedTo(ShownWithControls& shown, int frame) {
    if (!QTest::qWaitForWindowActive(&shown.window) || !shown.started()) {
        return false;
    }
    for (int i = 0; i < frame; ++i) {
        input(shown.window, QStringLiteral("Right"));
    }
    return QTest::qWaitFor([&] { return statusFrame(shown.status()) == frame; }, GUARD_MS);
}

// The client area as it is on the screen.
QImage shownPicture(MainWindow& window) {
    const QSize size = window.client->size();
    const QPoint corner = window.client->mapTo(&window, QPoint(0, 0));
    return window.screen()
        ->grabWindow(window.winId(), corner.x(), corner.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of `shot` that differ from `expected`, or -1 for another size.
int differentPixels(const QImage& shot, const FrameView& expected) {
    if (shot.size() != QSize(expected.width, expected.height)) {
        return -1;
    }
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            wrong += row[x] != expected.pixels[y * expected.stride + x] ? 1 : 0;
        }
    }
    return wrong;
}

// The oracle: the program without controls, stopped by its frame limit at
// frame `frame`, in the same client area.
std::unique_ptr<FrameDriver> plainRunAt(const RunOptions& options, std::uint64_t frame,
                                        ClientSize client, FrameView* picture) {
    auto driver = std::make_unique<FrameDriver>();
    RunOptions limited = options;
    limited.controls = false;
    limited.frames = static_cast<std::uint32_t>(frame + 1);
    scripted(*driver, limited);
    FrameView view;
    for (std::uint64_t f = 0; f <= frame; ++f) {
        view = onPaint(*driver, client);
    }
    if (picture != nullptr) {
        *picture = view;
    }
    return driver;
}

// Types a control as a user does: a key at the widget with the focus (the
// window when none has it), a click on a button, the timeline or the speed
// choice. Tokens: key names ("Right", "Space", ".", "R" for Shift+R,
// "Ctrl+x"), "home" and "pgup" on the timeline, "[pause]", "[back]",
// "[forward]", "[restart]", "Shift+[restart]" (clicked with Shift held),
// "i", "[mark]" and "menu:mark" (File, Mark clip start), "Ctrl+G", "[clip]"
// and "menu:clip" (File, Save clip),
// "timeline=N", "speed=N", and "focus:pause" to give a button the focus
// first.
void input(MainWindow& window, const QString& token) {
    ControlBar& bar = *window.controls;
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != &window) {
        target = &window;
    }
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Right", Qt::Key_Right},   {"Left", Qt::Key_Left}, {"Space", Qt::Key_Space},
        {".", Qt::Key_Period},      {",", Qt::Key_Comma},   {"-", Qt::Key_Minus},
        {"+", Qt::Key_Plus},        {"r", Qt::Key_R},       {"Tab", Qt::Key_Tab},
        {"Escape", Qt::Key_Escape}, {"i", Qt::Key_I}};
    for (const auto& [name, key] : keys) {
        if (token == QLatin1String(name)) {
            QTest::keyClick(target, key);
            return;
        }
    }
    const std::pair<const char*, QPushButton*> buttons[] = {
        {"[pause]", bar.pause},     {"[back]", bar.stepBack},     {"[forward]", bar.stepForward},
        {"[restart]", bar.restart}, {"[cancel]", bar.cancelOpen}, {"[mark]", bar.markClip},
        {"[clip]", bar.saveClip}};
    for (const auto& [name, button] : buttons) {
        if (token == QLatin1String(name)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    if (token == QLatin1String("R")) {
        QTest::keyClick(target, Qt::Key_R, Qt::ShiftModifier);
    } else if (token == QLatin1String("Shift+[restart]")) {
        QTest::mouseClick(bar.restart, Qt::LeftButton, Qt::ShiftModifier);
    } else if (token == QLatin1String("home")) {
        QTest::keyClick(bar.timeline, Qt::Key_Home);
    } else if (token == QLatin1String("pgup")) {
        QTest::keyClick(bar.timeline, Qt::Key_PageUp);
    } else if (token.startsWith(QLatin1String("timeline="))) {
        bar.timeline->setValue(token.mid(9).toInt());
    } else if (token.startsWith(QLatin1String("speed="))) {
        bar.speed->setCurrentIndex(token.mid(6).toInt());
    } else if (token == QLatin1String("focus:pause")) {
        bar.pause->setFocus();
    } else if (token == QLatin1String("menu:mark")) {
        pickFromMenu(window, window.fileMenu, Qt::Key_F, Qt::Key_M);
    } else if (token == QLatin1String("menu:clip")) {
        pickFromMenu(window, window.fileMenu, Qt::Key_F, Qt::Key_L);
    } else if (token == QLatin1String("Ctrl+G")) {
        QTest::keyClick(target, Qt::Key_G, Qt::ControlModifier);
    } else if (token == QLatin1String("Ctrl+E")) {
        QTest::keyClick(target, Qt::Key_E, Qt::ControlModifier);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such input: ") + token));
    }
}

// The fixed record every shell opens, and the hash each of its frames shows.
QString fixedRunPath() {
    return QStringLiteral(VEMO_TEST_RUNS "/seed-5-frame-ms-16.txt");
}
std::vector<std::pair<std::uint64_t, QString>> fixedRunHashes() {
    std::ifstream in(VEMO_TEST_RUNS "/seed-5-frame-ms-16.hashes");
    std::vector<std::pair<std::uint64_t, QString>> hashes;
    std::uint64_t frame = 0;
    std::string hash;
    while (in >> frame >> hash) {
        hashes.emplace_back(frame, QString::fromStdString(hash));
    }
    return hashes;
}

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

// Closes the refusal box the window shows, and says whether there was one.
bool dismissRefusal(MainWindow& window) {
    const bool shown = QTest::qWaitFor(
        [&] {
            const auto boxes = window.findChildren<QMessageBox*>();
            return !boxes.isEmpty() && boxes.front()->isVisible();
        },
        GUARD_MS);
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
        box->close();
    }
    return shown;
}

// A button clicked without Shift.
void press(WindowRun& run, Control control) {
    (void)takeInput(run, buttonInput(control, false));
}

std::filesystem::path pathOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Save run and Open run once their file dialogs have answered.
bool saveTo(WindowRun& run, const QString& path) {
    return saveRunFile(run, shownRunText(run), pathOf(path)).value.has_value();
}
bool openFrom(WindowRun& run, const QString& path) {
    return openRunFile(run, pathOf(path)).value.has_value();
}

std::string fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Where on the client area the frame draws the centre of a ball of the
// shown world: the world's centre is the area's, +x to the left, +y up.
QPoint drawnAt(ClientSize client, const Ball& ball) {
    return {client.width / 2 - static_cast<int>(std::lround(ball.x)),
            client.height / 2 - static_cast<int>(std::lround(ball.y))};
}

// The ball a press at `at` takes, or none.
std::optional<std::uint32_t> ballUnder(const World& world, ClientSize client, QPoint at) {
    const WorldPoint point = pointerToWorld(client, at.x(), at.y(), 1);
    return ballAt(world, point.x, point.y);
}

// A point of the client area over a ball well inside it, and that ball's
// place in the list; none when every ball touches an edge.
std::optional<std::pair<QPoint, std::uint32_t>> pointOnABall(const World& world,
                                                             ClientSize client) {
    const QRect inside(0, 0, client.width, client.height);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& ball = *world.balls.at(i);
        const int margin = static_cast<int>(ball.radius) + 2;
        const QPoint at = drawnAt(client, ball);
        if (inside.marginsRemoved({margin, margin, margin, margin}).contains(at) &&
            ballUnder(world, client, at) == i) {
            return std::pair{at, i};
        }
    }
    return std::nullopt;
}

// A point of the client area over no ball.
std::optional<QPoint> pointOnNoBall(const World& world, ClientSize client) {
    constexpr int STRIDE = 7;
    for (int y = STRIDE; y < client.height; y += STRIDE) {
        for (int x = STRIDE; x < client.width; x += STRIDE) {
            if (!ballUnder(world, client, {x, y})) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

// The first words of a run text's pointer lines, in their order.
QString pointerLines(const std::string& text) {
    QStringList words;
    for (const QString& line : QString::fromStdString(text).split('\n')) {
        const QString word = line.section(' ', 0, 0);
        if (word == QLatin1String("grab") || word == QLatin1String("move") ||
            word == QLatin1String("release") || word == QLatin1String("drop")) {
            words << word;
        }
    }
    return words.join(' ');
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        prepareApplication();
        scriptedTime = {FROZEN_MS, 1};
    }

    void windowLayout() {
        Shown shown;
        MainWindow& window = shown.window;
        QVERIFY(shown.waitForFrames(1));
        QCOMPARE(window.windowTitle(), QStringLiteral("vemo"));
        QCOMPARE(window.frameGeometry().topLeft(), QPoint(0, 0));
        QCOMPARE(window.size(), QSize(400, 400));
        QCOMPARE(window.centralWidget(), window.client);
        QVERIFY(window.client->testAttribute(Qt::WA_OpaquePaintEvent));
        // The menu bar takes its share of the 400 by 400: the world's box is
        // the client area, not the window.
        const QSize client = window.client->size();
        QVERIFY(client.height() < 400);
        QCOMPARE(QSize(shown.driver.world.box.width, shown.driver.world.box.height), client);
        QCOMPARE(shown.driver.world.balls.count(), BALL_COUNT);

        const QList<QAction*> menus = window.menuBar()->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
        QCOMPARE(menus[1]->text(), QStringLiteral("&Help"));
        QCOMPARE(window.fileMenu->actions().size(), 1);
        QCOMPARE(window.fileMenu->actions()[0]->text(), QStringLiteral("E&xit"));
        QCOMPARE(window.helpMenu->actions().size(), 1);
        QCOMPARE(window.helpMenu->actions()[0]->text(), QStringLiteral("&About ..."));

        // The icons are resources of a static library: lost if never registered.
        const QList<QSize> sizes = window.windowIcon().availableSizes();
        QVERIFY2(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(16, 16)),
                 "the window icon lacks its 32 by 32 or 16 by 16 picture");
    }

    void firstFramePicture_data() {
        QTest::addColumn<uint>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 1700000000") << 1700000000u;
        QTest::newRow("seed 3, a ball centred on the right edge") << 3u;
    }

    // What reaches the screen is the frame for the client area's own size,
    // unscaled, at the client area's top-left corner, in the right colours.
    void firstFramePicture() {
        QFETCH(uint, seed);
        scriptedTime.wallSeconds = seed;
        Shown shown;
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(shown.waitForFrames(2));
        const QSize size = window.client->size();
        const QPoint corner = window.client->mapTo(&window, QPoint(0, 0));
        const QImage shot =
            window.screen()
                ->grabWindow(window.winId(), corner.x(), corner.y(), size.width(), size.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), size);

        FrameDriver replica;
        const FrameView expected = onPaint(scripted(replica), {size.width(), size.height()});
        QCOMPARE(QSize(expected.width, expected.height), size);
        int wrong = 0;
        QPoint firstWrong;
        for (int y = 0; y < size.height(); ++y) {
            const auto* row = reinterpret_cast<const Pixel*>(shot.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                if (row[x] != expected.pixels[y * expected.stride + x] && wrong++ == 0) {
                    firstWrong = {x, y};
                }
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels differ from the frame, first at "
                                                       "(%2, %3)")
                                            .arg(wrong)
                                            .arg(firstWrong.x())
                                            .arg(firstWrong.y())));
        (void)onDestroy(replica);

        // Independently of the frame driver: each ball sits where it was
        // created, +x to the left and +y up from the centre, in the colour of
        // its list position (creation order, as no step has run).
        World world;
        world.random.seed(seed);
        world.box = {size.width(), size.height()};
        createBalls(world);
        const int cx = size.width() / 2;
        const int cy = size.height() / 2;
        auto centre = [&](std::uint32_t i) {
            const Ball& ball = *world.balls.at(i);
            return QPoint(toInt(cx - static_cast<double>(ball.x)),
                          toInt(cy - static_cast<double>(ball.y)));
        };
        int checked = 0;
        for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
            const QPoint c = centre(i);
            // A centre on the right edge is off the picture; one on a guide
            // line or under a later ball shows something else.
            bool hidden = !shot.rect().contains(c) || (c.y() == cy && c.x() >= cx) ||
                          (c.x() == cx && c.y() <= cy);
            for (std::uint32_t j = i + 1; j < world.balls.count() && !hidden; ++j) {
                const QPoint d = centre(j) - c;
                const double reach = world.balls.at(j)->radius + 1.0;
                hidden = d.x() * d.x() + d.y() * d.y() < reach * reach;
            }
            if (hidden) {
                continue;
            }
            RandomSource colours;
            colours.seed(i);
            const int n = colours.next() % 255;
            const Pixel colour = rgb(n, (n + 128) % 256, (n + 64) % 256);
            QCOMPARE(static_cast<Pixel>(shot.pixel(c)) | 0xff000000u, colour);
            ++checked;
        }
        QVERIFY2(checked >= 20, "too few balls in plain sight to check");
        destroyBalls(world);
    }

    void framesKeepComing_data() {
        QTest::addColumn<int>("activity");
        QTest::newRow("in the main loop") << int(IDLE);
        QTest::newRow("with the About box open") << int(ABOUT_BOX_OPEN);
        QTest::newRow("with the File menu open") << int(FILE_MENU_OPEN);
        QTest::newRow("after a resize") << int(AFTER_RESIZE);
    }

    void framesKeepComing() {
        QFETCH(int, activity);
        Shown shown;
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.waitForFrames(1));
        const QSize firstClient = window.client->size();
        switch (activity) {
            case IDLE:
                QVERIFY(shown.waitForFrames(10));
                break;
            case ABOUT_BOX_OPEN: {
                std::uint64_t atOpen = 0;
                bool counting = false;
                QVERIFY(withModalBox([&] { window.showAbout(); },
                                     [&](QDialog& box) {
                                         if (!counting) {
                                             counting = true;
                                             atOpen = shown.frames();
                                             return false;
                                         }
                                         if (shown.frames() < atOpen + 10) {
                                             return false;
                                         }
                                         box.reject();
                                         return true;
                                     }));
                break;
            }
            case FILE_MENU_OPEN:
                QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
                QTRY_VERIFY_WITH_TIMEOUT(window.fileMenu->isVisible(), GUARD_MS);
                QVERIFY(shown.waitForFrames(10));
                QVERIFY(window.fileMenu->isVisible());
                QTest::keyClick(window.fileMenu, Qt::Key_Escape);
                QTRY_VERIFY_WITH_TIMEOUT(!window.fileMenu->isVisible(), GUARD_MS);
                break;
            case AFTER_RESIZE:
                window.resize(520, 470);
                QTRY_VERIFY_WITH_TIMEOUT(window.client->width() == 520, GUARD_MS);
                QVERIFY(shown.waitForFrames(10));
                // The world keeps the box of its first frame.
                QCOMPARE(QSize(shown.driver.world.box.width, shown.driver.world.box.height),
                         firstClient);
                break;
        }
    }

    void aboutBoxWays_data() {
        QTest::addColumn<int>("wayIn");
        QTest::addColumn<int>("wayOut");
        const std::pair<const char*, int> ins[] = {
            {"Alt+?", ALT_QUESTION}, {"Alt+/", ALT_SLASH}, {"Help, About", HELP_MENU}};
        const std::pair<const char*, int> outs[] = {
            {"OK", OK_BUTTON}, {"Escape", ESCAPE}, {"close button", CLOSE_BUTTON}};
        for (const auto& [inName, in] : ins) {
            for (const auto& [outName, out] : outs) {
                QTest::addRow("%s, then %s", inName, outName) << in << out;
            }
        }
    }

    void aboutBoxWays() {
        QFETCH(int, wayIn);
        QFETCH(int, wayOut);
        Shown shown;
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QString caption;
        QVERIFY(withModalBox([&] { openAboutBox(window, wayIn); },
                             [&](QDialog& box) {
                                 caption = box.windowTitle();
                                 closeAboutBox(box, wayOut);
                                 return true;
                             }));
        QCOMPARE(caption, QStringLiteral("About"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(window.findChildren<QDialog*>().isEmpty());
        // The program goes on after the box.
        QVERIFY(window.isVisible());
        QVERIFY(shown.waitForFrames(3));
    }

    void aboutBoxLayout() {
        Shown shown;
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(withModalBox(
            [&] { window.showAbout(); },
            [&](QDialog& box) {
                [&] {
                    QVERIFY(box.isModal());
                    QCOMPARE(box.parentWidget(), &window);
                    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
                    // Dialog units: a quarter of the font's average character
                    // width, an eighth of its height.
                    const QFontMetrics metrics(box.font());
                    const double unitX = metrics.averageCharWidth() / 4.0;
                    const double unitY = metrics.height() / 8.0;
                    QVERIFY(near(box.width(), 230 * unitX));
                    QVERIFY(near(box.height(), 75 * unitY));
                    const QPoint offset =
                        box.frameGeometry().topLeft() - window.client->mapToGlobal(QPoint(0, 0));
                    QVERIFY(near(offset.x(), 22 * unitX));
                    QVERIFY(near(offset.y(), 17 * unitY));

                    const QLabel* icon = nullptr;
                    QStringList lines;
                    int textLeft = box.width();
                    int textRight = 0;
                    for (const QLabel* label : box.findChildren<QLabel*>()) {
                        if (!label->pixmap().isNull()) {
                            icon = label;
                            continue;
                        }
                        lines << label->text();
                        textLeft = std::min(textLeft, label->x());
                        textRight = std::max(textRight, label->geometry().right());
                        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                                 qPrintable(label->text() + QStringLiteral(" does not fit")));
                    }
                    QVERIFY(icon != nullptr);
                    QCOMPARE(icon->pixmap().size(), QSize(32, 32));
                    QVERIFY(icon->geometry().right() < textLeft);
                    QCOMPARE(lines.size(), 2);
                    QCOMPARE(lines[0], QStringLiteral("vemo Version 1.0"));
                    QCOMPARE(lines[1], QStringLiteral(VEMO_ABOUT_LINE));

                    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
                    QCOMPARE(buttons.size(), 1);
                    QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
                    QVERIFY(buttons[0]->isDefault());
                    QVERIFY(buttons[0]->x() > textRight);
                }();
                box.reject();
                return true;
            }));
    }

    void frameLimit_data() {
        QTest::addColumn<uint>("frameMs");  // 0: no frame clock
        QTest::newRow("real clock") << 0u;
        QTest::newRow("frame clock of 5 ms") << 5u;
    }

    // The window asks for no more frames after the limit: no frame comes
    // without the window system asking, and the frame timer stops.
    void frameLimit() {
        QFETCH(uint, frameMs);
        RunOptions options;
        options.frames = 8;
        if (frameMs != 0) {
            options.frameMs = frameMs;
        }
        Shown shown(options);
        QCOMPARE(shown.window.client->pace.isActive(), frameMs != 0);
        if (frameMs != 0) {
            QCOMPARE(shown.window.client->pace.interval(), int(frameMs));
            QCOMPARE(shown.window.client->pace.timerType(), Qt::PreciseTimer);
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown.driver.framesStepped == 8, GUARD_MS);
        const std::uint64_t frames = shown.frames();
        QTest::qWait(100);
        QCOMPARE(shown.frames(), frames);
        QVERIFY(!shown.window.client->pace.isActive());
        shown.window.resize(430, 420);  // a repaint the window system asks for: no step
        QTRY_VERIFY_WITH_TIMEOUT(shown.frames() > frames, GUARD_MS);
        QCOMPARE(shown.driver.framesStepped, 8u);
    }

    // A window writing its record: every frame that stepped is there, and
    // the record replays to the window's world.
    void recordsTheRun() {
        RunOptions options;
        options.frames = 12;
        options.frameMs = 2;
        options.seed = 9;
        Shown shown(options);
        RecordWriter& record = shown.run.record;
        record.file = std::tmpfile();  // before the first frame, which comes from the event loop
        QVERIFY(record.file != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(shown.driver.framesStepped == 12, GUARD_MS);
        std::rewind(record.file);
        std::string text;
        for (int c = std::fgetc(record.file); c != EOF; c = std::fgetc(record.file)) {
            text.push_back(static_cast<char>(c));
        }
        QVERIFY(closeRecord(record).value);
        const Outcome<RunRecord> read = readRecord(text);
        QVERIFY2(read.value, read.why.c_str());
        QCOMPARE(read.value->seed, 9u);
        QCOMPARE(read.value->elapsed.size(), std::size_t{12});
        QCOMPARE(read.value->elapsed.back(), 22u);
    }

    // The controls take room below the picture, not from it: the client
    // area the run sees is the one it has without them.
    void controlsKeepThePicture() {
        Shown plain;
        QVERIFY(plain.waitForFrames(1));
        ShownWithControls shown(seedAndClock(5, 16));
        QVERIFY(shown.started());
        MainWindow& window = shown.window;
        QCOMPARE(window.client->size(), plain.window.client->size());
        QCOMPARE(window.width(), plain.window.width());
        QCOMPARE(window.client->mapTo(&window, QPoint(0, 0)),
                 plain.window.client->mapTo(&plain.window, QPoint(0, 0)));
        QCOMPARE(QSize(shown.run.driver.world.box.width, shown.run.driver.world.box.height),
                 window.client->size());
        QVERIFY(window.controls->geometry().top() >= window.client->geometry().bottom());
        QCOMPARE(window.controls->speed->count(), int(std::size(SPEED_NAMES)));
        QCOMPARE(window.controls->speed->currentText(), QStringLiteral("1"));
        QVERIFY(plain.window.controls == nullptr);
        QVERIFY(plain.window.findChildren<QSlider*>().isEmpty());
    }

    void controlsByKeysAndButtons_data() {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("speed");
        QTest::addColumn<uint>("seed");
        // seed 5 unless a restart picked the wall clock's 77
        QTest::newRow("Right steps forward") << "Right Right Right" << 3 << true << 2 << 5u;
        QTest::newRow(". steps forward") << ". ." << 2 << true << 2 << 5u;
        QTest::newRow("the forward button") << "[forward] [forward]" << 2 << true << 2 << 5u;
        QTest::newRow("Left steps back to k-1") << "Right Right Right Left" << 2 << true << 2 << 5u;
        QTest::newRow(", steps back") << "Right Right , ," << 0 << true << 2 << 5u;
        QTest::newRow("the back button")
            << "[forward] [forward] [forward] [back]" << 2 << true << 2 << 5u;
        QTest::newRow("back at frame 0 stays") << "Left [back]" << 0 << true << 2 << 5u;
        QTest::newRow("Space pauses") << "Space" << 0 << true << 2 << 5u;
        QTest::newRow("Space twice resumes") << "Space Space" << 0 << false << 2 << 5u;
        QTest::newRow("the pause button") << "[pause]" << 0 << true << 2 << 5u;
        QTest::newRow("Space on the focused pause button toggles once")
            << "focus:pause Space" << 0 << true << 2 << 5u;
        QTest::newRow("timeline shows frame k")
            << "Right Right Right Right Right Right timeline=4" << 4 << true << 2 << 5u;
        QTest::newRow("Home on the timeline") << "Right Right Right home" << 0 << true << 2 << 5u;
        QTest::newRow("Page Up on the timeline")
            << "timeline=0 " + QStringList(12, QStringLiteral("Right")).join(' ') + " home pgup"
            << 10 << true << 2 << 5u;
        QTest::newRow("a new branch from an earlier frame")
            << "Right Right Right Right timeline=1 Right" << 2 << true << 2 << 5u;
        QTest::newRow("- slower") << "-" << 0 << false << 1 << 5u;
        QTest::newRow("+ faster, at most 2") << "+ + +" << 0 << false << 3 << 5u;
        QTest::newRow("the speed choice") << "speed=0" << 0 << false << 0 << 5u;
        QTest::newRow("Shift+R the same seed from frame 0")
            << "Right Right R" << 0 << true << 2 << 5u;
        QTest::newRow("R a new seed") << "Right Right r" << 0 << true << 2 << 77u;
        QTest::newRow("the restart button: a new seed, as R")
            << "Right [restart]" << 0 << true << 2 << 77u;
        QTest::newRow("the restart button with Shift: the same seed, as Shift+R")
            << "Right Right Shift+[restart]" << 0 << true << 2 << 5u;
    }

    // Every key and button reaches the control it names, and the picture
    // is then exactly the plain program's at the frame shown.
    void controlsByKeysAndButtons() {
        QFETCH(QString, inputs);
        QFETCH(int, shown);
        QFETCH(bool, paused);
        QFETCH(int, speed);
        QFETCH(uint, seed);
        scriptedTime.wallSeconds = 77;
        const RunOptions options = seedAndClock(5, 16);
        ShownWithControls run(options);
        MainWindow& window = run.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(run.started());
        for (const QString& token : inputs.split(' ', Qt::SkipEmptyParts)) {
            input(window, token);
        }
        QCOMPARE(run.run.shown, std::uint64_t(shown));
        QCOMPARE(run.run.paused, paused);
        QCOMPARE(run.run.speed, std::uint32_t(speed));
        QCOMPARE(run.run.history.record.seed, seed);
        QCOMPARE(window.controls->timeline->value(), shown);
        QCOMPARE(window.controls->speed->currentIndex(), speed);
        QCOMPARE(window.controls->pause->text(),
                 paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
        QVERIFY(window.controls->status->text().startsWith(QStringLiteral("frame %1 ").arg(shown)));

        const QSize size = window.client->size();
        RunOptions plain = options;
        plain.seed = seed;
        FrameView expected;
        const auto oracle =
            plainRunAt(plain, std::uint64_t(shown), {size.width(), size.height()}, &expected);
        QCOMPARE(stateHash(run.run.driver.world), stateHash(oracle->world));
        QTRY_COMPARE_WITH_TIMEOUT(differentPixels(shownPicture(window), expected), 0, GUARD_MS);
        (void)onDestroy(*oracle);
        scriptedTime.wallSeconds = FROZEN_MS;
    }

    // Without --controls the same keys do nothing: no pause, no step, no
    // file dialog; the frames go on.
    void controlKeysDoNothingWithoutControls() {
        RunOptions options;
        options.frameMs = 2;
        Shown shown(options);
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.waitForFrames(1));
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier},
            {Qt::Key_Comma, Qt::NoModifier}, {Qt::Key_R, Qt::ShiftModifier},
            {Qt::Key_Minus, Qt::NoModifier}, {Qt::Key_S, Qt::ControlModifier},
            {Qt::Key_O, Qt::ControlModifier}};
        for (const auto& [key, modifiers] : keys) {
            const std::uint64_t stepped = shown.driver.framesStepped;
            QTest::keyClick(&window, key, modifiers);
            QTest::qWait(20);
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            QTRY_VERIFY_WITH_TIMEOUT(shown.driver.framesStepped > stepped + 2, GUARD_MS);
        }
    }

    void grabWithThePointer_data() {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("lines");  // the saved run's pointer lines
        QTest::newRow("a drag: taken, carried, thrown")
            << "press held Right move held Right release free Right"
            << "grab move release";
        QTest::newRow("a press on empty space takes nothing")
            << "pressEmpty free Right move Right release Right"
            << "";
        QTest::newRow("the right button takes nothing") << "pressRight free Right"
                                                        << "";
        QTest::newRow("Escape drops the ball") << "press held Right Escape free Right"
                                               << "grab drop";
        QTest::newRow("the window deactivated drops the ball")
            << "press held Right deactivate free Right"
            << "grab drop";
        QTest::newRow("the pointer leaving the area drops the ball")
            << "press held Right leave free Right"
            << "grab drop";
        QTest::newRow("a finger takes and throws")
            << "touch held Right touchMove Right untouch free Right"
            << "grab move release";
        QTest::newRow("a cancelled touch drops the ball")
            << "touch held Right touchCancel free Right"
            << "grab drop";
    }

    // The left button, or a finger, on a ball takes it: the status line says
    // which while it is held, and Ctrl+S saves what the hand did; Escape, the
    // window deactivated, a leave or a cancelled touch drop it. Where nothing
    // was taken the world is the plain program's.
    void grabWithThePointer() {
        QFETCH(QString, inputs);
        QFETCH(QString, lines);
        static QPointingDevice* const finger = QTest::createTouchDevice();
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.started());
        const World& world = shown.run.driver.world;
        const ClientSize client = shown.run.client;
        QCOMPARE(QSize(client.width, client.height), window.client->size());
        const auto onBall = pointOnABall(world, client);
        const auto onNothing = pointOnNoBall(world, client);
        QVERIFY(onBall && onNothing);
        const auto [at, ball] = *onBall;
        const QPoint carried = at + QPoint(-20, 15);
        QWidget other;
        for (const QString& token : inputs.split(' ', Qt::SkipEmptyParts)) {
            if (token == QLatin1String("press")) {
                QTest::mousePress(window.client, Qt::LeftButton, {}, at);
            } else if (token == QLatin1String("pressEmpty")) {
                QTest::mousePress(window.client, Qt::LeftButton, {}, *onNothing);
            } else if (token == QLatin1String("pressRight")) {
                QTest::mousePress(window.client, Qt::RightButton, {}, at);
            } else if (token == QLatin1String("move")) {
                QTest::mouseMove(window.client, carried);
            } else if (token == QLatin1String("release")) {
                QTest::mouseRelease(window.client, Qt::LeftButton, {}, carried);
            } else if (token == QLatin1String("touch")) {
                QTest::touchEvent(window.client, finger).press(0, at, window.client);
            } else if (token == QLatin1String("touchMove")) {
                QTest::touchEvent(window.client, finger).move(0, carried, window.client);
            } else if (token == QLatin1String("untouch")) {
                QTest::touchEvent(window.client, finger).release(0, carried, window.client);
            } else if (token == QLatin1String("touchCancel")) {
                QTouchEvent cancel(QEvent::TouchCancel, finger);
                QApplication::sendEvent(window.client, &cancel);
            } else if (token == QLatin1String("Escape")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (token == QLatin1String("deactivate")) {
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
                window.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&window));
            } else if (token == QLatin1String("leave")) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(window.client, &leave);
            } else if (token == QLatin1String("held")) {
                const QRegularExpression holding(
                    QStringLiteral("  holding ball %1(  |$)").arg(ball));
                // A lost focus reaches the window after the other window
                // is active, when the window system gets round to it.
                QTRY_VERIFY2_WITH_TIMEOUT(shown.status().contains(holding),
                                          qPrintable(token + ": " + shown.status()), GUARD_MS);
                QTRY_COMPARE_WITH_TIMEOUT(window.client->cursor().shape(), Qt::ClosedHandCursor,
                                          GUARD_MS);
            } else if (token == QLatin1String("free")) {
                QTRY_VERIFY2_WITH_TIMEOUT(!shown.status().contains(QStringLiteral("holding")),
                                          qPrintable(token + ": " + shown.status()), GUARD_MS);
                QTRY_COMPARE_WITH_TIMEOUT(window.client->cursor().shape(), Qt::ArrowCursor,
                                          GUARD_MS);
            } else {
                input(window, token);
            }
        }
        std::string saved;
        shown.run.platform.saveRun = [&](const std::string& text) { saved = text; };
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!saved.empty());
        QCOMPARE(pointerLines(saved), lines);
        if (lines.isEmpty()) {
            const auto oracle = plainRunAt(seedAndClock(5, 16), shown.run.shown, client, nullptr);
            QCOMPARE(stateHash(world), stateHash(oracle->world));
            (void)onDestroy(*oracle);
        }
    }

    // Without --controls the pointer does nothing: no ball is taken, the
    // frames go on.
    void pointerDoesNothingWithoutControls() {
        RunOptions options;
        options.frameMs = 2;
        Shown shown(options);
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.waitForFrames(1));
        const QSize size = window.client->size();
        const auto onBall = pointOnABall(shown.driver.world, {size.width(), size.height()});
        QVERIFY(onBall);
        QTest::mousePress(window.client, Qt::LeftButton, {}, onBall->first);
        QTest::mouseMove(window.client, onBall->first + QPoint(10, 10));
        QVERIFY(!anyHeld(shown.driver.world.hands));
        const std::uint64_t stepped = shown.driver.framesStepped;
        QTRY_VERIFY_WITH_TIMEOUT(shown.driver.framesStepped > stepped + 2, GUARD_MS);
        QTest::mouseRelease(window.client, Qt::LeftButton, {}, onBall->first);
        QVERIFY(!anyHeld(shown.driver.world.hands));
        QCOMPARE(window.client->cursor().shape(), Qt::ArrowCursor);
    }

    // Paused, the window asks for no frame: no timer, no paint, until a
    // control repaints once.
    void pausedIdles() {
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.started());
        QVERIFY(window.client->pace.isActive());
        QCOMPARE(window.client->pace.interval(), 8);
        press(shown.run, Control::FASTER);
        QCOMPARE(window.client->pace.interval(), 4);
        press(shown.run, Control::PAUSE_RESUME);
        QTRY_VERIFY_WITH_TIMEOUT(!window.client->pace.isActive(), GUARD_MS);
        QTest::qWait(50);
        const std::uint64_t frames = shown.frames();
        QTest::qWait(200);
        QCOMPARE(shown.frames(), frames);
        press(shown.run, Control::STEP_FORWARD);
        QTRY_COMPARE_WITH_TIMEOUT(shown.frames(), frames + 1, GUARD_MS);
        QTest::qWait(100);
        QCOMPARE(shown.frames(), frames + 1);
        QVERIFY(!window.client->pace.isActive());
        press(shown.run, Control::PAUSE_RESUME);
        QVERIFY(window.client->pace.isActive());
    }

    // Running, the status line and the timeline follow the run now and
    // then; once it stops at its frame limit they show its last frame.
    void controlsShowTheLastFrameAtTheLimit() {
        RunOptions options = seedAndClock(5, 2);
        options.frames = 40;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [] { scriptedTime.milliseconds += 2; });
        clock.start(1);
        ShownWithControls shown(options);
        MainWindow& window = shown.window;
        QVERIFY(shown.started());
        QTRY_COMPARE_WITH_TIMEOUT(shown.run.shown, 39u, GUARD_MS);
        QTRY_VERIFY_WITH_TIMEOUT(!window.client->pace.isActive(), GUARD_MS);
        clock.stop();
        scriptedTime.milliseconds = FROZEN_MS;
        QVERIFY2(shown.status().startsWith(QStringLiteral("frame 39 ")),
                 qPrintable(shown.status()));
        QCOMPARE(window.controls->timeline->maximum(), 39);
        QCOMPARE(window.controls->timeline->value(), 39);
    }

    // Save run writes the frames up to the one shown; Open run makes that
    // the run, at its last frame, paused, the timeline whole.
    void saveAndOpen() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run.txt"));
        std::uint64_t savedHash = 0;
        {
            ShownWithControls shown(seedAndClock(5, 16));
            QVERIFY(shown.started());
            for (int i = 0; i < 7; ++i) {
                press(shown.run, Control::STEP_FORWARD);
            }
            press(shown.run, Control::STEP_BACK);
            QVERIFY(saveTo(shown.run, path));
            savedHash = stateHash(shown.run.driver.world);
        }
        const Outcome<RunRecord> read = readRecord(fileText(path));
        QVERIFY2(read.value, read.why.c_str());
        QCOMPARE(read.value->elapsed.size(), std::size_t{7});
        QCOMPARE(read.value->seed, 5u);

        ShownWithControls other(seedAndClock(9, 16));
        QVERIFY(other.started());
        QVERIFY(openFrom(other.run, path));
        QCOMPARE(other.run.shown, 6u);
        QVERIFY(other.run.paused);
        QCOMPARE(stateHash(other.run.driver.world), savedHash);
        QCOMPARE(other.window.controls->timeline->maximum(), 6);
        QCOMPARE(other.window.controls->timeline->value(), 6);
        QVERIFY(other.status().contains(QStringLiteral("seed 5")));
        // Its one checkpoint (the last frame's) verified on the way: good
        // news, at the end of the status line, and no box.
        QVERIFY2(other.status().endsWith(QStringLiteral("  paused  ") + path +
                                         QStringLiteral(": exact: 1 of 1 checkpoints agree")),
                 qPrintable(other.status()));
        QVERIFY(other.window.findChildren<QMessageBox*>().isEmpty());
    }

    void openedRunVerified_data() {
        QTest::addColumn<QString>("file");     // in the shared runs
        QTest::addColumn<QString>("verdict");  // after "PATH: "
        QTest::addColumn<bool>("box");         // a warning box says so too
        QTest::newRow("every checkpoint agrees") << "qt-seed-5-frame-ms-16.vemorun"
                                                 << "exact: 2 of 2 checkpoints agree" << false;
        // The Qt run with its first checkpoint's last digit changed.
        QTest::newRow("a checkpoint differs")
            << "changed-qt-seed-5-frame-ms-16.vemorun"
            << "differs at frame 599: recorded 202a863c203122cb, computed 202a863c203122ca "
               "(checkpoint 1 of 2)"
            << true;
    }

    // An opened run's verification ends the status line while the run is
    // shown as it opened; only a difference is a box, and a warning.
    void openedRunVerified() {
        QFETCH(QString, file);
        QFETCH(QString, verdict);
        QFETCH(bool, box);
        const QString path = QStringLiteral(VEMO_TEST_RUNS "/") + file;
        const QString said = path + QStringLiteral(": ") + verdict;
        ShownWithControls shown(seedAndClock(9, 16));
        QVERIFY(shown.started());
        QVERIFY(openFrom(shown.run, path));
        QVERIFY2(shown.status().startsWith(QStringLiteral("frame 1199 ")) &&
                     shown.status().endsWith(QStringLiteral("  paused  ") + said),
                 qPrintable(shown.status()));
        const auto boxes = shown.window.findChildren<QMessageBox*>();
        QCOMPARE(boxes.size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(boxes.front()->text(), said);
            QCOMPARE(boxes.front()->icon(), QMessageBox::Warning);
            QVERIFY(dismissRefusal(shown.window));
        }
        // Another frame shown is no longer the run as it opened.
        press(shown.run, Control::STEP_BACK);
        QVERIFY2(shown.status().startsWith(QStringLiteral("frame 1198 ")) &&
                     shown.status().endsWith(QStringLiteral("  paused")),
                 qPrintable(shown.status()));
    }

    void refusedFiles_data() {
        QTest::addColumn<QString>("file");      // under a fresh folder
        QTest::addColumn<QByteArray>("bytes");  // what it holds; null: not made
        QTest::addColumn<int>("kind");          // what is refused: OPENED, SAVED or NUMBERS
        QTest::addColumn<QString>("why");
        QTest::newRow("open a missing file")
            << "missing.txt" << QByteArray() << OPENED << "no such file";
        QTest::newRow("open an empty file")
            << "empty.txt" << QByteArray("") << OPENED << "empty.txt";
        QTest::newRow("open a binary file")
            << "binary.txt" << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << OPENED << "binary.txt";
        QTest::newRow("open a cut record")
            << "cut.txt" << QByteArray("vemo-record 1 seed 5 size 384") << OPENED << "cut.txt";
        QTest::newRow("open another version")
            << "v9.txt" << QByteArray("vemo-record 9 seed 5 size 384 341\n0\n") << OPENED
            << "v9.txt";
        QTest::newRow("open a folder") << "." << QByteArray() << OPENED << "a folder";
        QTest::newRow("save into a missing folder")
            << "no/such/run.txt" << QByteArray() << SAVED << "Cannot save the run to";
        QTest::newRow("save numbers into a missing folder")
            << "no/such/numbers.csv" << QByteArray() << NUMBERS << "Cannot save the numbers to";
        QTest::newRow("save numbers over a folder")
            << "." << QByteArray() << NUMBERS << "Cannot save the numbers to";
    }

    // A refused file: one line in a message box (and on standard error),
    // and the run on screen goes on untouched.
    void refusedFiles() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, why);
        const bool save = kind != OPENED;
        QTemporaryDir dir;
        const QString path = bytes.isNull() ? dir.filePath(file)
                                            : writeFile(dir, file.toLatin1().constData(), bytes);
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        QVERIFY(shown.started());
        press(shown.run, Control::STEP_FORWARD);
        press(shown.run, Control::STEP_FORWARD);
        press(shown.run, Control::PAUSE_RESUME);  // running again
        const std::uint64_t hash = stateHash(shown.run.driver.world);
        const std::uint64_t kept = frameCount(shown.run.history);
        const bool done =
            kind == NUMBERS
                ? saveNumbersFile(shown.run, shownRecord(shown.run), pathOf(path)).value.has_value()
            : save ? saveTo(shown.run, path)
                   : openFrom(shown.run, path);
        QVERIFY(!done);
        QCOMPARE(stateHash(shown.run.driver.world), hash);
        QCOMPARE(frameCount(shown.run.history), kept);
        QCOMPARE(shown.run.shown, 2u);
        QVERIFY(!shown.run.paused);
        QVERIFY(window.client->pace.isActive());
        const auto boxes = window.findChildren<QMessageBox*>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.front()->text().contains(why), qPrintable(boxes.front()->text()));
        QVERIFY(!boxes.front()->text().contains('\n'));
        QCOMPARE(boxes.front()->icon(), QMessageBox::Critical);
        QVERIFY(dismissRefusal(window));
        if (save) {
            QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        }
    }

    // The fixed record every shell opens shows the same hashes at its last
    // frame and, scrubbed back, at the earlier one.
    void fixedRecordHashes() {
        const auto hashes = fixedRunHashes();
        QCOMPARE(hashes.size(), std::size_t{2});
        ShownWithControls shown(seedAndClock(1, 16));
        MainWindow& window = shown.window;
        QVERIFY(shown.started());
        QVERIFY(openFrom(shown.run, fixedRunPath()));
        const auto& [last, lastHash] = hashes.back();
        QCOMPARE(window.controls->timeline->maximum(), int(last));
        QVERIFY2(shown.status().startsWith(QStringLiteral("frame %1 ").arg(last)) &&
                     shown.status().contains(QStringLiteral("hash ") + lastHash),
                 qPrintable(shown.status()));
        const auto& [earlier, earlierHash] = hashes.front();
        window.controls->timeline->setValue(int(earlier));
        QVERIFY2(shown.status().startsWith(QStringLiteral("frame %1 ").arg(earlier)) &&
                     shown.status().contains(QStringLiteral("hash ") + earlierHash),
                 qPrintable(shown.status()));
    }

    // The fixed run with hands in it, opened as `vemo FILE` opens it (read
    // before the window, then opened in it): at each of its checkpoints,
    // reached by the timeline, the status line shows the hash the file
    // holds, and where a pointer held a ball, that it does.
    void fixedRunWithHands() {
        const QString path = QStringLiteral(VEMO_TEST_RUNS "/interaction-seed-5.vemorun");
        const std::string text = fileText(path);
        const Outcome<RunRecord> read = readRecord(text);
        QVERIFY2(read.value, read.why.c_str());
        QVERIFY(!read.value->inputs.empty() && !read.value->checks.empty());
        ShownWithControls shown(RunOptions{});
        MainWindow& window = shown.window;
        QVERIFY(shown.started());
        openRunRecord(shown.run, *read.value, "interaction-seed-5.vemorun");
        // Every checkpoint agrees: no box, and the status line says so.
        QVERIFY(window.findChildren<QMessageBox*>().isEmpty());
        const QString agreed = QStringLiteral(
                                   "  paused  interaction-seed-5.vemorun: exact: %1 of %1 "
                                   "checkpoints agree")
                                   .arg(read.value->checks.size());
        QVERIFY2(shown.status().endsWith(agreed), qPrintable(shown.status()));
        QCOMPARE(std::uint64_t(window.controls->timeline->maximum()) + 1,
                 read.value->elapsed.size());
        for (auto check = read.value->checks.rbegin(); check != read.value->checks.rend();
             ++check) {
            window.controls->timeline->setValue(int(check->frame));
            const QString hash = QStringLiteral("%1").arg(check->hash, 16, 16, QLatin1Char('0'));
            QVERIFY2(shown.status().startsWith(QStringLiteral("frame %1 ").arg(check->frame)) &&
                         shown.status().contains(QStringLiteral("hash ") + hash),
                     qPrintable(shown.status()));
        }
        const PointerInput grab = *std::find_if(
            read.value->inputs.begin(), read.value->inputs.end(),
            [](const PointerInput& input) { return input.kind == PointerInput::Kind::GRAB; });
        window.controls->timeline->setValue(int(grab.frame));
        QVERIFY2(shown.status().contains(QStringLiteral("holding ball %1").arg(grab.ball)),
                 qPrintable(shown.status()));
    }

    void longOpen_data() {
        QTest::addColumn<QString>("leave");  // what ends the opening; none: it opens
        QTest::newRow("Cancel leaves the run shown as it was") << "[cancel]";
        QTest::newRow("Escape leaves the run shown as it was") << "Escape";
        QTest::newRow("left alone, the run opens") << "";
    }

    // A run of many frames opens a slice at a time on the real clock: after
    // half a second its progress and Cancel take the status line's place,
    // the window answering meanwhile, and until it has opened the run on
    // screen stays as it was.
    void longOpen() {
        QFETCH(QString, leave);
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        ControlBar& controls = *window.controls;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.started());
        input(window, "Right");
        input(window, "Right");
        const QString before = shown.status();
        const std::uint64_t frames = leave.isEmpty() ? 300000 : 600000;
        std::string text = "vemo-record 1 seed 7 size 120 90\n";
        for (std::uint64_t frame = 0; frame < frames; ++frame) {
            text.append(std::to_string(frame)).push_back('\n');
        }
        shown.run.driver.clocks = {};  // the slices are timed on the real clock
        QVERIFY(openRunText(shown.run, text, "long.vemorun").value);
        QVERIFY(shown.run.opening);
        QTRY_VERIFY_WITH_TIMEOUT(controls.progress->isVisible(), GUARD_MS);
        QVERIFY(controls.cancelOpen->isVisible());
        QVERIFY(!controls.status->isVisible());
        QCOMPARE(shown.status(), before);
        if (leave.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(controls.progress->value() > 0, GUARD_MS);
            QTRY_VERIFY_WITH_TIMEOUT(!shown.run.opening, 12 * GUARD_MS);
            QCOMPARE(controls.timeline->maximum(), int(frames - 1));
            QVERIFY2(shown.status().contains(QStringLiteral("seed 7")), qPrintable(shown.status()));
        } else {
            input(window, leave);
            QVERIFY(!shown.run.opening);
            QCOMPARE(shown.status(), before);
            QCOMPARE(controls.timeline->maximum(), 2);
        }
        QVERIFY(controls.status->isVisible());
        QVERIFY(!controls.progress->isVisible());
    }

    void clipMark_data() {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<int>("mark");  // -1: none
        QTest::addColumn<int>("shown");
        QTest::newRow("I marks the frame shown") << "Right Right i" << 2 << 2;
        QTest::newRow("the button marks it") << "Right [mark]" << 1 << 1;
        QTest::newRow("File, Mark clip start") << "Right Right Right menu:mark" << 3 << 3;
        QTest::newRow("I again clears it") << "Right i Right i" << -1 << 2;
        QTest::newRow("the button again clears it") << "[mark] Right [mark]" << -1 << 1;
        QTest::newRow("it stays through steps back and forward")
            << "Right Right Right i Left Left , Right Right Right Right ." << 3 << 5;
        QTest::newRow("it stays through the timeline")
            << "Right Right Right Right i timeline=1" << 4 << 1;
        QTest::newRow("Shift+R clears it") << "Right i R" << -1 << 0;
        QTest::newRow("the restart button clears it") << "Right i [restart]" << -1 << 0;
    }

    // The clip's mark by its key, its button and its menu item; the button
    // shows it checked and the status line says where the clip starts.
    void clipMark() {
        QFETCH(QString, inputs);
        QFETCH(int, mark);
        QFETCH(int, shown);
        ShownWithControls run(seedAndClock(5, 16));
        MainWindow& window = run.window;
        QVERIFY(run.readyAfter(inputs));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, GUARD_MS);
        QCOMPARE(run.run.shown, std::uint64_t(shown));
        if (mark < 0) {
            QVERIFY(!run.run.clipMark);
            QVERIFY(!run.status().contains(QStringLiteral("clip")));
        } else {
            QCOMPARE(run.run.clipMark, std::optional<std::uint64_t>(mark));
            QVERIFY2(run.status().contains(QStringLiteral("  clip from frame %1").arg(mark)),
                     qPrintable(run.status()));
        }
        QCOMPARE(window.controls->markClip->isChecked(), mark >= 0);
        QCOMPARE(window.controls->markClip->text(), QStringLiteral("Mark clip start"));
        // The timeline draws the mark across itself where its handle would
        // stand at that frame, and nothing where it stands now.
        Timeline& timeline = *window.controls->timeline;
        QCOMPARE(timeline.mark(), mark < 0 ? std::nullopt : std::optional<int>(mark));
        const QColor line = timeline.palette().color(QPalette::WindowText);
        const QImage drawn = timeline.grab().toImage();
        const auto lineAt = [&](int frame) {
            const int x = timeline.markX(frame);
            return QColor(drawn.pixel(x * drawn.width() / timeline.width(), 0)) == line;
        };
        QVERIFY(!lineAt(shown) || mark == shown);
        if (mark >= 0) {
            QVERIFY(lineAt(mark));
        }
    }

    void saveClip_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+G") << "Ctrl+G";
        QTest::newRow("the Save clip button") << "[clip]";
        QTest::newRow("File, Save clip") << "menu:clip";
    }

    // Save clip asks for a name with Qt's own file dialog, offering a GIF,
    // and writes the clip from the mark to the frame shown: every picture,
    // decoded by Pillow, is vemo-sim's --png of its frame of the run saved
    // alongside; the run is as it was.
    void saveClip() {
        QFETCH(QString, way);
        if (QByteArray(VEMO_PIL_PYTHON).isEmpty()) {
            QSKIP("no python3 with PIL (python3-pil)");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("typed.gif"));
        const QString record = dir.filePath(QStringLiteral("run.vemorun"));
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.started());
        for (int i = 0; i < 12; ++i) {
            press(shown.run, Control::STEP_FORWARD);
        }
        input(window, QStringLiteral("timeline=4"));
        input(window, QStringLiteral("i"));
        input(window, QStringLiteral("timeline=12"));
        const std::uint64_t hash = stateHash(shown.run.driver.world);
        QString title;
        QString offered;
        QString filter;
        QVERIFY(withModalBox([&] { input(window, way); },
                             [&](QDialog& box) {
                                 auto* dialog = qobject_cast<QFileDialog*>(&box);
                                 if (dialog == nullptr) {
                                     return false;
                                 }
                                 auto* name =
                                     dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                 if (name == nullptr) {
                                     return false;
                                 }
                                 if (title.isEmpty()) {
                                     title = dialog->windowTitle();
                                     offered = name->text();
                                     filter = dialog->selectedNameFilter();
                                 }
                                 if (name->text() != path) {
                                     name->selectAll();
                                     QTest::keyClicks(name, path);
                                 }
                                 QTest::keyClick(name, Qt::Key_Return);
                                 return !dialog->isVisible();
                             }));
        QCOMPARE(title, QStringLiteral("Save clip"));
        QCOMPARE(offered, QStringLiteral("vemo-clip.gif"));
        QCOMPARE(filter, QStringLiteral("GIF pictures (*.gif)"));
        QCOMPARE(shown.run.shown, 12u);
        QVERIFY(shown.run.paused);
        QCOMPARE(frameCount(shown.run.history), 13u);
        QCOMPARE(stateHash(shown.run.driver.world), hash);
        QCOMPARE(shown.run.clipMark, std::optional<std::uint64_t>(4));
        QVERIFY(window.findChildren<QMessageBox*>().isEmpty());
        QVERIFY(QFile::exists(path));
        QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));
        QVERIFY(saveTo(shown.run, record));

        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(
            QStringLiteral(VEMO_PIL_PYTHON),
            {QStringLiteral(VEMO_CHECK_CLIP), QStringLiteral(VEMO_SIM_PROGRAM),
             QStringLiteral("--clip"), path, record, QStringLiteral("4"), QStringLiteral("12")});
        QVERIFY(check.waitForFinished(60000));
        const QByteArray said = check.readAll();
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
                 said.constData());
        QVERIFY2(said.contains("each exact"), said.constData());
    }

    void saveClipRefused_data() {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("file");  // under a fresh folder, "" for no dialog
        QTest::addColumn<QString>("why");
        QTest::newRow("the mark after the frame shown")
            << "Right Right Right i Left Ctrl+G"
            << ""
            << "Cannot save a clip: it starts at frame 3, after the frame shown, 2";
        QTest::newRow("into a missing folder") << "Right Right"
                                               << "no/such/clip.gif"
                                               << "Cannot save the clip to ";
    }

    // A clip refused: one line in a message box, no file, and the run on
    // screen untouched.
    void saveClipRefused() {
        QFETCH(QString, inputs);
        QFETCH(QString, file);
        QFETCH(QString, why);
        QTemporaryDir dir;
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        QVERIFY(shown.readyAfter(inputs));
        const std::uint64_t hash = stateHash(shown.run.driver.world);
        const std::uint64_t kept = frameCount(shown.run.history);
        const std::uint64_t at = shown.run.shown;
        if (!file.isEmpty()) {
            const Outcome<ClipStretch> clip = shownClip(shown.run);
            QVERIFY(clip.value);
            QVERIFY(!saveClipFile(shown.run, *clip.value, pathOf(dir.filePath(file))).value);
        }
        QCOMPARE(stateHash(shown.run.driver.world), hash);
        QCOMPARE(frameCount(shown.run.history), kept);
        QCOMPARE(shown.run.shown, at);
        QVERIFY(shown.run.paused);
        const auto boxes = window.findChildren<QMessageBox*>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.front()->text().startsWith(why), qPrintable(boxes.front()->text()));
        QVERIFY(!boxes.front()->text().contains('\n'));
        QCOMPARE(boxes.front()->icon(), QMessageBox::Critical);
        QVERIFY(dismissRefusal(window));
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void longSaveCancelled_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("record");  // the first line
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("frameMs");
        QTest::newRow("Save clip") << "Ctrl+G"
                                   << "long.gif"
                                   << "vemo-record 1 seed 5 size 400 300" << 12000 << 16;
        // A frame a millisecond, the densest a window keeps: long enough
        // that the save would take well over the half second on a faster
        // machine too (the dialog shows once its estimate of the rest does).
        QTest::newRow("Save numbers") << "Ctrl+E"
                                      << "long.csv"
                                      << "vemo-record 1 seed 7 size 120 90" << 400000 << 1;
    }

    // A long clip or long numbers show their progress after half a second,
    // as a long Open run does, and Cancel leaves no file, no temporary file,
    // no notice and the run as it was.
    void longSaveCancelled() {
        QFETCH(QString, keys);
        QFETCH(QString, file);
        QFETCH(QString, record);
        QFETCH(int, frames);
        QFETCH(int, frameMs);
        std::string text = record.toStdString() + "\n";
        const auto FRAMES = static_cast<std::uint32_t>(frames);
        for (std::uint32_t k = 0; k < FRAMES; ++k) {
            text += std::to_string(k * static_cast<std::uint32_t>(frameMs)) + "\n";
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.started());
        QVERIFY(openRunText(shown.run, text, "long.vemorun").value);
        // As long as a long Open run's: the sanitized build steps far slower.
        QTRY_VERIFY_WITH_TIMEOUT(!shown.run.opening, 12 * GUARD_MS);
        QCOMPARE(shown.run.shown, std::uint64_t(FRAMES - 1));
        const std::uint64_t hash = stateHash(shown.run.driver.world);
        bool progressShown = false;
        QVERIFY(withModalBox([&] { input(window, keys); },
                             [&](QDialog& box) {
                                 if (auto* progress = qobject_cast<QProgressDialog*>(&box)) {
                                     progressShown = progress->isVisible();
                                     auto* cancel = progress->findChild<QPushButton*>();
                                     if (cancel != nullptr) {
                                         QTest::mouseClick(cancel, Qt::LeftButton);
                                     }
                                     return progress->wasCanceled();
                                 }
                                 auto* dialog = qobject_cast<QFileDialog*>(&box);
                                 auto* name = dialog == nullptr
                                                  ? nullptr
                                                  : dialog->findChild<QLineEdit*>(
                                                        QStringLiteral("fileNameEdit"));
                                 if (name != nullptr && dialog->isVisible()) {
                                     if (name->text() != path) {
                                         name->selectAll();
                                         QTest::keyClicks(name, path);
                                     }
                                     QTest::keyClick(name, Qt::Key_Return);
                                 }
                                 return false;
                             }));
        QVERIFY(progressShown);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, GUARD_MS);
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(window.findChildren<QMessageBox*>().isEmpty());
        QCOMPARE(shown.run.shown, std::uint64_t(FRAMES - 1));
        QCOMPARE(stateHash(shown.run.driver.world), hash);
        QVERIFY(shown.run.paused);
    }

    void fileDialogs_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("movesOn");  // the run steps on while the dialog is open
        QTest::addColumn<QString>("way");   // a key (Ctrl+ it), "button" or "menu"
        QTest::addColumn<QString>("title");
        const QString saveRun = QStringLiteral("Save run");
        const QString saveNumbers = QStringLiteral("Save numbers");
        QTest::newRow("Ctrl+S saves") << true << false << "s" << saveRun;
        QTest::newRow("Ctrl+S saves the frame shown when asked, not when answered")
            << true << true << "s" << saveRun;
        QTest::newRow("Ctrl+O opens") << false << false << "o" << QStringLiteral("Open run");
        QTest::newRow("Ctrl+E saves the numbers") << true << false << "e" << saveNumbers;
        QTest::newRow("Save numbers, of the frame shown when asked")
            << true << true << "button" << saveNumbers;
        QTest::newRow("File, Save numbers") << true << false << "menu" << saveNumbers;
        const QString saveBalls = QStringLiteral("Save table of balls");
        QTest::newRow("File, Save table of balls") << true << false << "balls" << saveBalls;
        QTest::newRow("Save table of balls, of the frame shown when asked")
            << true << true << "balls" << saveBalls;
    }

    // Ctrl+S and Ctrl+O ask with Qt's own file dialog, which takes a typed
    // name and Enter; the run goes on meanwhile.
    void fileDialogs() {
        QFETCH(bool, save);
        QFETCH(bool, movesOn);
        QFETCH(QString, way);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("typed.txt"));
        if (!save) {
            QVERIFY(QFile::copy(fixedRunPath(), path));
        }
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.started());
        press(shown.run, Control::STEP_FORWARD);
        const std::string runAsked = shownRunText(shown.run);
        QString asked;
        QVERIFY(withModalBox(
            [&] {
                if (way == QLatin1String("button")) {
                    QTest::mouseClick(window.controls->saveNumbers, Qt::LeftButton);
                } else if (way == QLatin1String("menu")) {
                    window.saveNumbersItem->trigger();
                } else if (way == QLatin1String("balls")) {
                    window.saveBallsItem->trigger();
                } else {
                    QTest::keyClick(window.controls->timeline,
                                    static_cast<Qt::Key>(Qt::Key_A + (way[0].unicode() - 'a')),
                                    Qt::ControlModifier);
                }
            },
            [&](QDialog& box) {
                auto* dialog = qobject_cast<QFileDialog*>(&box);
                if (dialog == nullptr) {
                    return false;
                }
                asked = dialog->windowTitle();
                if (movesOn && frameCount(shown.run.history) == 2) {
                    for (int i = 0; i < 3; ++i) {
                        press(shown.run, Control::STEP_FORWARD);
                    }
                }
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (name == nullptr) {
                    return false;
                }
                if (name->text() != path) {
                    name->selectAll();
                    QTest::keyClicks(name, path);
                }
                // A first Enter may only take the completer's suggestion.
                QTest::keyClick(name, Qt::Key_Return);
                return !dialog->isVisible();
            }));
        QCOMPARE(asked, title);
        if (title == QLatin1String("Save numbers")) {
            // The run's numbers as they were when asked: of frames 0 and 1.
            const Outcome<RunRecord> record = readRecord(runAsked);
            QVERIFY2(record.value, record.why.c_str());
            QCOMPARE(fileText(path), recordNumbersCsv(*record.value));
            QCOMPARE(QString::fromStdString(fileText(path)).count('\n'), 3);
            QCOMPARE(shown.run.shown, movesOn ? 4u : 1u);
        } else if (title == QLatin1String("Save table of balls")) {
            // The balls as vemo-sim writes them at the last frame of the
            // run saved when asked: frame 1.
            const QString saved = dir.filePath(QStringLiteral("asked.vemorun"));
            const QString table = dir.filePath(QStringLiteral("sim.csv"));
            QFile runFile(saved);
            QVERIFY(runFile.open(QIODevice::WriteOnly));
            runFile.write(runAsked.data(), static_cast<qint64>(runAsked.size()));
            runFile.close();
            QProcess sim;
            sim.start(QStringLiteral(VEMO_SIM_PROGRAM),
                      {QStringLiteral("--replay"), saved, QStringLiteral("--balls-csv"), table});
            QVERIFY(sim.waitForFinished(4 * GUARD_MS));
            QCOMPARE(sim.exitCode(), 0);
            QCOMPARE(fileText(path), fileText(table));
            QCOMPARE(QString::fromStdString(fileText(path)).count('\n'),
                     static_cast<qsizetype>(1 + BALL_COUNT));
            QCOMPARE(shown.run.shown, movesOn ? 4u : 1u);
        } else if (save) {
            const Outcome<RunRecord> saved = readRecord(fileText(path));
            QVERIFY2(saved.value, saved.why.c_str());
            QCOMPARE(saved.value->elapsed.size(), std::size_t{2});  // frames 0 and 1
            QCOMPARE(shown.run.shown, movesOn ? 4u : 1u);
        } else {
            QCOMPARE(shown.run.shown, 120u);
            QVERIFY(shown.run.paused);
        }
    }

    void overlaysByKeysAndMenu_data() {
        QTest::addColumn<bool>("controls");
        QTest::addColumn<bool>("startWithTrails");  // --trails
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("trails");
        QTest::newRow("plain: --trails and A") << false << true << "a" << true << true;
        QTest::newRow("plain: --trails, T turns it off") << false << true << "t" << false << false;
        QTest::newRow("plain: --trails, A twice") << false << true << "a a" << false << true;
        QTest::newRow("plain: --trails, the menu's items")
            << false << true << "menu:trails menu:arrows" << true << false;
        QTest::newRow("plain: --trails, the menu by its keys")
            << false << true << "alt:arrows" << true << true;
        QTest::newRow("controls: on, then forward")
            << true << false << "a t Right Right Right" << true << true;
        QTest::newRow("controls: trails stepped back")
            << true << false << "t Right Right Right Right Right Right Left Left" << false << true;
        QTest::newRow("controls: the timeline, then on")
            << true << false << "Right Right Right Right Right Right timeline=2 t menu:arrows"
            << true << true;
        QTest::newRow("controls: --trails, T and A")
            << true << true << "Right Right t a Right" << true << false;
    }

    // The overlays' keys and View items, with and without controls: the
    // marks follow the run's overlays, the picture on the screen is
    // vemo-sim's --png of the same frame with the same overlays, and the
    // run's world is the one without them.
    void overlaysByKeysAndMenu() {
        QFETCH(bool, controls);
        QFETCH(bool, startWithTrails);
        QFETCH(QString, inputs);
        QFETCH(bool, arrows);
        QFETCH(bool, trails);
        constexpr std::uint32_t PLAIN_FRAMES = 40;
        RunOptions options = seedAndClock(5, 16);
        options.trails = startWithTrails;
        options.controls = controls;
        if (!controls) {
            options.frames = PLAIN_FRAMES;
        }
        WindowRun run;
        MainWindow window(scripted(run, options));
        createMainWindow(window, run);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.trailsItem->isChecked(), startWithTrails);
        QCOMPARE(window.arrowsItem->isChecked(), false);
        if (controls) {
            QVERIFY(QTest::qWaitFor([&] { return run.started; }, GUARD_MS));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!wantsFrames(run), GUARD_MS);
        }
        for (const QString& token : inputs.split(' ', Qt::SkipEmptyParts)) {
            if (token == QLatin1String("menu:arrows")) {
                window.arrowsItem->trigger();
            } else if (token == QLatin1String("menu:trails")) {
                window.trailsItem->trigger();
            } else if (token == QLatin1String("alt:arrows")) {
                pickFromMenu(window, window.viewMenu, Qt::Key_V, Qt::Key_A);
            } else if (token == QLatin1String("a")) {
                QTest::keyClick(&window, Qt::Key_A);
            } else if (token == QLatin1String("t")) {
                QTest::keyClick(&window, Qt::Key_T);
            } else {
                input(window, token);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(window.arrowsItem->isChecked(), arrows, GUARD_MS);
        QCOMPARE(window.trailsItem->isChecked(), trails);
        QCOMPARE(run.driver.overlays, (Overlays{.arrows = arrows, .trails = trails}));

        const QSize size = window.client->size();
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("frame.png"));
        QStringList args;
        std::uint64_t frame = 0;
        if (controls) {
            const QString runFile = dir.filePath(QStringLiteral("run.vemorun"));
            QVERIFY(saveTo(run, runFile));
            args << QStringLiteral("--replay") << runFile;
            frame = run.shown;
        } else {
            args << QStringLiteral("--seed") << QStringLiteral("5") << QStringLiteral("--size")
                 << QStringLiteral("%1x%2").arg(size.width()).arg(size.height())
                 << QStringLiteral("--frames") << QString::number(PLAIN_FRAMES)
                 << QStringLiteral("--frame-ms") << QStringLiteral("16");
            frame = PLAIN_FRAMES - 1;
        }
        args << QStringLiteral("--png") << png;
        if (arrows) {
            args << QStringLiteral("--arrows");
        }
        if (trails) {
            args << QStringLiteral("--trails");
        }
        QProcess sim;
        sim.setStandardOutputFile(QProcess::nullDevice());  // its JSON Lines
        sim.start(QStringLiteral(VEMO_SIM_PROGRAM), args);
        QVERIFY(sim.waitForFinished(4 * GUARD_MS));
        QCOMPARE(sim.exitCode(), 0);
        const QImage expected = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(expected.size(), size);
        const FrameView simView{reinterpret_cast<const Pixel*>(expected.constBits()),
                                expected.width(), expected.height(),
                                static_cast<int>(expected.bytesPerLine() / sizeof(Pixel))};
        QTRY_COMPARE_WITH_TIMEOUT(differentPixels(shownPicture(window), simView), 0, GUARD_MS);

        const auto oracle = plainRunAt(options, frame, {size.width(), size.height()}, nullptr);
        QCOMPARE(stateHash(run.driver.world), stateHash(oracle->world));
        (void)onDestroy(*oracle);
        (void)endWindowRun(run);
    }

    // G shows the energy graph below the picture, which keeps its size (so
    // the run's client area and the run stay as they are), with the frame's
    // numbers in the status line and the legend above the strip; the strip
    // is the run's own, its cursor at the status line's frame, and stepping
    // back moves the cursor alone. G again hides both.
    void graphStrip() {
        ShownWithControls shown(seedAndClock(5, 16));
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.started());
        for (int i = 0; i < 12; ++i) {
            input(window, QStringLiteral("Right"));
        }
        const QSize picture = window.client->size();
        const QSize outside = window.size();
        const std::string text = shownRunText(shown.run);
        QVERIFY(!window.graph->isVisible());
        QVERIFY(!shown.status().contains(QStringLiteral(" E ")));

        QTest::keyClick(&window, Qt::Key_G);
        QTRY_VERIFY_WITH_TIMEOUT(window.graph->isVisible(), GUARD_MS);
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), outside + QSize(0, window.graph->height()),
                                  GUARD_MS);
        QCOMPARE(window.client->size(), picture);
        QCOMPARE(window.graph->strip->height(), GRAPH_STRIP_HEIGHT);
        QCOMPARE(window.graph->strip->width(), picture.width());
        for (const GraphLegendEntry& entry : GRAPH_LEGEND) {
            QVERIFY(window.graph->legend->text().contains(QString::fromUtf8(entry.name.data())));
        }
        QVERIFY2(shown.status().endsWith(
                     QStringLiteral("  ") +
                     QString::fromStdString(numbersText(measureWorld(shown.run.driver.world)))),
                 qPrintable(shown.status()));
        QTRY_COMPARE_WITH_TIMEOUT(shown.run.graph.frames, std::uint64_t{13}, GUARD_MS);
        const int width = window.graph->strip->width();
        std::vector<Pixel> expected;
        drawGraphAt(expected, width, shown.run.graph, shown.run.shown);
        const FrameView strip{expected.data(), width, GRAPH_STRIP_HEIGHT, width};
        QTRY_COMPARE_WITH_TIMEOUT(differentPixels(stripShot(window), strip), 0, GUARD_MS);
        // One frame a column: the cursor's column is the frame's number.
        QCOMPARE(cursorColumns(stripShot(window)), QList<int>{statusFrame(shown.status())});
        QCOMPARE(statusFrame(shown.status()), 12);
        QCOMPARE(shownRunText(shown.run), text);

        for (int i = 0; i < 5; ++i) {
            input(window, QStringLiteral("Left"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(statusFrame(shown.status()), 7, GUARD_MS);
        QTRY_COMPARE_WITH_TIMEOUT(cursorColumns(stripShot(window)), QList<int>{7}, GUARD_MS);
        QCOMPARE(shown.run.graph.frames, std::uint64_t{13});  // the later frames stay drawn
        // Beside the strip, the frame's numbers as the status line writes them.
        const QString numbers =
            QString::fromStdString(numbersText(measureWorld(shown.run.driver.world)));
        QTRY_COMPARE_WITH_TIMEOUT(window.graph->numbers->text(), numbers, GUARD_MS);
        QVERIFY(shown.status().endsWith(QStringLiteral("  ") + numbers));
        const std::string back = shownRunText(shown.run);

        QTest::keyClick(&window, Qt::Key_G);
        QTRY_VERIFY_WITH_TIMEOUT(!window.graph->isVisible(), GUARD_MS);
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), outside, GUARD_MS);
        QCOMPARE(window.client->size(), picture);
        QVERIFY(!shown.status().contains(QStringLiteral(" E ")));
        QCOMPARE(shownRunText(shown.run), back);
        QCOMPARE(frameCount(shown.run.history), std::uint64_t{13});
    }

    void graphShownBy_data() {
        QTest::addColumn<QString>("by");
        QTest::newRow("the key") << "key";
        QTest::newRow("the View menu's item") << "menu";
        QTest::newRow("the View menu by its keys") << "alt";
        QTest::newRow("the button") << "button";
        QTest::newRow("--graph") << "option";
    }

    // Every way to show the graph shows it and checks the View item and the
    // button, and the key hides it again; --graph shows it from the start.
    void graphShownBy() {
        QFETCH(QString, by);
        RunOptions options = seedAndClock(5, 16);
        options.graph = by == QLatin1String("option");
        options.controls = options.graph;  // as the option brings them
        ShownWithControls shown(options);
        MainWindow& window = shown.window;
        QVERIFY(shown.readyAfter(QStringLiteral("Right Right")));
        const QSize picture = window.client->size();
        if (by == QLatin1String("key")) {
            QTest::keyClick(&window, Qt::Key_G);
        } else if (by == QLatin1String("menu")) {
            window.graphItem->trigger();
        } else if (by == QLatin1String("alt")) {
            pickFromMenu(window, window.viewMenu, Qt::Key_V, Qt::Key_G);
        } else if (by == QLatin1String("button")) {
            QTest::mouseClick(window.controls->graph, Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(window.graph->isVisible(), GUARD_MS);
        QVERIFY(shown.run.showGraph);
        QVERIFY(window.graphItem->isChecked());
        QVERIFY(window.controls->graph->isChecked());
        QCOMPARE(window.client->size(), picture);
        QTest::keyClick(&window, Qt::Key_G);
        QTRY_VERIFY_WITH_TIMEOUT(!window.graph->isVisible(), GUARD_MS);
        QVERIFY(!window.graphItem->isChecked());
        QVERIFY(!window.controls->graph->isChecked());
        QCOMPARE(window.client->size(), picture);
    }

    // A click or a drag on the strip shows the frame under it as the
    // timeline would, and with the focus the strip takes the timeline's
    // keys: the status line, the timeline and the cursor all follow.
    void graphClicksAndKeys() {
        ShownWithControls shown(graphFromTheStart());
        MainWindow& window = shown.window;
        QVERIFY(steppedTo(shown, 30));
        GraphStrip* strip = window.graph->strip;
        const int y = GRAPH_STRIP_HEIGHT / 2;
        const auto shows = [&](int frame) {
            return QTest::qWaitFor(
                [&] {
                    return statusFrame(shown.status()) == frame &&
                           window.controls->timeline->value() == frame &&
                           cursorColumns(stripShot(window)) == QList<int>{frame};
                },
                GUARD_MS);
        };
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(10, y));
        QVERIFY2(shows(10), qPrintable(shown.status()));
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(14, y));
        QTest::mouseMove(strip, QPoint(20, y));
        QTest::mouseMove(strip, QPoint(23, y));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(23, y));
        QVERIFY2(shows(23), qPrintable(shown.status()));
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() - 1, y));
        QVERIFY2(shows(30), qPrintable(shown.status()));  // past the last column: the last frame
        QCOMPARE(QApplication::focusWidget(), strip);
        QTest::keyClick(strip, Qt::Key_Home);
        QVERIFY2(shows(0), qPrintable(shown.status()));
        QTest::keyClick(strip, Qt::Key_PageUp);
        QVERIFY2(shows(window.controls->timeline->pageStep()), qPrintable(shown.status()));
        QTest::keyClick(strip, Qt::Key_End);
        QVERIFY2(shows(30), qPrintable(shown.status()));
        QTest::keyClick(strip, Qt::Key_Left);  // the run's key still
        QVERIFY2(shows(29), qPrintable(shown.status()));
        QCOMPARE(frameCount(shown.run.history), std::uint64_t{31});
    }

    // The window's strip is vemo-sim --graph's under its --png of the run
    // saved at the frame shown, pixel for pixel, and the world with the
    // graph on is the plain run's.
    void graphAsVemoSimDrawsIt() {
        const RunOptions options = graphFromTheStart();
        ShownWithControls shown(options);
        MainWindow& window = shown.window;
        QVERIFY(steppedTo(shown, 20));
        QTemporaryDir dir;
        const QString runFile = dir.filePath(QStringLiteral("run.vemorun"));
        const QString png = dir.filePath(QStringLiteral("frame.png"));
        QVERIFY(saveTo(shown.run, runFile));
        QProcess sim;
        sim.setStandardOutputFile(QProcess::nullDevice());
        sim.start(QStringLiteral(VEMO_SIM_PROGRAM),
                  {QStringLiteral("--replay"), runFile, QStringLiteral("--png"), png,
                   QStringLiteral("--graph")});
        QVERIFY(sim.waitForFinished(4 * GUARD_MS));
        QCOMPARE(sim.exitCode(), 0);
        const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
        const QSize size = window.client->size();
        QCOMPARE(picture.size(), size + QSize(0, GRAPH_STRIP_HEIGHT));
        const QImage simStrip = picture.copy(0, size.height(), size.width(), GRAPH_STRIP_HEIGHT);
        const FrameView simView{reinterpret_cast<const Pixel*>(simStrip.constBits()),
                                simStrip.width(), simStrip.height(),
                                static_cast<int>(simStrip.bytesPerLine() / sizeof(Pixel))};
        QTRY_COMPARE_WITH_TIMEOUT(differentPixels(stripShot(window), simView), 0, GUARD_MS);
        QCOMPARE(cursorColumns(simStrip), QList<int>{20});

        const auto oracle = plainRunAt(options, 20, {size.width(), size.height()}, nullptr);
        QCOMPARE(stateHash(shown.run.driver.world), stateHash(oracle->world));
        (void)onDestroy(*oracle);
    }

    void closing_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("File, Exit") << int(FILE_EXIT);
        QTest::newRow("the window manager's close request") << int(CLOSE_REQUEST);
    }

    // Every way of ending goes through onDestroy and ends the event loop with
    // its exit code.
    void closing() {
        QFETCH(int, way);
        Shown shown;
        MainWindow& window = shown.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(shown.waitForFrames(1));
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(GUARD_EXIT_CODE); });
        guard.start(GUARD_MS);
        QTimer::singleShot(0, &window, [&] {
            if (way == FILE_EXIT) {
                pickFromMenu(window, window.fileMenu, Qt::Key_F, Qt::Key_X);
            } else {
                window.windowHandle()->close();
            }
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window.isVisible());
        QCOMPARE(shown.driver.world.balls.count(), 0u);
        QVERIFY(shown.driver.buffer.pixels.empty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
