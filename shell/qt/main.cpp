// vemo: sixty balls falling and bouncing in a window, until it is closed.

#include <QApplication>

#include "shell/frame_driver.h"
#include "shell/qt/main_window.h"

int main(int argc, char** argv) {
    // Qt takes its own options; nothing else on the command line is read.
    QApplication app(argc, argv);
    vemo::prepareApplication();
    vemo::FrameDriver driver;
    vemo::MainWindow window(driver);
    vemo::createMainWindow(window, driver);
    return QApplication::exec();
}
