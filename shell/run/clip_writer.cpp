/*
 * Turns a list of timed pictures into a GIF by matching the frames offered, in order, against a
 * cursor in that list. The caller may draw the frames itself, or a record is replayed here, in one
 * go or in slices; each way feeds the same writer. A refused offer only stops the feeding: the
 * reason comes out of finish(), which succeeds only when the cursor has passed the last picture.
 * The stretch and the clock are checked before the list is built, because building it relies on
 * both.
 */
#include "shell/run/clip_writer.h"

#include <memory>
#include <utility>

#include "shell/graph_strip.h"
#include "shell/run/gif_writer.h"
#include "shell/run/run_record.h"
#include "world/constants.h"

namespace vemo {

// The target is forwarded as it came: a path is moved, while the string stays an lvalue, so that
// the GIF writer is handed the caller's own string and not a copy.
struct ClipWriter::State {
    // `target`: a path, or the bytes in memory.
    template <class Target>
    State(Target&& target, ClientSize canvas, std::vector<ClipPicture> list,
          ClipProgress progressHook)
        : gif(std::forward<Target>(target), canvas, framePalette(BALL_COUNT), true),
          pictures(std::move(list)),
          progress(std::move(progressHook)) {}
    GifWriter gif;
    std::vector<ClipPicture> pictures;
    ClipProgress progress;
    std::size_t next = 0;  // the first picture not written
    bool cancelled = false;
};

ClipWriter::ClipWriter(std::filesystem::path path, ClientSize canvas,
                       std::vector<ClipPicture> pictures, ClipProgress progress)
    : state_(std::make_unique<State>(std::move(path), canvas, std::move(pictures),
                                     std::move(progress))) {}

ClipWriter::ClipWriter(std::string& bytes, ClientSize canvas, std::vector<ClipPicture> pictures,
                       ClipProgress progress)
    : state_(std::make_unique<State>(bytes, canvas, std::move(pictures), std::move(progress))) {}

ClipWriter::~ClipWriter() = default;

const std::string& ClipWriter::failure() const {
    return state_->gif.failure();
}

// Looks at the next unwritten picture alone. With pictures of frames 4, 4, 7 nothing but 4 is
// wanted at first, then nothing but 7; if 7 is missed, no later frame is wanted and finish()
// refuses.
bool ClipWriter::wanted(std::uint64_t frame) const {
    const State& s = *state_;
    return s.next < s.pictures.size() && s.pictures[s.next].frame == frame;
}

bool ClipWriter::offer(std::uint64_t frame, const FrameView& view) {
    State& s = *state_;
    // Asked before wanted(), since the cursor has moved on and may stand at another picture of
    // this same frame.
    if (s.cancelled) {
        return false;
    }
    if (!wanted(frame)) {
        return true;
    }
    if (!s.gif.takePicture(view)) {
        return false;
    }
    // The frame is taken once and written for each tick that shows it. A failed write leaves the
    // cursor on its picture, so finish() cannot mistake the clip for complete.
    for (; wanted(frame); ++s.next) {
        if (!s.gif.writePicture(s.pictures[s.next].centiseconds)) {
            return false;
        }
        // The cursor moves only after the body, hence the + 1 to count the picture just written.
        if (s.progress && !s.progress(s.next + 1, s.pictures.size())) {
            s.cancelled = true;
            s.gif.abandon();
            ++s.next;
            return false;
        }
    }
    return true;
}

Outcome<ClipSummary> ClipWriter::finish() {
    State& s = *state_;
    // Must come first: a cancellation at the last picture leaves the cursor at the end, which
    // would otherwise pass for a complete clip.
    if (s.cancelled) {
        return refusal<ClipSummary>(std::string(CLIP_CANCELLED));
    }
    // Pictures are left over either because the GIF failed, whose reason goes first, or because
    // the caller never offered the frame named here.
    if (s.next < s.pictures.size()) {
        s.gif.abandon();
        if (!s.gif.failure().empty()) {
            return refusal<ClipSummary>(s.gif.failure());
        }
        return refusal<ClipSummary>("frame " + std::to_string(s.pictures[s.next].frame) +
                                    " of the clip was never drawn");
    }
    const std::uint64_t pictures = s.pictures.size();
    const Outcome<> written = s.gif.finish();
    if (!written.value) {
        return refusal<ClipSummary>(written.why);
    }
    // The size is read after the GIF is finished, so that whatever finishing wrote is counted.
    return {ClipSummary{pictures, s.gif.bytesWritten()}, {}};
}

// Goes through the pictures, not the frames: for 4, 4, 7 the first offer of 4 writes both its
// pictures, so the second 4 is no longer wanted and pictureOf is not called again.
Outcome<ClipSummary> writeClip(const std::filesystem::path& path, ClientSize canvas,
                               const std::vector<ClipPicture>& pictures,
                               const std::function<FrameView(std::uint64_t frame)>& pictureOf,
                               ClipProgress progress) {
    ClipWriter clip(path, canvas, pictures, std::move(progress));
    for (const ClipPicture& picture : pictures) {
        if (clip.wanted(picture.frame) && !clip.offer(picture.frame, pictureOf(picture.frame))) {
            break;
        }
    }
    return clip.finish();
}

namespace {

// Must pass before recordPictures, which indexes the elapsed times unchecked and divides by
// clipMs. An empty record is refused too, as even frame 0 is outside it. The empty summary
// returned otherwise only means accepted.
Outcome<ClipSummary> notAStretch(const RunRecord& record, std::uint64_t first, std::uint64_t last,
                                 std::uint32_t clipMs) {
    const std::uint64_t frames = record.elapsed.size();
    if (first > last || last >= frames) {
        return refusal<ClipSummary>("frames " + std::to_string(first) + " to " +
                                    std::to_string(last) + " are not a stretch of the run's " +
                                    std::to_string(frames));
    }
    if (clipMs < MIN_CLIP_MS || clipMs > MAX_CLIP_MS) {
        return refusal<ClipSummary>("a picture every " + std::to_string(clipMs) +
                                    " ms, not every " + std::to_string(MIN_CLIP_MS) + " to " +
                                    std::to_string(MAX_CLIP_MS));
    }
    return {ClipSummary{}, {}};
}

// Frames at 0, 50 and 100 ms on a 20 ms clock give six pictures, of frames 0, 0, 0, 1, 1, 2, each
// shown for 2 centiseconds.
std::vector<ClipPicture> recordPictures(const RunRecord& record, std::uint64_t first,
                                        std::uint64_t last, std::uint32_t clipMs) {
    return clipPictures(first, last, clipMs,
                        [&](std::uint64_t frame) { return record.elapsed[frame]; });
}

ClientSize clipCanvas(const RunRecord& record, bool graph) {
    ClientSize canvas = largestClientArea(record);
    if (graph) {
        canvas.height += GRAPH_STRIP_HEIGHT;
    }
    return canvas;
}

// The record replayed through the frame driver as vemo-sim --replay does,
// frames `first` to `last` offered to the clip, a slice at a time. Given a
// `start` before `first`, the replay goes on from it; the graph needs every
// frame from the first, and so never takes one.
struct ClipReplay {
    ClipReplay(const RunRecord& record, std::uint64_t first, std::uint64_t lastFrame,
               Overlays overlays, const std::optional<ReplayStart>& start, bool graph)
        : last(lastFrame), under(graph ? std::make_unique<GraphUnder>() : nullptr) {
        driver.overlays = overlays;
        // The start must be strictly before `first`, as the walk begins one frame after it: a
        // start at 29 still replays 30, while one at 30 would skip it and leave its pictures
        // unwritten.
        const bool goesOn = !graph && start && start->frame < first;
        if (goesOn) {
            startReplayAfter(driver, record, *start);
        } else {
            startReplay(driver, record);
        }
        walk = walkFrom(record, goesOn ? start->frame + 1 : 0);
    }
    ~ClipReplay() { (void)onDestroy(driver); }
    ClipReplay(const ClipReplay&) = delete;
    ClipReplay& operator=(const ClipReplay&) = delete;

