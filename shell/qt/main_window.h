#pragma once

#include <QMainWindow>

#include "shell/frame_driver.h"
#include "shell/qt/client_area.h"

class QAction;
class QCloseEvent;
class QMenu;

namespace vemo {

// The one top-level window: the menu, the two About accelerators and the
// client area that runs the frames. However it is closed, closing it ends
// the frames and the event loop with onDestroy's exit code.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(FrameDriver& driver);

    ClientArea* client = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* helpMenu = nullptr;

    void showAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FrameDriver& driver_;
};

// What the program sets before its first window: its name, and that only
// the main window's closing ends the event loop.
void prepareApplication();

// Places the window at the screen's top-left corner with an outer size of the
// world's box as it is before the first frame (menu bar and client area
// together; a window manager adds its frame outside), then shows it.
void createMainWindow(MainWindow& window, const FrameDriver& driver);

}  // namespace vemo
