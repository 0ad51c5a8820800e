// The desktop shell under Qt's offscreen platform: frames, the picture on
// screen, the About box and every way of ending. Every step that can enter a
// modal loop or wait for a frame is bounded, so a failure fails fast.

#include "shell/qt/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <utility>

#include "shell/frame_driver.h"
#include "shell/run/run_record.h"
#include "shell/texts.h"
#include "support/float_to_int.h"
#include "world/population.h"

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

// A shown main window with its own frame driver, on frozen time.
struct Shown {
    FrameDriver driver;
    MainWindow window;

    explicit Shown(const RunOptions& options = {}) : window(scripted(driver, options)) {
        createMainWindow(window, driver);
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
        RecordWriter record;
        record.file = std::tmpfile();
        QVERIFY(record.file != nullptr);
        Shown shown(options);
        shown.window.client->record = &record;
        QTRY_VERIFY_WITH_TIMEOUT(shown.driver.framesStepped == 12, GUARD_MS);
        std::rewind(record.file);
        std::string text;
        for (int c = std::fgetc(record.file); c != EOF; c = std::fgetc(record.file)) {
            text.push_back(static_cast<char>(c));
        }
        QVERIFY(closeRecord(record).value);
        std::istringstream in(text);
        const Outcome<RunRecord> read = readRecord(in);
        QVERIFY2(read.value, read.why.c_str());
        QCOMPARE(read.value->seed, 9u);
        QCOMPARE(read.value->elapsed.size(), std::size_t{12});
        QCOMPARE(read.value->elapsed.back(), 22u);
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
