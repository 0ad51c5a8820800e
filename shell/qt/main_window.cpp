#include "shell/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "shell/qt/about_box.h"
#include "shell/qt/icon.h"
#include "shell/texts.h"

namespace vemo {

MainWindow::MainWindow(FrameDriver& driver) : driver_(driver) {
    setWindowTitle(QStringLiteral(VEMO_TITLE));
    setWindowIcon(mainIcon());

    client = new ClientArea(driver_, this);
    setCentralWidget(client);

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

void MainWindow::showAbout() {
    showAboutBox(*this, *client);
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
    window.move(0, 0);
    window.resize(driver.world.box.width, driver.world.box.height);
    window.show();
}

}  // namespace vemo
