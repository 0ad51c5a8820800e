#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/run/record_walk.h"
#include "shell/run/run_history.h"
#include "shell/run/run_record.h"
#include "world/world.h"

namespace vemo {

// Whether this machine computes the world a record's checkpoints say: each
// checkpoint's hash against stateHash of the world stepped to its frame.
// Opening a run (openRunText) and vemo-sim --verify compare through it, so
// the two say the same of the same file.
struct Verification {
    std::size_t next = 0;        // the record's next checkpoint to compare
    std::uint64_t agreed = 0;    // checkpoints compared and equal
    bool differs = false;        // a checkpoint differed: the first is below
    Checkpoint recorded;         // the first differing checkpoint
    std::uint64_t computed = 0;  // this machine's hash at its frame
    std::size_t differingIndex = 0;
};

// After frame `frame` of `record` stepped to `world`: compares the
// checkpoint of that frame, if the record has one. Frames come in order.
void compareCheckpoint(Verification& verification, const RunRecord& record, std::uint64_t frame,
                       const World& world);

// The one line that says it: "exact: 120 of 120 checkpoints agree", or
// "differs at frame 1199: recorded 0123456789abcdef, computed
// fedcba9876543210 (checkpoint 2 of 120)", or for a record that holds no
// checkpoints (version 1) "no checkpoints to compare".
std::string verificationLine(const Verification& verification, const RunRecord& record);

// Verifying a record by stepping alone, a slice of frames at a time, so that
// a caller can show its progress and stop it between slices. The record
// must outlive it; endRecordCheck releases the world.
//
// Opening a run is the same stepping with every frame kept: given a history
// to `keep`, each frame goes into it as stepped, at the client area the
// record gives that frame, and the check goes on to the last frame whatever
// the checkpoints say (a differing run still opens).
struct RecordCheck {
    const RunRecord* record = nullptr;
    World world;
    std::uint64_t stepped = 0;  // frames stepped so far
    Verification verification;
    RunHistory* keep = nullptr;
    RecordWalk walk;  // at the frame to step next
};

void beginRecordCheck(RecordCheck& check, const RunRecord& record, RunHistory* keep = nullptr);
// Steps up to `frames` more frames, comparing checkpoints; true once the
// verification has its answer: every frame stepped, or without a history to
// keep, a checkpoint differed (what follows cannot agree more).
bool continueRecordCheck(RecordCheck& check, std::uint64_t frames);
void endRecordCheck(RecordCheck& check);

// The whole of it at once.
Verification verifyRecord(const RunRecord& record);

}  // namespace vemo
