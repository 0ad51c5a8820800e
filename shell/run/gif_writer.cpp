#include "shell/run/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>

#include "shell/run/run_files.h"

namespace vemo {

std::vector<Pixel> framePalette(std::uint32_t count, Overlays overlays) {
    std::vector<Pixel> palette{WHITE, BLACK};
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

namespace {

// A GIF's indices are bytes: 256 of them, one kept for transparency.
constexpr std::size_t MAX_COLOURS = 255;

// Where giflib's bytes go: the output the constructor chose (the staged
// file, or memory), or a picture's trial encoding. The output is reached
// through these two alone, so that a program writing only into memory (the
// page) carries nothing of the files.
struct Sink {
    // Appends the bytes; false once a write failed.
    std::function<bool(std::string_view bytes)> write;
    // Completes the output, or with `keep` false discards it; refused with
    // the reason alone.
    std::function<Outcome<>(bool keep)> close;
    std::vector<GifByteType>* trial = nullptr;
    std::uint64_t written = 0;
};

int sinkWrite(GifFileType* gif, const GifByteType* bytes, int length) {
    Sink& sink = *static_cast<Sink*>(gif->UserData);
    if (sink.trial != nullptr) {
        sink.trial->insert(sink.trial->end(), bytes, bytes + length);
        return length;
    }
    if (!sink.write({reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)})) {
        return 0;
    }
    sink.written += static_cast<std::uint64_t>(length);
    return length;
}

// The index of each colour met, ordered by colour and found by halving: at
// most 256 of them, looked up only where a row changes colour.
using ColourIndex = std::vector<std::pair<Pixel, GifByteType>>;

const GifByteType* indexOf(const ColourIndex& index, Pixel colour) {
    const auto found = std::lower_bound(
        index.begin(), index.end(), colour,
        [](const std::pair<Pixel, GifByteType>& entry, Pixel c) { return entry.first < c; });
    return found != index.end() && found->first == colour ? &found->second : nullptr;
}

void addColour(ColourIndex& index, Pixel colour, GifByteType at) {
    const auto place = std::lower_bound(
        index.begin(), index.end(), colour,
        [](const std::pair<Pixel, GifByteType>& entry, Pixel c) { return entry.first < c; });
    if (place == index.end() || place->first != colour) {
        index.insert(place, {colour, at});
    }
}

int bitsFor(std::size_t entries) {
    int bits = 1;
    while ((std::size_t{1} << bits) < entries) {
        ++bits;
    }
    return bits;
}

struct Rectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

}  // namespace

struct GifWriter::State {
    std::filesystem::path path;
    ClientSize canvas;
    bool tryTransparent = false;
    StagedFile file;
    GifFileType* gif = nullptr;
    Sink sink;
    std::vector<Pixel> colours;     // by index; the transparent index holds no colour
    std::size_t globalEntries = 0;  // indices below this are in the global table
    GifByteType transparent = 0;
    ColourIndex index;
    std::vector<GifByteType> shown;  // what the pictures written so far show
    std::vector<GifByteType> next;   // the picture taken last
    std::vector<GifByteType> line;
    std::vector<GifByteType> opaque;
    std::vector<GifByteType> clear;
    bool first = true;
    std::string error;
};

// The palette as the writer's colours, the transparent index after them:
// false (and the reason in the state's error) for one a GIF cannot hold.
bool GifWriter::takePalette(ClientSize canvas, const std::vector<Pixel>& palette,
                            bool tryTransparent) {
    State& s = *state_;
    s.canvas = canvas;
    s.tryTransparent = tryTransparent;
    const std::size_t area = static_cast<std::size_t>(canvas.width) * canvas.height;
    s.shown.assign(area, 0);
    s.next.assign(area, 0);
    if (palette.empty() || palette.size() > MAX_COLOURS) {
        s.error = "a palette of " + std::to_string(palette.size()) + " colours";
        return false;
    }
    s.colours = palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        addColour(s.index, palette[i], static_cast<GifByteType>(i));
    }
    // The transparent index follows the palette, in the same table.
    s.transparent = static_cast<GifByteType>(palette.size());
    s.colours.push_back(0);
    s.globalEntries = s.colours.size();
    return true;
}

