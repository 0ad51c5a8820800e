/*
 * Writes rendered frames to disk as a PNG picture or as an animated GIF. Either one goes to a
 * temporary file first, which is committed to its target on success and discarded on failure. The
 * GIF runs one frame behind its caller: a frame's delay is known only when the next one arrives,
 * so addFrame() writes the waiting frame and keeps the new one, and finish() writes the last.
 * Frames are held as palette indexes, and after the first only the rectangle that changed is
 * written. An error is kept in the state, stops further frames and is reported by finish().
 */
#include "tools/vemo_sim/picture_files.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "shell/run/run_files.h"

namespace vemo::sim {
namespace {

// Reads errno, so it has to run before another call can change it.
std::string systemReason() {
    return std::strerror(errno);
}

}  // namespace

std::vector<Pixel> framePalette(std::uint32_t count, Overlays overlays) {
    std::vector<Pixel> palette{WHITE, BLACK};
    // A colour already present is skipped, so the indexes have no duplicates. White stays index 0
    // and black index 1, the order addFrame() falls back on.
    auto add = [&](Pixel colour) {
        if (std::find(palette.begin(), palette.end(), colour) == palette.end()) {
            palette.push_back(colour);
        }
    };
    RandomSource random;
    for (std::uint32_t i = 0; i < count; ++i) {
        add(positionColour(random, i));
    }
    if (overlays.trails) {
        add(TRAIL_COLOUR);
    }
    if (overlays.arrows) {
        add(ARROW_COLOUR);
    }
    return palette;
}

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
    // libpng counts the row stride in components and view.stride counts pixels of four: 800 pixels
    // are passed as 3200.
    const int written = png_image_write_to_stdio(&image, file, 0, view.pixels,
                                                 static_cast<png_int_32>(view.stride * 4), nullptr);
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close
    // after a successful write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // A failed write leaves libpng's own message; a failed close leaves errno, read before
        // discardFile() can change it.
        const std::string reason = written ? systemReason() : std::string(image.message);
        discardFile(temporary);
        return refusal(reason);
    }
    return commitFile(temporary, path);
}

struct GifAnimation::State {
    std::string path;
    std::string temporary;
    int width = 0;
    int height = 0;
    // Null when opening failed and again once finish() has closed it.
    GifFileType* gif = nullptr;
    std::unordered_map<Pixel, GifByteType> index;
    std::vector<GifByteType> previous;  // the frame last written
    std::vector<GifByteType> current;   // the frame waiting for its delay
    bool first = true;
    bool pending = false;  // `current` holds a frame not written yet
    std::uint32_t pendingMs = 0;
    int delay = 4;  // the last frame's delay: 25 frames a second unless known
    std::string error;
};

