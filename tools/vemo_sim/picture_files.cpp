#include "tools/vemo_sim/picture_files.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "shell/run/run_files.h"

namespace vemo::sim {
namespace {

std::string systemReason() {
    return std::strerror(errno);
}

}  // namespace

Outcome<> writePng(const std::string& path, const FrameView& view) {
    // libpng writes as it goes, so not through replaceFile's one write.
    const std::filesystem::path temporary = temporaryPath(path);
    std::FILE* file = openFile(temporary, "wb");
    if (file == nullptr) {
        return refusal(systemReason());
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(view.width);
    image.height = static_cast<png_uint_32>(view.height);
    // 0xffRRGGBB in memory on a little-endian machine is B, G, R, A.
    image.format = PNG_FORMAT_BGRA;
    const int written = png_image_write_to_stdio(&image, file, 0, view.pixels,
                                                 static_cast<png_int_32>(view.stride * 4), nullptr);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        const std::string reason = written ? systemReason() : std::string(image.message);
        discardFile(temporary);
        return refusal(reason);
    }
    return commitFile(temporary, path);
}

struct GifAnimation::State {
    State(std::string path, ClientSize canvas, const std::vector<Pixel>& palette)
        : gif(std::move(path), canvas, palette, false) {}
    GifWriter gif;
    bool pending = false;  // a picture taken, waiting for its delay
    std::uint32_t pendingMs = 0;
    int delay = 4;  // the last frame's delay: 25 frames a second unless known
};

GifAnimation::GifAnimation(std::string path, int width, int height,
                           const std::vector<Pixel>& palette)
    : state_(std::make_unique<State>(std::move(path), ClientSize{width, height}, palette)) {}

GifAnimation::~GifAnimation() = default;

namespace {

// Centiseconds on the GIF's clock, rounded, so that delays add up to the
// real elapsed time instead of drifting by a rounding per frame.
std::int64_t centiseconds(std::uint32_t ms) {
    return (static_cast<std::int64_t>(ms) + 5) / 10;
}

}  // namespace

bool GifAnimation::addFrame(const FrameView& view, std::uint32_t elapsedMs) {
    State& s = *state_;
    if (s.pending) {
        s.delay = static_cast<int>(std::clamp<std::int64_t>(
            centiseconds(elapsedMs) - centiseconds(s.pendingMs), 0, 65535));
        if (!s.gif.writePicture(s.delay)) {
            return false;
        }
    }
    s.pending = true;
    s.pendingMs = elapsedMs;
    return s.gif.takePicture(view);
}

Outcome<> GifAnimation::finish() {
    State& s = *state_;
    if (s.pending) {
        s.pending = false;
        (void)s.gif.writePicture(s.delay);
    }
    return s.gif.finish();
}

}  // namespace vemo::sim