// giflib's file on the sink set up, its screen and its loop written.
void GifWriter::openGif() {
    State& s = *state_;
    const int bits = bitsFor(s.colours.size());
    std::vector<GifColorType> table(std::size_t{1} << bits);
    for (std::size_t i = 0; i + 1 < s.colours.size(); ++i) {
        table[i] = {static_cast<GifByteType>(s.colours[i] >> 16 & 0xff),
                    static_cast<GifByteType>(s.colours[i] >> 8 & 0xff),
                    static_cast<GifByteType>(s.colours[i] & 0xff)};
    }
    int error = 0;
    s.gif = EGifOpen(&s.sink, sinkWrite, &error);
    if (s.gif == nullptr) {
        s.error = GifErrorString(error);
        abandon();
        return;
    }
    EGifSetGifVersion(s.gif, true);
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
    const int status = EGifPutScreenDesc(s.gif, s.canvas.width, s.canvas.height, bits, 0, map);
    GifFreeMapObject(map);
    // Loop for ever (the NETSCAPE2.0 application extension).
    const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loop[] = {1, 0, 0};
    if (status == GIF_ERROR ||
        EGifPutExtensionLeader(s.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, sizeof netscape, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(s.gif) == GIF_ERROR) {
        s.error = GifErrorString(s.gif->Error);
    }
}

GifWriter::GifWriter(std::filesystem::path path, ClientSize canvas,
                     const std::vector<Pixel>& palette, bool tryTransparent)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = std::move(path);
    if (!takePalette(canvas, palette, tryTransparent)) {
        return;
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(s.path, ignored)) {
        s.error = "a folder has that name";
        return;
    }
    const Outcome<> opened = openStagedFile(s.file, s.path);
    if (!opened.value) {
        s.error = opened.why;
        return;
    }
    s.sink.write = [&file = s.file](std::string_view bytes) {
        writeStaged(file, bytes);
        return !file.failed;
    };
    s.sink.close = [&file = s.file](bool keep) { return finishFile(file, keep); };
    openGif();
}

GifWriter::GifWriter(std::string& bytes, ClientSize canvas, const std::vector<Pixel>& palette,
                     bool tryTransparent)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    bytes.clear();
    if (!takePalette(canvas, palette, tryTransparent)) {
        return;
    }
    s.sink.write = [&bytes](std::string_view more) {
        bytes.append(more);
        return true;
    };
    s.sink.close = [&bytes](bool keep) {
        if (!keep) {
            bytes.clear();
        }
        return done();
    };
    openGif();
}

GifWriter::~GifWriter() {
    abandon();
}

void GifWriter::abandon() {
    State& s = *state_;
    if (s.gif != nullptr) {
        int ignored = 0;
        EGifCloseFile(s.gif, &ignored);
        s.gif = nullptr;
    }
    if (s.sink.close) {
        (void)s.sink.close(false);
        s.sink.close = nullptr;
    }
}

const std::string& GifWriter::failure() const {
    return state_->error;
}

std::uint64_t GifWriter::bytesWritten() const {
    return state_->sink.written;
}

bool GifWriter::takePicture(const FrameView& view) {
    State& s = *state_;
    if (!s.error.empty()) {
        return false;
    }
    const int width = std::min(view.width, s.canvas.width);
    const int height = std::min(view.height, s.canvas.height);
    const GifByteType black = *indexOf(s.index, BLACK);
    std::fill(s.next.begin(), s.next.end(), black);
    for (int y = 0; y < height; ++y) {
        const Pixel* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
        GifByteType* out = s.next.data() + static_cast<std::size_t>(y) * s.canvas.width;
        // A frame is long runs of one colour: look up only where it changes.
        Pixel last = WHITE;
        GifByteType lastIndex = *indexOf(s.index, WHITE);
        for (int x = 0; x < width; ++x) {
            if (row[x] != last) {
                if (const GifByteType* found = indexOf(s.index, row[x])) {
                    lastIndex = *found;
                } else {
                    if (s.colours.size() > MAX_COLOURS) {
                        s.error = "the pictures need more than " + std::to_string(MAX_COLOURS) +
                                  " colours";
                        return false;
                    }
                    lastIndex = static_cast<GifByteType>(s.colours.size());
                    addColour(s.index, row[x], lastIndex);
                    s.colours.push_back(row[x]);
                }
                last = row[x];
            }
            out[x] = lastIndex;
        }
    }
    return true;
}

