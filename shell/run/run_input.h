#pragma once

// What a user does to a controlled run, as a shell forwards it: a key, a
// button, the timeline, the speed choice or a pointer, and their makers.

#include <cstdint>

#include "shell/run/control_keys.h"

namespace vemo {

// A pointer over the client area: the mouse (pointer 0), a pen, or each
// finger on a touch screen a number of its own (up to MAX_POINTER), at
// (x, y) from the client area's top left in the shell's own units, with
// `unitsPerPixel` of them to a pixel of the client area (pointerToWorld).
// A shell sends PRESS and RELEASE for the primary button or a touch, MOVE
// while it is down, and CANCEL when it loses the pointer: it left the
// window, the window lost the focus, the touch was cancelled.
struct PointerEvent {
    enum class Kind { PRESS, MOVE, RELEASE, CANCEL };
    Kind kind = Kind::PRESS;
    std::uint32_t pointer = 0;
    double x = 0;
    double y = 0;
    double unitsPerPixel = 1;
};

// What a user does to a controlled run: a key, a button (by the control it
// stands for, with Shift held or not), the timeline, the speed choice or a
// pointer.
struct RunInput {
    enum class Kind { KEY, BUTTON, TIMELINE, SPEED, POINTER };
    Kind kind = Kind::KEY;
    KeyPress key;                     // KEY
    Control control = Control::NONE;  // BUTTON
    bool shift = false;               // BUTTON: Shift held
    std::uint64_t value = 0;          // TIMELINE: the frame; SPEED: the index
    PointerEvent pointer;             // POINTER
};

inline RunInput keyInput(const KeyPress& key) {
    RunInput input;
    input.key = key;
    return input;
}
inline RunInput buttonInput(Control control, bool shift) {
    RunInput input;
    input.kind = RunInput::Kind::BUTTON;
    input.control = control;
    input.shift = shift;
    return input;
}
inline RunInput timelineInput(std::uint64_t frame) {
    RunInput input;
    input.kind = RunInput::Kind::TIMELINE;
    input.value = frame;
    return input;
}
inline RunInput speedInput(std::uint32_t index) {
    RunInput input;
    input.kind = RunInput::Kind::SPEED;
    input.value = index;
    return input;
}
inline RunInput pointerInput(PointerEvent::Kind kind, std::uint32_t pointer, double x, double y,
                             double unitsPerPixel = 1) {
    RunInput input;
    input.kind = RunInput::Kind::POINTER;
    input.pointer = {kind, pointer, x, y, unitsPerPixel};
    return input;
}

}  // namespace vemo
