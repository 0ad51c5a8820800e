#pragma once

// A clip: an animated GIF of a stretch of a run, one picture per tick of the
// clip clock (clip_clock.h), each exactly the frame the run showed then, and
// small: after the first, each picture holds only what changed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/frame_driver.h"
#include "shell/run/clip_clock.h"
#include "shell/run/record_format.h"
#include "shell/run/run_record.h"
#include "support/outcome.h"

namespace vemo {

// Asked after every picture written with how many are written of how many:
// false cancels the clip, which then leaves no file.
using ClipProgress = std::function<bool(std::uint64_t written, std::uint64_t total)>;

// A cancelled clip's refusal.
inline constexpr std::string_view CLIP_CANCELLED = "cancelled";

struct ClipSummary {
    std::uint64_t pictures = 0;
    std::uint64_t bytes = 0;
};

// A clip fed the frames of its stretch in order, for a caller that steps
// them (vemo-sim): offer() every frame as it is drawn, or only those
// wanted(), then finish(). The pictures smaller than `canvas` (the window
// was smaller then) sit at its top-left corner on black.
class ClipWriter {
public:
    ClipWriter(std::filesystem::path path, ClientSize canvas, std::vector<ClipPicture> pictures,
               ClipProgress progress = {});
    // The same clip into `bytes` (GifWriter's memory): whole there once
    // finish() succeeds, empty otherwise.
    ClipWriter(std::string& bytes, ClientSize canvas, std::vector<ClipPicture> pictures,
               ClipProgress progress = {});
    ~ClipWriter();
    ClipWriter(const ClipWriter&) = delete;
    ClipWriter& operator=(const ClipWriter&) = delete;

    // Whether a picture of the clip shows `frame`, among the frames not
    // offered yet.
    bool wanted(std::uint64_t frame) const;
    // Writes the pictures that show `frame`, each with its delay. Frames
    // come in order; one not wanted is passed over. Returns false once the
    // clip failed or was cancelled: the caller may stop there.
    bool offer(std::uint64_t frame, const FrameView& view);
    // Why the clip failed (its file cannot be written, say); empty while it
    // has not. Known from the start for a path that cannot be written.
    const std::string& failure() const;
    // Completes the file, once every picture is written; refused with the
    // reason (CLIP_CANCELLED for a cancellation), leaving nothing.
    Outcome<ClipSummary> finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The clip of `pictures` (clipPictures' list) whose frames pictureOf(frame)
// draws, for a caller that holds its frames (a window's history): asked for
// each frame once, in order, the view kept only until the next call.
Outcome<ClipSummary> writeClip(const std::filesystem::path& path, ClientSize canvas,
                               const std::vector<ClipPicture>& pictures,
                               const std::function<FrameView(std::uint64_t frame)>& pictureOf,
                               ClipProgress progress = {});

// The clip of frames `first` to `last` of a record on a clock of `clipMs`,
// replayed through the frame driver as vemo-sim --replay does, on a canvas
// of the record's largest client area: what a window calls with the run it
// holds (recordUpTo its history). The frames after `last` are never stepped,
// and a cancellation stops the stepping too. The overlays turned on are
// drawn as the window draws them, the trails reaching back before `first`;
// with `graph`, each picture has the graph strip under it (stackGraphUnder),
// of frames 0 to its own, on a canvas GRAPH_STRIP_HEIGHT taller. Refused
// for a stretch outside the record or a clipMs outside MIN_CLIP_MS to
// MAX_CLIP_MS.
//
// Given a `start` before `first` (startReplayAfter's: no later than the
// frame before the first picture's trails reach back to), the replay goes on
// from it instead of stepping every frame from the start, to the same bytes.
// The graph needs every frame from the first, so with `graph` the start is
// not taken.
Outcome<ClipSummary> writeRecordClip(const std::filesystem::path& path, const RunRecord& record,
                                     std::uint64_t first, std::uint64_t last,
                                     std::uint32_t clipMs = CLIP_MS, ClipProgress progress = {},
                                     Overlays overlays = {},
                                     const std::optional<ReplayStart>& start = std::nullopt,
                                     bool graph = false);

// writeRecordClip's clip into `bytes` (GifWriter's memory), a slice of
// frames at a time, for a platform that must answer between slices (the
// page): step() replays up to `frames` more frames of the stretch and says
// whether any are left to replay, finish() completes the clip. The same
// refusals as writeRecordClip's, from finish(); the record must outlive
// it, and dropping it unfinished cancels the clip.
class RecordClip {
public:
    RecordClip(std::string& bytes, const RunRecord& record, std::uint64_t first, std::uint64_t last,
               std::uint32_t clipMs = CLIP_MS, ClipProgress progress = {}, Overlays overlays = {},
               const std::optional<ReplayStart>& start = std::nullopt, bool graph = false);
    ~RecordClip();
    RecordClip(const RecordClip&) = delete;
    RecordClip& operator=(const RecordClip&) = delete;

    bool step(std::uint64_t frames);
    Outcome<ClipSummary> finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vemo
