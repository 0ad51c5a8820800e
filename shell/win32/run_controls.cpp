#include "shell/win32/run_controls.h"

// commctrl.h needs windows.h before it.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "shell/graph_strip.h"
#include "shell/run/run_controls.h"
#include "shell/run/window_run.h"
#include "shell/texts.h"
#include "shell/win32/control_buttons.h"
#include "shell/win32/control_view.h"
#include "shell/win32/graph_legend.h"
#include "shell/win32/graph_window.h"
#include "shell/win32/opening_relay.h"
#include "shell/win32/picture_window.h"
#include "shell/win32/resource.h"
#include "shell/win32/run_dialogs.h"
#include "shell/win32/run_menus.h"
#include "shell/win32/screen_density.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

// The bands under the picture, in 96-DPI pixels: the timeline, the rows of
// buttons (the speed choice at the end of the first) and the status line,
// GAP apart and from the picture and the window's sides.
constexpr int GAP = 4;
constexpr int TIMELINE_HEIGHT = 28;
constexpr int ROW_HEIGHT = 26;
// Two lines: the status line is about as wide as the picture, and what does
// not fit wraps rather than being cut.
constexpr int STATUS_HEIGHT = 30;
constexpr int BANDS_HEIGHT =
    GAP + TIMELINE_HEIGHT + BUTTON_ROWS * (GAP + ROW_HEIGHT) + GAP + STATUS_HEIGHT;
constexpr int SPEED_LABEL_WIDTH = 40;
constexpr int SPEED_WIDTH = 60;
constexpr int COMBO_LIST_HEIGHT = 120;  // the choice box with its list open

// An Open run under way, along the status line's band: its label, the
// progress bar and Cancel at the end.
constexpr int OPENING_LABEL_WIDTH = 90;
constexpr int CANCEL_WIDTH = 70;

int scaled(int length) {
    return scaledLength(length, shell.dpi);
}

// A control of the main window, shown unless `shown` is false. The order
// they are made in is the order Tab goes through them, and a label made just
// before a control is that control's name to a screen reader.
HWND child(const char* windowClass, const char* text, DWORD style, int id, bool shown = true) {
    ControlWindows& w = shell.controls;
    style |= WS_CHILD | (shown ? WS_VISIBLE : 0);
    HWND created = CreateWindowExA(0, windowClass, text, style, 0, 0, 0, 0, w.main,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   shell.appInstance, nullptr);
    SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(w.font), FALSE);
    return created;
}

void place(HWND window, int x, int y, int width, int height) {
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The rows of buttons from `y` down: each row's from its left, those at
// its end (and on the first row the speed choice, its label before it)
// packed at its right.
void placeButtonRows(int y, int width) {
    const ControlWindows& w = shell.controls;
    const int gap = scaled(GAP);
    int atEnd[BUTTON_ROWS] = {};
    atEnd[0] = scaled(SPEED_LABEL_WIDTH + SPEED_WIDTH) + gap;
    for (const Button& button : BUTTONS) {
        atEnd[button.row] += button.atEnd ? scaled(button.width) + gap : 0;
    }
    int left[BUTTON_ROWS] = {};
    int right[BUTTON_ROWS] = {};
    for (int row = 0; row < BUTTON_ROWS; ++row) {
        left[row] = gap;
        right[row] = width - atEnd[row];
    }
    for (const Button& button : BUTTONS) {
        int& x = button.atEnd ? right[button.row] : left[button.row];
        place(GetDlgItem(w.main, button.id), x, y + button.row * scaled(ROW_HEIGHT + GAP),
              scaled(button.width), scaled(ROW_HEIGHT));
        x += scaled(button.width) + gap;
    }
    place(w.speedLabel, right[0], y, scaled(SPEED_LABEL_WIDTH), scaled(ROW_HEIGHT));
    place(w.speed, right[0] + scaled(SPEED_LABEL_WIDTH), y, scaled(SPEED_WIDTH),
          scaled(COMBO_LIST_HEIGHT));
}

void createButtons(int row) {
    for (const Button& button : BUTTONS) {
        if (button.row != row) {
            continue;
        }
        // The clip's mark looks pressed while it is set (showRunState), as
        // a checked button.
        const DWORD kind = button.id == IDC_MARK_CLIP ? BS_CHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON;
        HWND made = child(WC_BUTTONA, button.text, kind | WS_TABSTOP, button.id);
        if (button.id == IDC_PAUSE) {
            shell.controls.pause = made;
        } else if (button.id == IDC_MARK_CLIP) {
            shell.controls.markClip = made;
        }
    }
}

void createSpeedChoice() {
    ControlWindows& w = shell.controls;
    w.speedLabel = child(WC_STATICA, VEMO_CONTROL_SPEED, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE,
                         IDC_SPEED_LABEL);
    w.speed = child(WC_COMBOBOXA, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, IDC_SPEED);
    for (const std::string_view name : SPEED_NAMES) {
        SendMessageA(w.speed, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(name).c_str()));
    }
    SendMessageA(w.speed, CB_SETCURSEL, shell.run.speed, 0);
    w.speedShown = shell.run.speed;
}

