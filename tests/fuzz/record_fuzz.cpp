// The record reader on any bytes: either one error line naming a line, or a
// record that holds together (its checkpoints and inputs too), writes back
// as text that reads to the same record, replays through the frame driver
// and verifies to one of its answers.
//
// Input: the bytes of a record file, as vemo-sim --replay reads them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/run/run_record.h"
#include "shell/run/run_verify.h"
#include "world/constants.h"
#include "world/hands.h"

namespace {

using namespace vemo;

// Replays only what stays quick: a record may name client areas of 16384
// by 16384, which is a gigabyte of picture.
constexpr int MAX_REPLAY_SIDE = 256;
constexpr std::size_t MAX_REPLAY_FRAMES = 64;

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "record fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Outcome<RunRecord> read =
        readRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.value) {
        if (read.why.rfind("line ", 0) != 0 || read.why.find('\n') != std::string::npos) {
            fail("an error that is not one line naming a line", read.why);
        }
        return 0;
    }
    const RunRecord& record = *read.value;
    if (record.elapsed.empty() || record.sizes.empty() || record.sizes.front().frame != 0) {
        fail("a record without frames or a first client area", "");
    }
    std::uint64_t previous = 0;
    for (const SizeChange& change : record.sizes) {
        if (change.frame < previous || change.frame > record.elapsed.size() ||
            change.size.width < 1 || change.size.width > MAX_CLIENT_SIDE ||
            change.size.height < 1 || change.size.height > MAX_CLIENT_SIDE) {
            fail("a client area out of order or range",
                 std::to_string(change.frame) + " " + std::to_string(change.size.width) + "x" +
                     std::to_string(change.size.height));
        }
        previous = change.frame;
    }
    for (std::size_t k = 0; k < record.checks.size(); ++k) {
        if (record.checks[k].frame >= record.elapsed.size() ||
            (k > 0 && record.checks[k].frame <= record.checks[k - 1].frame)) {
            fail("a checkpoint beyond the run, repeated or out of order",
                 std::to_string(record.checks[k].frame));
        }
    }
    if (record.version < 2 && (!record.checks.empty() || !record.inputs.empty())) {
        fail("a record of version 1 with version 2's lines", "");
    }
    previous = 0;
    std::uint32_t atOneBoundary = 0;
    for (const PointerInput& input : record.inputs) {
        atOneBoundary = input.frame == previous ? atOneBoundary + 1 : 1;
        if (atOneBoundary > MAX_FRAME_INPUTS) {
            fail("more inputs at one boundary than a record may hold", std::to_string(input.frame));
        }
        const bool placed =
            input.kind == PointerInput::Kind::GRAB || input.kind == PointerInput::Kind::MOVE;
        if (input.frame < previous || input.frame >= record.elapsed.size() ||
            input.pointer > MAX_POINTER || input.ball >= BALL_COUNT ||
            (placed && (!std::isfinite(input.x) || !std::isfinite(input.y) ||
                        std::fabs(input.x) > INPUT_COORDINATE_LIMIT ||
                        std::fabs(input.y) > INPUT_COORDINATE_LIMIT))) {
            fail("an input out of order or range", std::to_string(input.frame));
        }
        previous = input.frame;
    }
    // Written back, the record reads to itself: nothing read is lost or
    // changed on the way through Save run.
    const std::string written = recordText(record);
    const Outcome<RunRecord> again = readRecord(written);
    if (!again.value || recordText(*again.value) != written) {
        fail("a record that does not read back from its own text", again.why);
    }
    if (record.lastWholeLine < 2 || record.lastWholeLine > size) {
        fail("a last whole line that cannot be", std::to_string(record.lastWholeLine));
    }

    const ClientSize largest = largestClientArea(record);
    if (largest.width > MAX_REPLAY_SIDE || largest.height > MAX_REPLAY_SIDE ||
        record.elapsed.size() > MAX_REPLAY_FRAMES) {
        return 0;
    }
    FrameDriver driver;
    std::size_t pictures = 0;
    replayRecord(driver, record, [&](const FrameView& view, std::uint32_t) {
        if (view.pixels == nullptr || view.width > largest.width || view.height > largest.height) {
            fail("a replayed picture of no or the wrong size", std::to_string(view.width));
        }
        ++pictures;
    });
    if (pictures < record.elapsed.size() || pictures > record.elapsed.size() + 1) {
        fail("a replay that skipped or added frames", std::to_string(pictures));
    }
    // However the hands went, a held ball that has stepped in its hand is
    // inside the box, or in its middle when the box is narrower than it.
    for (std::uint32_t i = 0; i < driver.world.balls.count(); ++i) {
        const Ball& ball = *driver.world.balls.at(i);
        const double reachX = std::max(0.0, driver.world.box.width / 2 - double{ball.radius});
        const double reachY = std::max(0.0, driver.world.box.height / 2 - double{ball.radius});
        if (isHeld(ball) && !driver.world.hands[ball.reserved - 1].caught &&
            (!(std::fabs(double{ball.x}) <= reachX) || !(std::fabs(double{ball.y}) <= reachY))) {
            fail("a held ball outside the box",
                 std::to_string(ball.x) + " " + std::to_string(ball.y));
        }
    }
    const Verification verification = verifyRecord(record);
    if (verification.agreed > record.checks.size() ||
        (!verification.differs && verification.agreed != record.checks.size())) {
        fail("a verification that skipped checkpoints", std::to_string(verification.agreed));
    }
    (void)onDestroy(driver);
    return 0;
}
