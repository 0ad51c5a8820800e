#pragma once

#include <windows.h>

namespace vemo {

// The opening relay: how an Open run longer than a slice gets its next
// slice. Posted messages come before input and paints, so a slice that
// posted the next at once would shut both out until the run had opened.
// The run's ask is relayed instead: by the picture's next paint (a running
// run's repaints keep timers waiting), or when nothing repaints it by a
// timer, each posting the relay's message, which comes after the input
// waiting. However many ask, the run gets one slice per ask of its own.
struct OpeningRelay {
    bool due = false;  // the run asked for a slice that it has not had yet
};

// The relay's timer on the main window (the pace timer is 1) and its
// message.
inline constexpr UINT_PTR OPENING_RELAY_TIMER = 2;
inline constexpr UINT WM_OPENING_RELAY = WM_APP + 1;

// The run asks for its next slice (the platform's openingContinues).
void askOpeningRelay(HWND main);

// The picture has painted: an ask waiting is relayed now.
void relayOpeningAfterPaint(HWND main);

// The main window's messages that are the relay's: its timer, its message
// (the slice, once per ask) and WM_DESTROY (the timer goes; the window's
// own handling follows). True when the message is taken.
bool takeOpeningRelayMessage(HWND main, UINT message, WPARAM wParam);

}  // namespace vemo
