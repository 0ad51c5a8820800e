#include "shell/run/clip_writer.h"

#include <memory>
#include <utility>

#include "shell/graph_strip.h"
#include "shell/run/gif_writer.h"
#include "shell/run/run_record.h"
#include "world/constants.h"

namespace vemo {

struct ClipWriter::State {
    State(std::filesystem::path path, ClientSize canvas, std::vector<ClipPicture> list,
          ClipProgress progressHook)
        : gif(std::move(path), canvas, framePalette(BALL_COUNT), true),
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

ClipWriter::~ClipWriter() = default;

const std::string& ClipWriter::failure() const {
    return state_->gif.failure();
}

bool ClipWriter::wanted(std::uint64_t frame) const {
    const State& s = *state_;
    return s.next < s.pictures.size() && s.pictures[s.next].frame == frame;
}

bool ClipWriter::offer(std::uint64_t frame, const FrameView& view) {
    State& s = *state_;
    if (s.cancelled) {
        return false;
    }
    if (!wanted(frame)) {
        return true;
    }
    if (!s.gif.takePicture(view)) {
        return false;
    }
    for (; wanted(frame); ++s.next) {
        if (!s.gif.writePicture(s.pictures[s.next].centiseconds)) {
            return false;
        }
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
    if (s.cancelled) {
        return refusal<ClipSummary>(std::string(CLIP_CANCELLED));
    }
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
    return {ClipSummary{pictures, s.gif.bytesWritten()}, {}};
}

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

Outcome<ClipSummary> writeRecordClip(const std::filesystem::path& path, const RunRecord& record,
                                     std::uint64_t first, std::uint64_t last, std::uint32_t clipMs,
                                     ClipProgress progress, Overlays overlays,
                                     const std::optional<ReplayStart>& start, bool graph) {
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
    ClientSize canvas = largestClientArea(record);
    if (graph) {
        canvas.height += GRAPH_STRIP_HEIGHT;
    }
    ClipWriter clip(path, canvas,
                    clipPictures(first, last, clipMs,
                                 [&](std::uint64_t frame) { return record.elapsed[frame]; }),
                    std::move(progress));
    if (clip.failure().empty()) {
        FrameDriver driver;
        driver.overlays = overlays;
        std::unique_ptr<GraphUnder> under = graph ? std::make_unique<GraphUnder>() : nullptr;
        const bool goesOn = !graph && start && start->frame < first;
        if (goesOn) {
            startReplayAfter(driver, record, *start);
        } else {
            startReplay(driver, record);
        }
        for (RecordWalk walk = walkFrom(record, goesOn ? start->frame + 1 : 0); walk.frame <= last;
             nextFrame(walk)) {
            FrameView view = replayFrame(driver, walk);
            if (under) {
                feedGraphUnder(*under, driver.framesStepped, measureWorld(driver.world));
                if (clip.wanted(walk.frame)) {
                    view = stackGraphUnder(*under, view);
                }
            }
            if (!clip.offer(walk.frame, view)) {
                break;
            }
        }
        (void)onDestroy(driver);
    }
    return clip.finish();
}

}  // namespace vemo
