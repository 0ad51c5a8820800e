#pragma once

// How a desktop program starts its window run: --record opened, the run
// file named on the command line read and, once the window is up, opened;
// either refused in one line before any window opens. The page has no
// command line and never links this.

#include <filesystem>
#include <optional>
#include <string>

#include "shell/run/desktop_command.h"
#include "shell/run/run_record.h"
#include "shell/run/window_run.h"
#include "support/outcome.h"

namespace vemo {

// A file name from the command line, in UTF-8, as the platform's path:
// wide on Windows, the file system's bytes under Qt.
using PathFromText = std::filesystem::path (*)(const std::string& text);

// The run file named on the command line, read before the window opens and
// opened once it is up.
struct WindowRunStart {
    std::optional<RunRecord> record;  // none: no run file was named
    std::string name;                 // as the command line gave it
};

// A desktop window run's start, before any window: the run's options, the
// --record file opened for the whole run, and the run file read. Either one
// refused ends the program at once with EXIT_REFUSED and the one line this
// returns: recordUnwritable's, or `vemo: cannot open "PATH": why`. The
// record file is opened first, so an unwritable one is named even beside a
// bad run file; a record opened before a refused run file is closed again.
Outcome<WindowRunStart> startWindowRun(WindowRun& run, const DesktopOptions& options,
                                       PathFromText toPath);

// Once the window is up: the run file read at the start, if any, opened as
// Open run opens one.
void openStartedRun(WindowRun& run, WindowRunStart& start);

}  // namespace vemo
