/*
 * Splits a command-line run's start around the window's creation. startWindowRun sets the run's
 * options, opens the record and only reads the run file, handing the parsed result back in a
 * WindowRunStart; openStartedRun later moves it into the run.
 */
#include "shell/run/window_run_start.h"

#include <utility>

#include "shell/run/run_files.h"

namespace vemo {

Outcome<WindowRunStart> startWindowRun(WindowRun& run, const DesktopOptions& options,
                                       PathFromText toPath) {
    run.options = options.run;
    run.driver.overlays = startingOverlays(run.options);
    run.showGraph = run.options.graph;
    if (!options.recordPath.empty()) {
        if (Outcome<> opened = openRecordFile(run.record, toPath(options.recordPath));
            !opened.value) {
            return refusal<WindowRunStart>(std::move(opened.why));
        }
    }
    WindowRunStart start;
    if (options.runPath.empty()) {
        // start.record is still empty here, which makes openStartedRun do nothing.
        return {std::move(start), {}};
    }
    const std::filesystem::path path = toPath(options.runPath);
    RunFileRecord read = readRunRecordFile(path);
    if (!read.record.value) {
        // Nothing was written to it yet; the program ends before any frame.
        (void)closeRecord(run.record);
        return refusal<WindowRunStart>("vemo: cannot open \"" + pathText(path) +
                                       "\": " + read.record.why);
    }
    start.record = std::move(read.record.value);
    start.name = options.runPath;
    return {std::move(start), {}};
}

void openStartedRun(WindowRun& run, WindowRunStart& start) {
    if (start.record) {
        openRunRecord(run, std::move(*start.record), start.name);
        // Moving the value out leaves the optional engaged, so it is emptied here; a second call
        // then opens nothing.
        start.record.reset();
    }
}

}  // namespace vemo
