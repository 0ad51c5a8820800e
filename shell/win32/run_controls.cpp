#include "shell/win32/run_controls.h"

// commctrl.h and commdlg.h need windows.h before them.
// clang-format off
#include <commctrl.h>
#include <commdlg.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/run/control_keys.h"
#include "shell/run/run_files.h"
#include "shell/run/window_run.h"
#include "shell/texts.h"
#include "shell/win32/main_window.h"
#include "shell/win32/picture_pointer.h"
#include "shell/win32/resource.h"
#include "shell/win32/screen_density.h"
#include "shell/win32/shell_state.h"
#include "shell/win32/wide_text.h"

namespace vemo {
namespace {

constexpr char PICTURE_CLASS[] = "VEMO_PICTURE";

// The bands under the picture, in 96-DPI pixels: the timeline, two rows of
// buttons (the speed choice at the end of the first) and the status line,
// GAP apart and from the picture.
constexpr int GAP = 4;
constexpr int TIMELINE_HEIGHT = 28;
constexpr int ROW_HEIGHT = 26;
// Two lines: the status line is about as wide as the picture, and what does
// not fit wraps rather than being cut.
constexpr int STATUS_HEIGHT = 30;
constexpr int BANDS_HEIGHT =
    GAP + TIMELINE_HEIGHT + GAP + ROW_HEIGHT + GAP + ROW_HEIGHT + GAP + STATUS_HEIGHT;
constexpr int COMBO_LIST_HEIGHT = 120;  // the choice box with its list open

struct Button {
    int id;
    const char* text;
    Control control;
    int row;  // 0 or 1
    int width;
};

// The buttons, in the order they stand; each does what its key does, and
// with Shift held what its key does with Shift.
constexpr Button BUTTONS[] = {
    {IDC_PAUSE, VEMO_CONTROL_PAUSE, Control::PAUSE_RESUME, 0, 80},
    {IDC_STEP_BACK, VEMO_CONTROL_STEP_BACK, Control::STEP_BACK, 0, 80},
    {IDC_STEP_FORWARD, VEMO_CONTROL_STEP_FORWARD, Control::STEP_FORWARD, 0, 90},
    {IDC_RESTART, VEMO_CONTROL_RESTART, Control::RESTART_NEW_SEED, 1, 80},
    {IDC_SAVE, VEMO_CONTROL_SAVE, Control::SAVE, 1, 80},
    {IDC_OPEN, VEMO_CONTROL_OPEN, Control::OPEN, 1, 80},
};
constexpr int SPEED_WIDTH = 60;

// An Open run under way, along the status line's band: its label, the
// progress bar (0 to PROGRESS_STEPS) and Cancel at the end.
constexpr int OPENING_LABEL_WIDTH = 90;
constexpr int CANCEL_WIDTH = 70;
constexpr int PROGRESS_STEPS = 1000;

ControlWindows& windows() {
    return shell.controls;
}

int scaled(int length) {
    return scaledLength(length, shell.dpi);
}

// The run's state on the controls: the status line, the timeline's range
// and place, the pause button's word and the speed; each only when it
// changed.
void showRunState(const RunView& view) {
    ControlWindows& w = windows();
    if (view.status != w.statusShown) {
        SetWindowTextA(w.status, view.status.c_str());
        w.statusShown = view.status;
    }
    const auto last = static_cast<long long>(view.last);
    if (last != w.timelineLast) {
        SendMessageA(w.timeline, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(last));
        w.timelineLast = last;
    }
    const auto shown = static_cast<long long>(view.shown);
    if (shown != w.timelineShown) {
        SendMessageA(w.timeline, TBM_SETPOS, TRUE, static_cast<LPARAM>(shown));
        w.timelineShown = shown;
    }
    if (view.paused != w.pausedShown) {
        SetWindowTextA(w.pause, view.paused ? VEMO_CONTROL_RESUME : VEMO_CONTROL_PAUSE);
        w.pausedShown = view.paused;
    }
    if (view.speed != w.speedShown) {
        SendMessageA(w.speed, CB_SETCURSEL, view.speed, 0);
        w.speedShown = view.speed;
    }
}

// The opening's progress in the status line's place, or with none the
// status line again; the window keeps its size either way.
void showOpening(std::optional<double> done) {
    ControlWindows& w = windows();
    if (done) {
        SendMessageA(w.opening, PBM_SETPOS,
                     static_cast<WPARAM>(std::lround(*done * PROGRESS_STEPS)), 0);
    }
    if (done.has_value() != w.openingShown) {
        if (GetFocus() == w.cancelOpen) {
            SetFocus(w.main);  // a hidden button would keep the keys
        }
        const int opening = done ? SW_SHOWNA : SW_HIDE;
        ShowWindow(w.openingLabel, opening);
        ShowWindow(w.opening, opening);
        ShowWindow(w.cancelOpen, opening);
        ShowWindow(w.status, done ? SW_HIDE : SW_SHOWNA);
        w.openingShown = done.has_value();
    }
    // A running run's picture wants painting all the time, and the paints
    // of the windows beside it can wait behind it: the band is painted now.
    RECT band = {};
    GetWindowRect(w.status, &band);
    MapWindowPoints(nullptr, w.main, reinterpret_cast<POINT*>(&band), 2);
    RedrawWindow(w.main, &band, nullptr, RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The next slice of an Open run. Posted messages come before input and
// paints, so a slice that posted the next at once would shut both out until
// the run had opened: the slice is asked for by the picture's next paint
// instead (a running run's repaints keep timers waiting), or when nothing
// repaints it by a timer. Both come after the input waiting.
void openingContinues() {
    shell.openingDue = true;
    SetTimer(windows().main, OPENING_TIMER, USER_TIMER_MINIMUM, nullptr);
}

void askForOpeningSlice() {
    if (shell.openingDue) {
        PostMessageA(windows().main, WM_CONTINUE_OPENING, 0, 0);
    }
}

// A refused save or open: its one line, and the run goes on.
void notice(const std::string& line) {
    MessageBoxW(windows().main, wide(line).c_str(), L"" VEMO_TITLE, MB_OK | MB_ICONERROR);
}

// The file dialogs' filter: records, then anything.
constexpr wchar_t RUN_FILES[] = L"" VEMO_RUN_FILE_KIND L" (*." VEMO_RUN_EXTENSION
                                L";*.txt)\0*." VEMO_RUN_EXTENSION L";*.txt\0All files (*.*)\0*.*\0";

OPENFILENAMEW fileDialog(wchar_t* file, DWORD size, const wchar_t* title, DWORD flags) {
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = windows().main;
    dialog.lpstrFilter = RUN_FILES;
    dialog.lpstrFile = file;
    dialog.nMaxFile = size;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = L"" VEMO_RUN_EXTENSION;
    // The working folder is never the dialog's to change.
    dialog.Flags = flags | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    return dialog;
}

// Room for a long path: the dialogs' own limit is far above MAX_PATH.
constexpr DWORD FILE_ROOM = 32768;

// Save run's text was taken when the user asked; the run goes on while
// the dialog is open. A refusal is the run's notice.
void saveWithDialog(const std::string& text) {
    std::wstring file(FILE_ROOM, L'\0');
    const std::wstring suggested = L"" VEMO_RUN_FILE_NAME;
    file.replace(0, suggested.size(), suggested);
    OPENFILENAMEW dialog =
        fileDialog(file.data(), FILE_ROOM, L"" VEMO_CONTROL_SAVE, OFN_OVERWRITEPROMPT);
    if (GetSaveFileNameW(&dialog)) {
        (void)saveRunFile(shell.run, text, std::filesystem::path(file.c_str()));
    }
}

void openWithDialog() {
    std::wstring file(FILE_ROOM, L'\0');
    OPENFILENAMEW dialog =
        fileDialog(file.data(), FILE_ROOM, L"" VEMO_CONTROL_OPEN, OFN_FILEMUSTEXIST);
    if (GetOpenFileNameW(&dialog)) {
        (void)openRunFile(shell.run, std::filesystem::path(file.c_str()));
    }
}

// The picture shows the run as the main window does without controls,
// paced the same way; only the picture repaints at the frame rate.
LRESULT CALLBACK pictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam) {
    if (onPicturePointer(picture, message, lParam)) {
        return 0;
    }
    switch (message) {
        case WM_PAINT:
            paintWindow(picture);
            askForOpeningSlice();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // every frame covers the whole picture
        case WM_TIMER:
            if (wParam == PACE_TIMER) {
                onPaceTimer(picture);
                return 0;
            }
            break;
        case WM_DESTROY:
            KillTimer(picture, PACE_TIMER);
            return 0;
    }
    return DefWindowProcA(picture, message, wParam, lParam);
}

// A control of the main window, shown unless `shown` is false.
HWND child(const char* windowClass, const char* text, DWORD style, int id, bool shown = true) {
    ControlWindows& w = windows();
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

void registerPictureClass(HINSTANCE instance) {
    WNDCLASSEXA pictureClass = {};
    pictureClass.cbSize = sizeof pictureClass;
    pictureClass.lpfnWndProc = pictureProc;
    pictureClass.hInstance = instance;
    pictureClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    pictureClass.lpszClassName = PICTURE_CLASS;
    RegisterClassExA(&pictureClass);
}

}  // namespace

void createRunControls(HWND main, HINSTANCE instance) {
    INITCOMMONCONTROLSEX common = {sizeof common, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&common);
    registerPictureClass(instance);
    ControlWindows& w = windows();
    w.main = main;
    w.font = createControlFont(shell.dpi);
    w.picture = child(PICTURE_CLASS, "", 0, IDC_PICTURE);
    w.timeline = child(TRACKBAR_CLASSA, "", TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, IDC_TIMELINE);
    w.speed = child(WC_COMBOBOXA, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, IDC_SPEED);
    for (const std::string_view name : SPEED_NAMES) {
        SendMessageA(w.speed, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(name).c_str()));
    }
    SendMessageA(w.speed, CB_SETCURSEL, shell.run.speed, 0);
    w.speedShown = shell.run.speed;
    for (const Button& button : BUTTONS) {
        HWND made = child(WC_BUTTONA, button.text, BS_PUSHBUTTON | WS_TABSTOP, button.id);
        if (button.id == IDC_PAUSE) {
            w.pause = made;
        }
    }
    w.status = child(WC_STATICA, "", SS_LEFT | SS_NOPREFIX, IDC_STATUS);
    // The label just before the bar is the bar's accessible name.
    w.openingLabel = child(WC_STATICA, VEMO_CONTROL_OPENING, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE,
                           IDC_OPENING_LABEL, false);
    w.opening = child(PROGRESS_CLASSA, VEMO_CONTROL_OPENING, 0, IDC_OPENING, false);
    SendMessageA(w.opening, PBM_SETRANGE32, 0, PROGRESS_STEPS);
    w.cancelOpen =
        child(WC_BUTTONA, VEMO_CONTROL_CANCEL, BS_PUSHBUTTON | WS_TABSTOP, IDC_CANCEL_OPEN, false);
    PlatformShell& platform = shell.run.platform;
    platform.repaint = [] { InvalidateRect(windows().picture, nullptr, FALSE); };
    platform.showRunState = showRunState;
    platform.saveRun = saveWithDialog;
    platform.chooseRun = openWithDialog;
    platform.notice = notice;
    platform.openingContinues = openingContinues;
    platform.showOpening = showOpening;
    const SIZE outer = outerSizeForClient(
        {DEFAULT_CLIENT_AREA.width, DEFAULT_CLIENT_AREA.height + BANDS_HEIGHT}, shell.dpi);
    SetWindowPos(main, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layoutRunControls();
}

void layoutRunControls() {
    ControlWindows& w = windows();
    if (w.picture == nullptr) {
        return;
    }
    RECT rect = {};
    GetClientRect(w.main, &rect);
    const int width = rect.right;
    const int bands = scaled(BANDS_HEIGHT);
    const int pictureHeight = rect.bottom > bands ? rect.bottom - bands : 0;
    place(w.picture, 0, 0, width, pictureHeight);
    int y = pictureHeight + scaled(GAP);
    const int inner = width - 2 * scaled(GAP);
    place(w.timeline, scaled(GAP), y, inner, scaled(TIMELINE_HEIGHT));
    y += scaled(TIMELINE_HEIGHT + GAP);
    int x[2] = {scaled(GAP), scaled(GAP)};
    for (const Button& button : BUTTONS) {
        place(GetDlgItem(w.main, button.id), x[button.row],
              y + button.row * scaled(ROW_HEIGHT + GAP), scaled(button.width), scaled(ROW_HEIGHT));
        x[button.row] += scaled(button.width + GAP);
    }
    place(w.speed, x[0], y, scaled(SPEED_WIDTH), scaled(COMBO_LIST_HEIGHT));
    y += scaled(2 * (ROW_HEIGHT + GAP));
    place(w.status, scaled(GAP), y, inner, scaled(STATUS_HEIGHT));
    const int labelWidth = scaled(OPENING_LABEL_WIDTH);
    const int cancelWidth = scaled(CANCEL_WIDTH);
    const int barWidth = std::max(0, inner - labelWidth - cancelWidth - 2 * scaled(GAP));
    place(w.openingLabel, scaled(GAP), y, labelWidth, scaled(ROW_HEIGHT));
    place(w.opening, scaled(2 * GAP) + labelWidth, y, barWidth, scaled(ROW_HEIGHT));
    place(w.cancelOpen, width - scaled(GAP) - cancelWidth, y, cancelWidth, scaled(ROW_HEIGHT));
}

void rescaleRunControls() {
    ControlWindows& w = windows();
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

bool takeControlKey(const MSG& message) {
    ControlWindows& w = windows();
    if (w.main == nullptr || (message.hwnd != w.main && !IsChild(w.main, message.hwnd))) {
        return false;
    }
    // Alt belongs to the menus and the accelerators.
    if (GetKeyState(VK_MENU) < 0) {
        return false;
    }
    KeyPress key;
    key.shift = GetKeyState(VK_SHIFT) < 0;
    key.control = GetKeyState(VK_CONTROL) < 0;
    char typed[2] = {};
    switch (message.message) {
        // Keys that type nothing, and Space, which a focused button would
        // take as a click: taken before translation, so no character follows.
        case WM_KEYDOWN:
            switch (message.wParam) {
                case VK_SPACE:
                    key.name = "Space";
                    break;
                case VK_LEFT:
                    key.name = "Left";
                    break;
                case VK_RIGHT:
                    key.name = "Right";
                    break;
                // Cancels an Open run under way or lets go of a held ball;
                // otherwise it goes on to the window.
                case VK_ESCAPE:
                    key.name = "Escape";
                    break;
                case 'S':
                    key.name = "s";
                    break;
                case 'O':
                    key.name = "o";
                    break;
                default:
                    return false;
            }
            // S and O only with Ctrl: alone they type a character, which is
            // not a control.
            if ((key.name == "s" || key.name == "o") && !key.control) {
                return false;
            }
            break;
        // A button clicks when Space is released after it was pressed on it.
        case WM_KEYUP:
            return message.wParam == VK_SPACE;
        // The characters, whatever keys the layout types them with.
        case WM_CHAR:
            if (message.wParam > 0x7f) {
                return false;
            }
            typed[0] = static_cast<char>(message.wParam);
            key.name = std::string_view(typed, 1);
            break;
        default:
            return false;
    }
    return takeInput(shell.run, keyInput(key));
}

bool onControlCommand(WORD id, WORD code) {
    if (id == IDC_SPEED) {
        if (code == CBN_SELCHANGE) {
            const LRESULT chosen = SendMessageA(windows().speed, CB_GETCURSEL, 0, 0);
            if (chosen >= 0) {
                (void)takeInput(shell.run, speedInput(static_cast<std::uint32_t>(chosen)));
            }
        }
        return true;
    }
    if (id == IDC_CANCEL_OPEN) {
        if (code == BN_CLICKED) {
            (void)takeInput(shell.run, buttonInput(Control::CANCEL_OPEN, false));
        }
        return true;
    }
    for (const Button& button : BUTTONS) {
        if (button.id == id) {
            if (code == BN_CLICKED) {
                (void)takeInput(shell.run, buttonInput(button.control, GetKeyState(VK_SHIFT) < 0));
            }
            return true;
        }
    }
    return false;
}

void continueOpeningWhenDue() {
    if (!shell.openingDue) {
        return;
    }
    shell.openingDue = false;
    KillTimer(windows().main, OPENING_TIMER);
    continueOpening(shell.run);
}

void onTimeline() {
    ControlWindows& w = windows();
    const LRESULT position = SendMessageA(w.timeline, TBM_GETPOS, 0, 0);
    if (position < 0) {
        return;
    }
    // The trackbar already stands there.
    w.timelineShown = position;
    (void)takeInput(shell.run, timelineInput(static_cast<std::uint64_t>(position)));
}

}  // namespace vemo
