#include "shell/run/run_numbers.h"

#include <limits>

#include "shell/run/balls_csv.h"
#include "shell/run/numbers_csv.h"
#include "shell/run/run_verify.h"
#include "shell/run/window_run.h"
#include "world/population.h"

namespace vemo {

std::string recordNumbersCsv(const RunRecord& record) {
    std::string csv;
    appendNumbersHeader(csv);
    // Stepped as a verification steps a record. Its checkpoints are the
    // history's own hashes, even for a run opened from a machine that
    // differs, so the check never stops before the last frame.
    RecordCheck check;
    beginRecordCheck(check, record);
    // A frame at a time: the rows are the world after each one.
    for (std::uint64_t frame = 0; frame < record.elapsed.size(); ++frame) {
        (void)continueRecordCheck(check, 1);
        appendNumbersRow(csv, frame, record.elapsed[frame], measureWorld(check.world));
    }
    endRecordCheck(check);
    return csv;
}

std::string shownNumbersCsv(const WindowRun& run) {
    if (!run.started) {
        return {};
    }
    return recordNumbersCsv(shownRecord(run));
}

std::string shownBallsCsv(const WindowRun& run) {
    if (!run.started || frameCount(run.history) == 0) {
        return {};
    }
    World world;
    showHistoryFrame(run.history, world, std::numeric_limits<std::uint64_t>::max(), run.shown);
    std::string csv = ballsCsv(world);
    destroyBalls(world);
    return csv;
}

}  // namespace vemo