void createStatusBand() {
    ControlWindows& w = shell.controls;
    w.status = child(WC_STATICA, "", SS_LEFT | SS_NOPREFIX, IDC_STATUS);
    w.openingLabel = child(WC_STATICA, VEMO_CONTROL_OPENING, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE,
                           IDC_OPENING_LABEL, false);
    w.opening = child(PROGRESS_CLASSA, VEMO_CONTROL_OPENING, 0, IDC_OPENING, false);
    SendMessageA(w.opening, PBM_SETRANGE32, 0, PROGRESS_STEPS);
    w.cancelOpen =
        child(WC_BUTTONA, VEMO_CONTROL_CANCEL, BS_PUSHBUTTON | WS_TABSTOP, IDC_CANCEL_OPEN, false);
}

void becomeThePlatform() {
    PlatformShell& platform = shell.run.platform;
    platform.repaint = [] { InvalidateRect(shell.controls.picture, nullptr, FALSE); };
    platform.showRunState = showRunState;
    platform.saveRun = saveWithDialog;
    platform.saveClip = saveClipWithDialog;
    platform.chooseRun = openWithDialog;
    platform.notice = notice;
    platform.openingContinues = [] { askOpeningRelay(shell.controls.main); };
    platform.showOpening = showOpening;
    platform.showOverlays = checkOverlayItems;
    // Taken at once, the run as it stands when the user asked.
    platform.saveNumbers = [] { saveNumbersWithDialog(shownRecord(shell.run)); };
    platform.showGraph = showGraphStrip;
}

// The graph's lines of text and its strip on the screen, each scaled on
// its own as they are placed, so that the window grows by what they take.
int graphAreaHeight() {
    return 2 * scaled(GRAPH_TEXT_HEIGHT) + scaled(GRAPH_STRIP_HEIGHT);
}

