#include "shell/run/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <string_view>
#include <system_error>
#include <unordered_map>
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

// Where giflib's bytes go: the staged file, or a picture's trial encoding.
struct Sink {
    StagedFile* file = nullptr;
    std::vector<GifByteType>* trial = nullptr;
    std::uint64_t written = 0;
};

int sinkWrite(GifFileType* gif, const GifByteType* bytes, int length) {
    Sink& sink = *static_cast<Sink*>(gif->UserData);
    if (sink.trial != nullptr) {
        sink.trial->insert(sink.trial->end(), bytes, bytes + length);
        return length;
    }
    writeStaged(*sink.file,
                {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)});
    if (sink.file->failed) {
        return 0;
    }
    sink.written += static_cast<std::uint64_t>(length);
    return length;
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
    std::unordered_map<Pixel, GifByteType> index;
    std::vector<GifByteType> shown;  // what the pictures written so far show
    std::vector<GifByteType> next;   // the picture taken last
    std::vector<GifByteType> line;
    std::vector<GifByteType> opaque;
    std::vector<GifByteType> clear;
    bool first = true;
    std::string error;
};

GifWriter::GifWriter(std::filesystem::path path, ClientSize canvas,
                     const std::vector<Pixel>& palette, bool tryTransparent)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = std::move(path);
    s.canvas = canvas;
    s.tryTransparent = tryTransparent;
    const std::size_t area = static_cast<std::size_t>(canvas.width) * canvas.height;
    s.shown.assign(area, 0);
    s.next.assign(area, 0);
    if (palette.empty() || palette.size() > MAX_COLOURS) {
        s.error = "a palette of " + std::to_string(palette.size()) + " colours";
        return;
    }
    s.colours = palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        s.index.emplace(palette[i], static_cast<GifByteType>(i));
    }
    // The transparent index follows the palette, in the same table.
    s.transparent = static_cast<GifByteType>(palette.size());
    s.colours.push_back(0);
    const int bits = bitsFor(s.colours.size());
    s.globalEntries = s.colours.size();
    std::vector<GifColorType> table(std::size_t{1} << bits);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        table[i] = {static_cast<GifByteType>(palette[i] >> 16 & 0xff),
                    static_cast<GifByteType>(palette[i] >> 8 & 0xff),
                    static_cast<GifByteType>(palette[i] & 0xff)};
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
    s.sink.file = &s.file;
    int error = 0;
    s.gif = EGifOpen(&s.sink, sinkWrite, &error);
    if (s.gif == nullptr) {
        s.error = GifErrorString(error);
        abandon();
        return;
    }
    EGifSetGifVersion(s.gif, true);
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
    const int status = EGifPutScreenDesc(s.gif, canvas.width, canvas.height, bits, 0, map);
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
    if (s.file.file != nullptr) {
        (void)finishFile(s.file, false);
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
    const GifByteType black = s.index.at(BLACK);
    std::fill(s.next.begin(), s.next.end(), black);
    for (int y = 0; y < height; ++y) {
        const Pixel* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
        GifByteType* out = s.next.data() + static_cast<std::size_t>(y) * s.canvas.width;
        // A frame is long runs of one colour: look up only where it changes.
        Pixel last = WHITE;
        GifByteType lastIndex = s.index.at(WHITE);
        for (int x = 0; x < width; ++x) {
            if (row[x] != last) {
                auto found = s.index.find(row[x]);
                if (found == s.index.end()) {
                    if (s.colours.size() > MAX_COLOURS) {
                        s.error = "the pictures need more than " + std::to_string(MAX_COLOURS) +
                                  " colours";
                        return false;
                    }
                    found =
                        s.index.emplace(row[x], static_cast<GifByteType>(s.colours.size())).first;
                    s.colours.push_back(row[x]);
                }
                last = row[x];
                lastIndex = found->second;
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
    if (s.file.file != nullptr) {
        const Outcome<> written = finishFile(s.file, s.error.empty());
        return s.error.empty() ? written : refusal(s.error);
    }
    return refusal(s.error.empty() ? std::string("finished twice") : s.error);
}

}  // namespace vemo
