#include "shell/run/control_keys.h"

namespace vemo {
namespace {

// A letter in either case: shells report 'r' or 'R' for the same key
// depending on Shift and Caps Lock, and Shift alone decides here.
bool isLetter(std::string_view name, char lower) {
    return name.size() == 1 && (name[0] == lower || name[0] == lower - 'a' + 'A');
}

}  // namespace

Control controlForKey(const KeyPress& key) {
    const std::string_view name = key.name;
    if (key.control) {
        if (key.shift) {
            return Control::None;
        }
        return isLetter(name, 's')   ? Control::Save
               : isLetter(name, 'o') ? Control::Open
                                     : Control::None;
    }
    if (isLetter(name, 'r')) {
        return key.shift ? Control::RestartSameSeed : Control::RestartNewSeed;
    }
    // Shift is part of typing "+" on most layouts, so the characters ignore it.
    struct Entry {
        std::string_view name;
        Control control;
    };
    static constexpr Entry KEYS[] = {
        {"Space", Control::PauseResume}, {"Right", Control::StepForward},
        {".", Control::StepForward},     {"Left", Control::StepBack},
        {",", Control::StepBack},        {"-", Control::Slower},
        {"+", Control::Faster},
    };
    for (const Entry& entry : KEYS) {
        if (entry.name == name) {
            return entry.control;
        }
    }
    return Control::None;
}

bool applyControl(ControlledRun& run, Control control) {
    switch (control) {
        case Control::PauseResume:
            togglePause(run);
            return true;
        case Control::StepForward:
            stepForward(run);
            return true;
        case Control::StepBack:
            stepBack(run);
            return true;
        case Control::Slower:
            slower(run);
            return true;
        case Control::Faster:
            faster(run);
            return true;
        case Control::RestartNewSeed:
            restartNewSeed(run);
            return true;
        case Control::RestartSameSeed:
            restartSameSeed(run);
            return true;
        case Control::None:
        case Control::Save:
        case Control::Open:
            break;
    }
    return false;
}

}  // namespace vemo
