// Measures the frames per second of the real window on whatever display Qt
// is given (an Xvfb server, say), after a second of warming up. A measuring
// tool, not a test: nothing here asserts a speed.
//
// usage: vemo_frame_rate [SECONDS]

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/qt/main_window.h"
#include "shell/run/window_run.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    vemo::prepareApplication();
    vemo::WindowRun run;
    vemo::MainWindow window(run);
    vemo::createMainWindow(window, run);

    QElapsedTimer clock;
    std::uint64_t firstFrame = 0;
    QTimer::singleShot(1000, &window, [&] {
        firstFrame = window.client->frames;
        clock.start();
    });
    QTimer::singleShot(1000 + 1000 * seconds, &window, [&] {
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        const auto frames = static_cast<double>(window.client->frames - firstFrame);
        std::printf("%.0f frames in %.2f s: %.1f frames per second, client area %dx%d on %s\n",
                    frames, elapsed, frames / elapsed, window.client->width(),
                    window.client->height(), qPrintable(QApplication::platformName()));
        window.close();
    });
    return QApplication::exec();
}
