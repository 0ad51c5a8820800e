#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/frame_driver.h"
#include "shell/run/gif_writer.h"
#include "support/outcome.h"

namespace vemo::sim {

using vemo::framePalette;

// Writes `view` as an RGB PNG; refused with the reason. A failed write
// leaves no file behind.
Outcome<> writePng(const std::string& path, const FrameView& view);

// An animated GIF of every frame of a run, built one frame at a time through
// GifWriter: each frame shown for its own time, exactly in its colours.
class GifAnimation {
public:
    GifAnimation(std::string path, int width, int height, const std::vector<Pixel>& palette);
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Adds the frame of `elapsedMs`; each frame is shown until the next
    // one's elapsed time, the last as long as the one before it. Returns
    // false after a failure.
    bool addFrame(const FrameView& view, std::uint32_t elapsedMs);
    // Completes the file; refused with the reason it failed.
    Outcome<> finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vemo::sim