// Whether the graph is shown, by its own style: before the main window is
// first shown (--graph) no child of it is visible to IsWindowVisible.
bool graphShown() {
    return (GetWindowLongPtrA(shell.controls.graph, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The graph's height on the screen while shown, else 0.
int graphHeight() {
    return graphShown() ? graphAreaHeight() : 0;
}

void createGraph() {
    ControlWindows& w = shell.controls;
    w.graphLegend = child(GRAPH_LEGEND_CLASS, graphLegendText(), 0, IDC_GRAPH_LEGEND, false);
    w.graphNumbers =
        child(WC_STATICA, "", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, IDC_GRAPH_NUMBERS, false);
    w.graph = child(GRAPH_CLASS, "", 0, IDC_GRAPH, false);
}

}  // namespace

void createRunControls(HWND main, HINSTANCE instance) {
    INITCOMMONCONTROLSEX common = {sizeof common, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&common);
    registerPictureClass(instance);
    registerGraphClass(instance);
    registerGraphLegendClass(instance);
    ControlWindows& w = shell.controls;
    w.font = createControlFont(shell.dpi);
    w.picture = child(PICTURE_CLASS, "", 0, IDC_PICTURE);
    createGraph();
    w.timeline = child(TRACKBAR_CLASSA, "", TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, IDC_TIMELINE);
    createButtons(0);
    createSpeedChoice();
    for (int row = 1; row < BUTTON_ROWS; ++row) {
        createButtons(row);
    }
    createStatusBand();
    becomeThePlatform();
    const SIZE outer = outerSizeForClient(
        {DEFAULT_CLIENT_AREA.width, DEFAULT_CLIENT_AREA.height + BANDS_HEIGHT}, shell.dpi);
    SetWindowPos(main, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layoutRunControls();
    // Grown from the window without it, as G grows it: the picture's size
    // is the same either way.
    if (shell.run.showGraph) {
        showGraphStrip(true);
    }
}

void layoutRunControls() {
    ControlWindows& w = shell.controls;
    if (w.picture == nullptr) {
        return;
    }
    RECT rect = {};
    GetClientRect(w.main, &rect);
    const int width = rect.right;
    const int graph = graphHeight();
    const int bands = scaled(BANDS_HEIGHT) + graph;
    const int pictureHeight = rect.bottom > bands ? rect.bottom - bands : 0;
    place(w.picture, 0, 0, width, pictureHeight);
    const int line = graph > 0 ? scaled(GRAPH_TEXT_HEIGHT) : 0;
    place(w.graphLegend, 0, pictureHeight, width, line);
    place(w.graphNumbers, scaled(GAP), pictureHeight + line, width - scaled(GAP), line);
    place(w.graph, 0, pictureHeight + 2 * line, width, graph - 2 * line);
    int y = pictureHeight + graph + scaled(GAP);
    const int inner = width - 2 * scaled(GAP);
    place(w.timeline, scaled(GAP), y, inner, scaled(TIMELINE_HEIGHT));
    y += scaled(TIMELINE_HEIGHT + GAP);
    placeButtonRows(y, width);
    y += scaled(BUTTON_ROWS * (ROW_HEIGHT + GAP));
    place(w.status, scaled(GAP), y, inner, scaled(STATUS_HEIGHT));
    const int labelWidth = scaled(OPENING_LABEL_WIDTH);
    const int cancelWidth = scaled(CANCEL_WIDTH);
    const int barWidth = std::max(0, inner - labelWidth - cancelWidth - 2 * scaled(GAP));
    place(w.openingLabel, scaled(GAP), y, labelWidth, scaled(ROW_HEIGHT));
    place(w.opening, scaled(2 * GAP) + labelWidth, y, barWidth, scaled(ROW_HEIGHT));
    place(w.cancelOpen, width - scaled(GAP) - cancelWidth, y, cancelWidth, scaled(ROW_HEIGHT));
}

void showGraphStrip(bool shown) {
    ControlWindows& w = shell.controls;
    checkGraphItem(shown);
    if (graphShown() == shown) {
        return;
    }
    for (HWND part : {w.graphLegend, w.graphNumbers, w.graph}) {
        ShowWindow(part, shown ? SW_SHOWNA : SW_HIDE);
    }
    RECT outer = {};
    GetWindowRect(w.main, &outer);
    const int change = shown ? graphAreaHeight() : -graphAreaHeight();
    SetWindowPos(w.main, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + change,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Again, for a window that kept its size (maximised): the strip then
    // takes its room from the picture.
    layoutRunControls();
}

void focusRunControls() {
    const ControlWindows& w = shell.controls;
    SetFocus(w.focused != nullptr && IsWindowVisible(w.focused) ? w.focused : w.timeline);
}

void rememberFocusedControl() {
    ControlWindows& w = shell.controls;
    const HWND focus = GetFocus();
    w.focused = focus != nullptr && IsChild(w.main, focus) ? focus : nullptr;
}

void rescaleRunControls() {
    ControlWindows& w = shell.controls;
    if (w.picture == nullptr) {
        return;
    }
    const HFONT old = w.font;
    w.font = createControlFont(shell.dpi);
    for (HWND control = GetWindow(w.main, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(w.font), TRUE);
    }
    DeleteObject(old);
}

}  // namespace vemo