    // Replays up to `frames` frames; false once the last is replayed or the
    // clip refused one.
    bool step(ClipWriter& clip, std::uint64_t frames) {
        for (std::uint64_t k = 0; k < frames && walk.frame <= last; ++k, nextFrame(walk)) {
            FrameView view = replayFrame(driver, walk);
            // The graph is fed every frame, those before the stretch included, but stacked only
            // under a frame some picture shows.
            if (under) {
                feedGraphUnder(*under, driver.framesStepped, measureWorld(driver.world));
                if (clip.wanted(walk.frame)) {
                    view = stackGraphUnder(*under, view);
                }
            }
            if (!clip.offer(walk.frame, view)) {
                // Puts the walk past the end, so that any later step() returns false without
                // replaying.
                walk.frame = last + 1;
                return false;
            }
        }
        return walk.frame <= last;
    }

    FrameDriver driver;
    RecordWalk walk;
    std::uint64_t last;
    std::unique_ptr<GraphUnder> under;  // with the graph
};

}  // namespace

Outcome<ClipSummary> writeRecordClip(const std::filesystem::path& path, const RunRecord& record,
                                     std::uint64_t first, std::uint64_t last, std::uint32_t clipMs,
                                     ClipProgress progress, Overlays overlays,
                                     const std::optional<ReplayStart>& start, bool graph) {
    if (Outcome<ClipSummary> refused = notAStretch(record, first, last, clipMs); !refused.value) {
        return refused;
    }
    ClipWriter clip(path, clipCanvas(record, graph), recordPictures(record, first, last, clipMs),
                    std::move(progress));
    if (clip.failure().empty()) {
        ClipReplay replay(record, first, last, overlays, start, graph);
        // A slice of last + 1 frames covers the whole walk even from frame 0, so the first call
        // does all the work. The sum cannot overflow, as `last` is below the record's frame count.
        while (replay.step(clip, last + 1)) {
        }
    }
    return clip.finish();
}

// `clip` stays null when the stretch was refused; `replay` is null then too, and also once nothing
// is left to replay or the clip failed.
struct RecordClip::State {
    Outcome<ClipSummary> refused;
    std::unique_ptr<ClipWriter> clip;
    std::unique_ptr<ClipReplay> replay;
};

RecordClip::RecordClip(std::string& bytes, const RunRecord& record, std::uint64_t first,
                       std::uint64_t last, std::uint32_t clipMs, ClipProgress progress,
                       Overlays overlays, const std::optional<ReplayStart>& start, bool graph)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    // Cleared before the check, so that a refused stretch leaves no earlier bytes behind.
    bytes.clear();
    s.refused = notAStretch(record, first, last, clipMs);
    if (!s.refused.value) {
        return;
    }
    s.clip = std::make_unique<ClipWriter>(bytes, clipCanvas(record, graph),
                                          recordPictures(record, first, last, clipMs),
                                          std::move(progress));
    if (s.clip->failure().empty()) {
        s.replay = std::make_unique<ClipReplay>(record, first, last, overlays, start, graph);
    }
}

RecordClip::~RecordClip() = default;

bool RecordClip::step(std::uint64_t frames) {
    State& s = *state_;
    // The replay is dropped as soon as it ends or the clip refuses a frame; further calls then do
    // nothing and return false.
    if (s.replay && !s.replay->step(*s.clip, frames)) {
        s.replay.reset();
    }
    return s.replay != nullptr;
}

Outcome<ClipSummary> RecordClip::finish() {
    State& s = *state_;
    if (!s.clip) {
        return s.refused;
    }
    // Finishing early is refused, not cut short: the last picture always shows `last`, so it is
    // still unwritten while frames remain.
    s.replay.reset();
    return s.clip->finish();
}

}  // namespace vemo
