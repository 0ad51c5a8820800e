#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/frame_driver.h"
#include "support/outcome.h"

namespace vemo::sim {

// Writes `view` as an RGB PNG; refused with the reason. A failed write
// leaves no file behind.
Outcome<> writePng(const std::string& path, const FrameView& view);

// An animated GIF built one frame at a time. The picture has at most the
// sixty position colours, white, black and the overlays' two, so one
// 256-entry palette holds it
// exactly: no dithering, no loss. Frames are written into a temporary file
// beside the target and renamed into place by finish().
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

// White, black and the colours of list positions 0 to count - 1, then the
// colours of the overlays turned on in `overlays`.
std::vector<Pixel> framePalette(std::uint32_t count, Overlays overlays = {});

}  // namespace vemo::sim
