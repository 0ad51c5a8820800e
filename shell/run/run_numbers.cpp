#include "shell/run/run_numbers.h"

#include <algorithm>
#include <limits>

#include "shell/run/balls_csv.h"
#include "shell/run/numbers_csv.h"
#include "shell/run/run_verify.h"
#include "shell/run/window_run.h"
#include "world/population.h"

namespace vemo {

void beginNumbersCsv(NumbersWriting& writing, const RunRecord& record, std::string& out) {
    appendNumbersHeader(out);
    // Stepped as a verification steps a record. Its checkpoints are the
    // history's own hashes, even for a run opened from a machine that
    // differs, so the check never stops before the last frame.
    beginRecordCheck(writing.check, record);
    writing.rows = 0;
}

bool continueNumbersCsv(NumbersWriting& writing, std::uint64_t frames, std::string& out) {
    const RunRecord& record = *writing.check.record;
    const std::uint64_t last =
        std::min<std::uint64_t>(record.elapsed.size(), writing.rows + frames);
    // A frame at a time: the rows are the world after each one.
    for (; writing.rows < last; ++writing.rows) {
        (void)continueRecordCheck(writing.check, 1);
        appendNumbersRow(out, writing.rows, record.elapsed[writing.rows],
                         measureWorld(writing.check.world));
    }
    return writing.rows == record.elapsed.size();
}

void endNumbersCsv(NumbersWriting& writing) {
    endRecordCheck(writing.check);
}

std::string recordNumbersCsv(const RunRecord& record) {
    std::string csv;
    NumbersWriting writing;
    beginNumbersCsv(writing, record, csv);
    (void)continueNumbersCsv(writing, record.elapsed.size(), csv);
    endNumbersCsv(writing);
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
