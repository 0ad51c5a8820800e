#pragma once

#include <QMainWindow>
#include <string>

#include "shell/qt/client_area.h"
#include "shell/qt/control_bar.h"
#include "shell/qt/graph_view.h"
#include "shell/run/window_run.h"

class QAction;
class QCloseEvent;
class QMenu;

namespace vemo {

// The one top-level window of the one run: the menus, the two About
// accelerators and the client area that paints the run's frames, the
// overlays' keys and View items; with controls, the control bar below the
// picture, which stays the client area the run sees, and the control keys
// taken at the window. However it is
// closed, closing it ends the run and the event loop with endWindowRun's
// exit code.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The run's options must be set. With controls, the window fills in the
    // run's platform.
    explicit MainWindow(WindowRun& run);
    // The run outlives the window: from here on it asks nothing of it (the
    // client area, torn down after the window's own part, still tells the
    // run it lost the pointer).
    ~MainWindow() override;

    ClientArea* client = nullptr;
    ControlBar* controls = nullptr;  // with controls only
    GraphView* graph = nullptr;      // with controls only; hidden until asked for (G, --graph)
    QMenu* fileMenu = nullptr;
    QAction* saveNumbersItem = nullptr;  // with controls only
    QAction* saveBallsItem = nullptr;    // with controls only
    QMenu* viewMenu = nullptr;
    QAction* arrowsItem = nullptr;  // checked while the arrows are drawn
    QAction* trailsItem = nullptr;  // checked while the trails are drawn
    QAction* graphItem = nullptr;   // with controls: checked while the graph is shown
    QMenu* helpMenu = nullptr;

    void showAbout();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMenus();
    void addViewMenu();
    void addControls();
    void showOverlays(Overlays shown);
    void showGraph(bool shown);
    void showRunState(const RunView& view);
    QString askSavePath(const char* title, const char* name, const char* filter);
    void saveRun(const std::string& text);
    void saveClip(const ClipStretch& clip);
    void saveNumbers(const RunRecord& record);
    void saveBalls(const std::string& csv);
    void chooseRun();
    void notice(const std::string& line);

    WindowRun& run_;
};

// What the program sets before its first window: its name, and that only
// the main window's closing ends the event loop.
void prepareApplication();

// Places the window at the screen's top-left corner with an outer size of the
// world's box as it is before the first frame (menu bar and client area
// together; a window manager adds its frame outside), then shows it. The
// controls, when there are any, add their height below, so that the picture
// keeps the size it has without them.
void createMainWindow(MainWindow& window, const WindowRun& run);

}  // namespace vemo
