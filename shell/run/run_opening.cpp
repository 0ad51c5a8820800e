#include "shell/run/run_opening.h"

#include <memory>
#include <optional>
#include <utility>

#include "shell/run/cannot_open.h"
#include "shell/run/window_run.h"

namespace vemo {
namespace {

// Its progress bar hidden, if it showed one.
void hideOpening(WindowRun& run, const RunOpening& opening) {
    if (opening.progressShown && run.platform.showOpening) {
        run.platform.showOpening(std::nullopt);
    }
}

// The opening's frames stepped: they become the run, and its status line
// says whether this machine agrees with the file's checkpoints.
void finishOpening(WindowRun& run) {
    const std::unique_ptr<RunOpening> opening = std::move(run.opening);
    hideOpening(run, *opening);
    becomeRun(run, opening->check, opening->history);
    if (!opening->record.checks.empty()) {
        run.verification.append(opening->name)
            .append(": ")
            .append(verificationLine(opening->check.verification, opening->record));
    }
    inputDone(run);
    // After the state, so that a shell whose notice waits for the user has
    // the opened run on screen behind it.
    if (opening->check.verification.differs) {
        tellUser(run, run.verification);
    }
}

}  // namespace

Outcome<> openRunText(WindowRun& run, std::string_view text, std::string_view name) {
    Outcome<RunRecord> read = readRecord(text);
    if (!read.value) {
        std::string line = cannotOpen(name, read.why);
        tellUser(run, line);
        return refusal(std::move(line));
    }
    openRunRecord(run, std::move(*read.value), name);
    return done();
}

void openRunRecord(WindowRun& run, RunRecord record, std::string_view name) {
    cancelOpening(run);
    run.opening = std::make_unique<RunOpening>();
    RunOpening& opening = *run.opening;
    opening.record = std::move(record);
    opening.name = name;
    opening.beganMs = run.driver.clocks.milliseconds();
    beginRecordCheck(opening.check, opening.record, &opening.history);
    continueOpening(run);
}

void continueOpening(WindowRun& run) {
    if (!run.opening) {
        return;
    }
    RunOpening& opening = *run.opening;
    const std::uint64_t frames = opening.record.elapsed.size();
    if (!run.platform.openingContinues) {
        (void)continueRecordCheck(opening.check, frames);
        finishOpening(run);
        return;
    }
    // The clock is read between groups of frames: a frame steps in a few
    // microseconds, a clock's read costs about as much.
    constexpr std::uint64_t FRAMES_BETWEEN_READS = 256;
    const Clocks& clocks = run.driver.clocks;
    const std::uint32_t sliceBegan = clocks.milliseconds();
    while (!continueRecordCheck(opening.check, FRAMES_BETWEEN_READS)) {
        const std::uint32_t now = clocks.milliseconds();
        if (now - sliceBegan >= OPEN_SLICE_MS) {
            if (now - opening.beganMs >= OPEN_PROGRESS_AFTER_MS && run.platform.showOpening) {
                opening.progressShown = true;
                run.platform.showOpening(static_cast<double>(opening.check.stepped) /
                                         static_cast<double>(frames));
            }
            run.platform.openingContinues();
            return;
        }
    }
    finishOpening(run);
}

NoticeKind noticeKind(const WindowRun& run, std::string_view line) {
    return !run.verification.empty() && line == run.verification ? NoticeKind::RUN_DIFFERS
                                                                 : NoticeKind::REFUSAL;
}

void cancelOpening(WindowRun& run) {
    if (run.opening) {
        const std::unique_ptr<RunOpening> opening = std::move(run.opening);
        hideOpening(run, *opening);
    }
}

}  // namespace vemo
