/*
 * Steps a record's frames through a world of its own and compares the hashes computed here with
 * the recorded checkpoints. beginRecordCheck comes first, then continueRecordCheck until it
 * returns true, then endRecordCheck; verifyRecord does all three. RecordCheck carries the walk,
 * the world and the tally from one slice to the next.
 */
#include "shell/run/run_verify.h"

#include <cinttypes>
#include <cstdio>

#include "shell/frame_driver.h"
#include "world/population.h"
#include "world/state_hash.h"
#include "world/step.h"

namespace vemo {

void compareCheckpoint(Verification& verification, const RunRecord& record, std::uint64_t frame,
                       const World& world) {
    // `next` moves on only when its frame is met, so checkpoints must be in rising frame order,
    // and frames must come without gaps.
    if (verification.next >= record.checks.size() ||
        record.checks[verification.next].frame != frame) {
        return;  // no hash computed between checkpoints
    }
    const Checkpoint& check = record.checks[verification.next];
    const std::uint64_t computed = stateHash(world);
    if (computed == check.hash) {
        ++verification.agreed;
    } else if (!verification.differs) {
        // Only the first difference is stored. Later ones neither replace it nor add to `agreed`,
        // though stepping may go on past it when a history is kept.
        verification.differs = true;
        verification.recorded = check;
        verification.computed = computed;
        verification.differingIndex = verification.next;
    }
    ++verification.next;
}

std::string verificationLine(const Verification& verification, const RunRecord& record) {
    const std::size_t total = record.checks.size();
    char line[160];
    if (total == 0) {
        return "no checkpoints to compare";
    }
    if (verification.differs) {
        std::snprintf(line, sizeof line,
                      "differs at frame %" PRIu64 ": recorded %016" PRIx64 ", computed %016" PRIx64
                      " (checkpoint %zu of %zu)",
                      verification.recorded.frame, verification.recorded.hash,
                      verification.computed, verification.differingIndex + 1, total);
    } else {
        std::snprintf(line, sizeof line, "exact: %" PRIu64 " of %zu checkpoints agree",
                      verification.agreed, total);
    }
    return line;
}

void beginRecordCheck(RecordCheck& check, const RunRecord& record, RunHistory* keep) {
    check.record = &record;
    check.stepped = 0;
    check.verification = {};
    check.keep = keep;
    check.walk = walkFrom(record);
    // Clears what an earlier check may have left, so the new world starts from the record's seed
    // and first client area alone.
    destroyBalls(check.world);
    check.world.clock = {};
    createWorld(check.world, record.seed, record.sizes.front().size);
    if (keep != nullptr) {
        beginHistory(*keep, record.seed, record.sizes.front().size);
        // addFrame is given no inputs, so they are copied whole here, while times and client areas
        // arrive frame by frame.
        keep->record.inputs = record.inputs;
    }
}

bool continueRecordCheck(RecordCheck& check, std::uint64_t frames) {
    const bool toTheEnd = check.keep != nullptr;
    RecordWalk& walk = check.walk;
    for (std::uint64_t slice = 0;
         slice < frames && !walkEnded(walk) && (toTheEnd || !check.verification.differs);
         ++slice, nextFrame(walk)) {
        // Inputs go in before the step, the same order as replayFrame; the other order would
        // compute a different world and its hashes would not match.
        applyFrameInputs(check.world, walk.inputs, walk.frame);
        const std::uint32_t elapsed = walkElapsed(walk);
        stepWorld(check.world, static_cast<float>(elapsed));
        if (toTheEnd) {
            addFrame(*check.keep, elapsed, walk.client, check.world);
        }
        compareCheckpoint(check.verification, *check.record, walk.frame, check.world);
    }
    // The walk already stands at the next frame, whose number equals the count stepped: after
    // frames 0 to 2 it is 3.
    check.stepped = walk.frame;
    return (!toTheEnd && check.verification.differs) || walkEnded(walk);
}

void endRecordCheck(RecordCheck& check) {
    destroyBalls(check.world);
}

Verification verifyRecord(const RunRecord& record) {
    RecordCheck check;
    beginRecordCheck(check, record);
    (void)continueRecordCheck(check, record.elapsed.size());
    // Releases the world's balls only; the verification is still there to return.
    endRecordCheck(check);
    return check.verification;
}

}  // namespace vemo