// A constructor has no outcome to return, so a failure is kept in the state's error for addFrame()
// and finish() to report. Indexes are single bytes, so the palette may hold at most 256 colours.
GifAnimation::GifAnimation(std::string path, int width, int height,
                           const std::vector<Pixel>& palette)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = std::move(path);
    s.temporary = temporaryPath(s.path).string();
    s.width = width;
    s.height = height;
    s.previous.assign(static_cast<std::size_t>(width) * height, 0);
    s.current.assign(s.previous.size(), 0);

    // A GIF colour map's size is a power of two, so the palette is rounded up: 62 colours give 6
    // bits and 64 entries, the last two left at zero.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size())) {
        ++bits;
    }
    std::vector<GifColorType> colours(static_cast<std::size_t>(1) << bits);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours[i] = {static_cast<GifByteType>(palette[i] >> 16 & 0xff),
                      static_cast<GifByteType>(palette[i] >> 8 & 0xff),
                      static_cast<GifByteType>(palette[i] & 0xff)};
        s.index.emplace(palette[i], static_cast<GifByteType>(i));
    }

    // Opened here rather than by EGifOpenFileName, which makes the file
    // readable by its owner only.
    const int handle = open(s.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (handle < 0) {
        s.error = systemReason();
        return;
    }
    int error = 0;
    s.gif = EGifOpenFileHandle(handle, &error);
    // Until giflib has accepted the handle it must be closed here; afterwards EGifCloseFile()
    // closes it.
    if (s.gif == nullptr) {
        close(handle);
        discardFile(s.temporary);
        s.error = GifErrorString(error);
        return;
    }
    // Must precede the screen descriptor, which writes the header: the extension blocks need
    // GIF89a.
    EGifSetGifVersion(s.gif, true);
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    const int status = EGifPutScreenDesc(s.gif, width, height, bits, 0, map);
    GifFreeMapObject(map);
    // Loop for ever (the NETSCAPE2.0 application extension).
    const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block 1, then a 16-bit loop count, low byte first, where 0 means without end.
    const GifByteType loop[] = {1, 0, 0};
    if (status == GIF_ERROR ||
        EGifPutExtensionLeader(s.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, sizeof netscape, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(s.gif) == GIF_ERROR) {
        s.error = GifErrorString(s.gif->Error);
    }
}

// A file still open here was not finished, so it is abandoned and the target is not touched.
GifAnimation::~GifAnimation() {
    if (state_->gif != nullptr) {
        int ignored = 0;
        EGifCloseFile(state_->gif, &ignored);
        discardFile(state_->temporary);
    }
}

namespace {

// Writes the part of `frame` that differs from `shown` (all of it the first
// time), then makes `shown` the frame. Disposal "do not dispose": what the
// part does not cover stays as the last frame left it.
bool writeFrame(GifFileType* gif, int width, int height, const std::vector<GifByteType>& frame,
                std::vector<GifByteType>& shown, bool first, int centiseconds) {
    int left = 0, top = 0, right = width, bottom = height;
    if (!first) {
        // Starts inside out so that the first differing pixel sets all four edges; right and
        // bottom are exclusive. Changes at (3,5) and (7,6) give left 3, right 8, top 5, bottom 7:
        // a part 5 wide and 2 high.
        left = width, top = height, right = 0, bottom = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * width + x;
                if (frame[at] != shown[at]) {
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
            }
        }
        if (right <= left) {  // nothing changed: one pixel carries the delay
            left = top = 0, right = bottom = 1;
        }
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = centiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    // The control block with the delay has to come before the image it applies to. The null map
    // makes the image use the global palette.
    bool ok =
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
            GIF_ERROR &&
        EGifPutImageDesc(gif, left, top, right - left, bottom - top, false, nullptr) != GIF_ERROR;
    for (int y = top; ok && y < bottom; ++y) {
        // giflib takes a non-const line but only reads it.
        auto* line =
            const_cast<GifByteType*>(frame.data() + static_cast<std::size_t>(y) * width + left);
        ok = EGifPutLine(gif, line, right - left) != GIF_ERROR;
    }
    shown = frame;
    return ok;
}

// Centiseconds on the GIF's clock, rounded, so that delays add up to the
// real elapsed time instead of drifting by a rounding per frame.
std::int64_t centiseconds(std::uint32_t ms) {
    // Frames at 0, 33, 67 and 100 ms land on 0, 3, 7 and 10, so their delays are 3, 4 and 3 and
    // still add up to 100 ms.
    return (static_cast<std::int64_t>(ms) + 5) / 10;
}

}  // namespace

bool GifAnimation::addFrame(const FrameView& view, std::uint32_t elapsedMs) {
    State& s = *state_;
    if (!s.error.empty()) {
        return false;
    }
    if (s.pending) {
        // GIF stores a delay in 16 bits, hence the upper bound; an elapsed time that runs
        // backwards gives 0.
        s.delay = static_cast<int>(std::clamp<std::int64_t>(
            centiseconds(elapsedMs) - centiseconds(s.pendingMs), 0, 65535));
        if (!writeFrame(s.gif, s.width, s.height, s.current, s.previous, s.first, s.delay)) {
            s.error = GifErrorString(s.gif->Error);
            return false;
        }
        s.first = false;
    }
    // The view must cover at least the animation's width and height; its rows may be longer, by
    // its stride, while the rows of `current` are packed.
    for (int y = 0; y < s.height; ++y) {
        const Pixel* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
        GifByteType* out = s.current.data() + static_cast<std::size_t>(y) * s.width;
        for (int x = 0; x < s.width; ++x) {
            const auto found = s.index.find(row[x]);
            out[x] = found == s.index.end() ? 1 : found->second;
        }
    }
    s.pending = true;
    s.pendingMs = elapsedMs;
    return true;
}

Outcome<> GifAnimation::finish() {
    State& s = *state_;
    if (s.gif == nullptr) {
        return s.error.empty() ? done() : refusal(s.error);
    }
    // No later frame sets the last one's delay, so the previous delay is used again, or the
    // initial 4 (40 ms) for a lone frame.
    if (s.pending && s.error.empty() &&
        !writeFrame(s.gif, s.width, s.height, s.current, s.previous, s.first, s.delay)) {
        s.error = GifErrorString(s.gif->Error);
    }
    s.pending = false;
    int error = 0;
    // Closed even after an error, to release the file; clearing the pointer keeps the destructor
    // from closing it twice.
    const int status = EGifCloseFile(s.gif, &error);
    s.gif = nullptr;
    if (!s.error.empty() || status == GIF_ERROR) {
        discardFile(s.temporary);
        return refusal(s.error.empty() ? std::string(GifErrorString(error)) : s.error);
    }
    return commitFile(s.temporary, s.path);
}

}  // namespace vemo::sim
