#include "shell/run/control_keys.h"

namespace vemo {
namespace {

// A letter in either case: shells report 'r' or 'R' for the same key
// depending on Shift and Caps Lock, and Shift alone decides here.
bool sameKey(std::string_view reported, std::string_view name) {
    if (name.empty()) {
        return false;
    }
    if (reported.size() == 1 && name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return reported[0] == name[0] || reported[0] == name[0] - 'a' + 'A';
    }
    return reported == name;
}

bool shiftFits(ShiftRule rule, bool shift) {
    return rule == ShiftRule::ANY || (rule == ShiftRule::DOWN) == shift;
}

}  // namespace

Control controlForKey(const KeyPress& key) {
    for (const KeyRow& row : CONTROL_KEYS) {
        if (row.control == key.control && shiftFits(row.shift, key.shift) &&
            (sameKey(key.name, row.names[0]) || sameKey(key.name, row.names[1]))) {
            return row.does;
        }
    }
    return Control::NONE;
}

Control controlForButton(Control button, bool shift) {
    // A button is its key pressed: the key with Shift held, when the table
    // has that key for a control of its own.
    for (const KeyRow& row : CONTROL_KEYS) {
        if (row.does == button) {
            const Control asShifted = controlForKey({row.names[0], shift, row.control});
            return asShifted == Control::NONE ? button : asShifted;
        }
    }
    return button;
}

std::string controlKeysHelp() {
    std::string text;
    for (const KeyRow& row : CONTROL_KEYS) {
        std::string line = "  ";
        line.append(row.written);
        line.resize(15, ' ');
        line.append(row.help).append("\n");
        text += line;
    }
    return text.append(POINTER_HELP);
}

}  // namespace vemo
