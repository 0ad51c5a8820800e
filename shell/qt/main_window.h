#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>

#include "shell/frame_driver.h"
#include "shell/qt/client_area.h"
#include "shell/qt/control_bar.h"
#include "shell/run/control_keys.h"
#include "shell/run/controlled_run.h"

class QAction;
class QCloseEvent;
class QKeyEvent;
class QMenu;

namespace vemo {

// The one top-level window: the menu, the two About accelerators and the
// client area that runs the frames. However it is closed, closing it ends
// the frames and the event loop with onDestroy's exit code.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(FrameDriver& driver);
    // The same window with the run's controls below the picture, which stays
    // the client area the run sees, and the control keys taken at the window.
    explicit MainWindow(ControlledRun& run);

    ClientArea* client = nullptr;
    ControlBar* controls = nullptr;  // with controls only
    QMenu* fileMenu = nullptr;
    QMenu* helpMenu = nullptr;

    void showAbout();

    // What a control key or button asks; Save and Open ask for a file first.
    void control(Control control);
    // What the file dialogs call: true when the run was saved or opened;
    // otherwise one line on standard error and in a message box, and the
    // run goes on as it was.
    bool saveRunTo(const QString& path);
    bool openRunFrom(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMenus();
    void addControls();
    void afterControl();
    void showRun();
    void showRunNowAndThen();
    void refuse(const std::string& why);

    FrameDriver& driver_;
    ControlledRun* run_ = nullptr;
    QElapsedTimer sinceShown_;  // since the controls last showed a running run
};

// What a key press asks of a controlled run, by the control keys' own table:
// the shell only names the key.
Control controlOf(const QKeyEvent& event);

// What the program sets before its first window: its name, and that only
// the main window's closing ends the event loop.
void prepareApplication();

// Places the window at the screen's top-left corner with an outer size of the
// world's box as it is before the first frame (menu bar and client area
// together; a window manager adds its frame outside), then shows it. The
// controls, when there are any, add their height below, so that the picture
// keeps the size it has without them.
void createMainWindow(MainWindow& window, const FrameDriver& driver);

}  // namespace vemo
