// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/run/desktop_command.h"
#include "shell/run/window_run_start.h"
#include "shell/win32/key_reader.h"
#include "shell/win32/main_window.h"
#include "shell/win32/resource.h"
#include "shell/win32/shell_state.h"
#include "shell/win32/wide_text.h"

namespace {

using vemo::utf8;
using vemo::wide;

// A GUI program has no console to print to: what --help, --version and a
// refused command line say goes in a message box, before any window.
void say(const std::string& text, UINT icon) {
    MessageBoxW(nullptr, wide(text).c_str(), L"vemo", MB_OK | icon);
}

// The command line as the program's own arguments (after its name), in UTF-8.
std::vector<std::string> arguments() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 1; argv != nullptr && i < count; ++i) {
        out.push_back(utf8(argv[i]));
    }
    LocalFree(argv);
    return out;
}

// The command line's UTF-8 names as Windows spells them, so that no name
// outside the code page is lost.
std::filesystem::path platformPath(const std::string& text) {
    return std::filesystem::path(wide(text));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    using namespace vemo;
    // The ANSI command line would lose every character outside the code page.
    const std::vector<std::string> args = arguments();
    const std::vector<std::string_view> views(args.begin(), args.end());
    const DesktopCommand command = parseDesktopCommand(views);
    switch (command.action) {
        case DesktopAction::REFUSE:
            say(command.why, MB_ICONERROR);
            return EXIT_REFUSED;
        case DesktopAction::HELP:
        case DesktopAction::HELP_ALL:  // a Windows program has no toolkit options
            say(desktopHelp(), MB_ICONINFORMATION);
            return 0;
        case DesktopAction::VERSION:
            say(std::string(desktopVersion()), MB_ICONINFORMATION);
            return 0;
        case DesktopAction::RUN:
            break;
    }
    Outcome<WindowRunStart> start = startWindowRun(shell.run, command.options, platformPath);
    if (!start.value) {
        say(start.why, MB_ICONERROR);
        return EXIT_REFUSED;
    }

    LoadStringA(instance, IDS_TITLE, shell.windowTitle, LOAD_STRING_SIZE);
    LoadStringA(instance, IDS_WINDOW_CLASS, shell.windowClassName, LOAD_STRING_SIZE);
    registerMainWindowClass(instance);
    if (!createMainWindow(instance, showCommand)) {
        (void)endWindowRun(shell.run);
        return 0;
    }
    openStartedRun(shell.run, *start.value);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MAIN));

    // Without a frame clock or limit paint messages never stop (every frame
    // invalidates the window), but GetMessage hands them out only when
    // nothing else is queued, so input and the quit message always get through.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        // The controls' keys come first, so that a focused button, trackbar
        // or choice box never takes them too; without --controls it takes none.
        if (takeControlKey(message)) {
            continue;
        }
        if (!TranslateAcceleratorA(message.hwnd, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    const Outcome<int> ended = endWindowRun(shell.run);
    if (!ended.value) {
        say(ended.why, MB_ICONERROR);
        return 1;
    }
    return *ended.value;
}