namespace {

// One picture's graphic control and image into giflib; `pixels(y)` gives
// the rectangle's row y (from its top), which giflib only reads.
template <class Rows>
bool putPicture(GifFileType* gif, const Rectangle& r, int centiseconds, int transparent,
                const ColorMapObject* map, Rows pixels) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = centiseconds;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
            GIF_ERROR ||
        EGifPutImageDesc(gif, r.left, r.top, r.right - r.left, r.bottom - r.top, false, map) ==
            GIF_ERROR) {
        return false;
    }
    bool ok = true;
    for (int y = r.top; y < r.bottom && ok; ++y) {
        ok = EGifPutLine(gif, pixels(y), r.right - r.left) != GIF_ERROR;
    }
    // giflib keeps its own copy of a picture's colour table and, when the
    // next picture has none, drops it without freeing it: the copy is
    // freed here, once the picture no longer needs it.
    if (gif->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    return ok;
}

}  // namespace

bool GifWriter::writePicture(int centiseconds) {
    State& s = *state_;
    if (!s.error.empty()) {
        return false;
    }
    const int width = s.canvas.width;
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    Rectangle r{0, 0, width, s.canvas.height};
    if (!s.first) {
        r = {width, s.canvas.height, 0, 0};
        for (int y = 0; y < s.canvas.height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (s.next[at(x, y)] != s.shown[at(x, y)]) {
                    r.left = std::min(r.left, x), r.right = std::max(r.right, x + 1);
                    r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y + 1);
                }
            }
        }
        if (r.right <= r.left) {  // nothing changed: one pixel carries the delay
            r = {0, 0, 1, 1};
        }
    }
    // The grown table goes with the pictures that use a colour beyond the
    // global one.
    bool grown = false;
    for (int y = r.top; y < r.bottom && !grown; ++y) {
        for (int x = r.left; x < r.right && !grown; ++x) {
            grown = s.next[at(x, y)] >= s.globalEntries;
        }
    }
    ColorMapObject* map = nullptr;
    if (grown) {
        std::vector<GifColorType> table(std::size_t{1} << bitsFor(s.colours.size()));
        for (std::size_t i = 0; i < s.colours.size(); ++i) {
            table[i] = {static_cast<GifByteType>(s.colours[i] >> 16 & 0xff),
                        static_cast<GifByteType>(s.colours[i] >> 8 & 0xff),
                        static_cast<GifByteType>(s.colours[i] & 0xff)};
        }
        map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
    }
    const auto row = [&](int y) {
        // giflib takes a non-const line but only reads it.
        return s.next.data() + at(r.left, y);
    };
    s.opaque.clear();
    s.sink.trial = &s.opaque;
    bool ok = putPicture(s.gif, r, centiseconds, NO_TRANSPARENT_COLOR, map, row);
    std::vector<GifByteType>* chosen = &s.opaque;
    if (ok && s.tryTransparent && !s.first) {
        s.clear.clear();
        s.sink.trial = &s.clear;
        ok = putPicture(s.gif, r, centiseconds, s.transparent, map, [&](int y) {
            s.line.resize(static_cast<std::size_t>(r.right - r.left));
            for (int x = r.left; x < r.right; ++x) {
                const GifByteType pixel = s.next[at(x, y)];
                s.line[static_cast<std::size_t>(x - r.left)] =
                    pixel == s.shown[at(x, y)] ? s.transparent : pixel;
            }
            return s.line.data();
        });
        if (s.clear.size() < s.opaque.size()) {
            chosen = &s.clear;
        }
    }
    s.sink.trial = nullptr;
    if (map != nullptr) {
        GifFreeMapObject(map);
    }
    if (!ok) {
        s.error = GifErrorString(s.gif->Error);
        return false;
    }
    if (sinkWrite(s.gif, chosen->data(), static_cast<int>(chosen->size())) !=
        static_cast<int>(chosen->size())) {
        s.error = "writing failed";
        return false;
    }
    s.shown = s.next;
    s.first = false;
    return true;
}

Outcome<> GifWriter::finish() {
    State& s = *state_;
    if (s.gif != nullptr) {
        int error = 0;
        const int status = EGifCloseFile(s.gif, &error);
        s.gif = nullptr;
        if (status == GIF_ERROR && s.error.empty()) {
            s.error = GifErrorString(error);
        }
    }
    if (s.sink.close) {
        const Outcome<> written = s.sink.close(s.error.empty());
        s.sink.close = nullptr;
        return s.error.empty() ? written : refusal(s.error);
    }
    return refusal(s.error.empty() ? std::string("finished twice") : s.error);
}

}  // namespace vemo
