#include "shell/win32/shell_state.h"

#include <mmsystem.h>

#include <cstdint>

namespace vemo {
namespace {

// The multimedia timer: millisecond resolution, wrapping at 2^32.
std::uint32_t multimediaMilliseconds() {
    return timeGetTime();
}

ShellState windowsShellState() {
    ShellState state;
    state.run.driver.clocks.milliseconds = multimediaMilliseconds;
    return state;
}

}  // namespace

ShellState shell = windowsShellState();

}  // namespace vemo
