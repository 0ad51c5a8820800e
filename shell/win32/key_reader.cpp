#include "shell/win32/key_reader.h"

#include <optional>
#include <string_view>

#include "shell/run/control_keys.h"
#include "shell/run/window_run.h"
#include "shell/win32/shell_state.h"

namespace vemo {
namespace {

// Keys that type nothing, and Space, which a focused button would take as a
// click: taken as they go down, before translation, so no character follows.
struct KeyDown {
    WPARAM virtualKey;
    std::string_view name;
    bool withControl;  // only with Ctrl: alone the key types a character
};

constexpr KeyDown KEYS_DOWN[] = {
    {VK_SPACE, "Space", false},
    {VK_LEFT, "Left", false},
    {VK_RIGHT, "Right", false},
    // Cancels an Open run under way or lets go of a held ball; otherwise it
    // goes on to the window.
    {VK_ESCAPE, "Escape", false},
    {'S', "s", true},
    {'O', "o", true},
    {'G', "g", true},
    {'E', "e", true},
};

std::optional<std::string_view> keyDownName(WPARAM virtualKey, bool control) {
    for (const KeyDown& key : KEYS_DOWN) {
        if (key.virtualKey == virtualKey && (control || !key.withControl)) {
            return key.name;
        }
    }
    return std::nullopt;
}

bool forTheMainWindow(const MSG& message) {
    const HWND main = shell.controls.main;
    return main != nullptr && (message.hwnd == main || IsChild(main, message.hwnd));
}

}  // namespace

bool takeControlKey(const MSG& message) {
    // Alt belongs to the menus and the accelerators. A window without the
    // controls takes the overlays' keys alone, and only when they are offered.
    const RunOptions& options = shell.run.options;
    if (!overlaysOffered(options) || !forTheMainWindow(message) || GetKeyState(VK_MENU) < 0) {
        return false;
    }
    KeyPress key;
    key.shift = GetKeyState(VK_SHIFT) < 0;
    key.control = GetKeyState(VK_CONTROL) < 0;
    char typed[2] = {};
    switch (message.message) {
        case WM_KEYDOWN: {
            const std::optional<std::string_view> name = keyDownName(message.wParam, key.control);
            if (!name) {
                return false;
            }
            key.name = *name;
            break;
        }
        // A button clicks when Space is released after it was pressed on it.
        case WM_KEYUP:
            return options.controls && message.wParam == VK_SPACE;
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

}  // namespace vemo
