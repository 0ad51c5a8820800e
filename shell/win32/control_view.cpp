#include "shell/win32/control_view.h"

// commctrl.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cmath>

#include "shell/run/window_run.h"
#include "shell/texts.h"
#include "shell/win32/shell_state.h"

namespace vemo {

void showRunState(const RunView& view) {
    ControlWindows& w = shell.controls;
    if (view.status != w.statusShown) {
        SetWindowTextA(w.status, view.status.c_str());
        w.statusShown = view.status;
    }
    const auto last = static_cast<long long>(view.last);
    const auto shown = static_cast<long long>(view.shown);
    if (last != w.timelineLast || shown != w.timelineShown) {
        SendMessageA(w.timeline, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(last));
        SendMessageA(w.timeline, TBM_SETPOS, TRUE, static_cast<LPARAM>(shown));
        w.timelineLast = last;
        w.timelineShown = shown;
        // On the real clock a running picture always wants painting, and it
        // comes first among the windows: a trackbar left to its own paint
        // would keep the thumb where the run began until it paused. The
        // status line, a static, paints as its text is set.
        UpdateWindow(w.timeline);
    }
    if (view.paused != w.pausedShown) {
        SetWindowTextA(w.pause, view.paused ? VEMO_CONTROL_RESUME : VEMO_CONTROL_PAUSE);
        w.pausedShown = view.paused;
    }
    if (view.clipMark.has_value() != w.clipMarkShown) {
        SendMessageA(w.markClip, BM_SETCHECK, view.clipMark ? BST_CHECKED : BST_UNCHECKED, 0);
        w.clipMarkShown = view.clipMark.has_value();
    }
    if (view.speed != w.speedShown) {
        SendMessageA(w.speed, CB_SETCURSEL, view.speed, 0);
        w.speedShown = view.speed;
    }
}

void showOpening(std::optional<double> done) {
    showProgress(VEMO_CONTROL_OPENING, done);
}

void showProgress(const char* label, std::optional<double> done) {
    ControlWindows& w = shell.controls;
    if (done) {
        SendMessageA(w.opening, PBM_SETPOS,
                     static_cast<WPARAM>(std::lround(*done * PROGRESS_STEPS)), 0);
    }
    if (done.has_value() != w.openingShown) {
        if (GetFocus() == w.cancelOpen) {
            SetFocus(w.timeline);  // a hidden button would keep the keys
        }
        if (done) {
            SetWindowTextA(w.openingLabel, label);
            SetWindowTextA(w.opening, label);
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

}  // namespace vemo
