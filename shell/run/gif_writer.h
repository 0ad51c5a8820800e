#pragma once

// The one place a GIF is written, through giflib: vemo-sim's --gif and
// every clip. Pictures go in as the frame code drew them and come out
// exactly: the palette holds every colour met, never an approximation.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/frame_driver.h"
#include "support/outcome.h"

namespace vemo {

// White, black and the colours of list positions 0 to count - 1, then the
// colours of the overlays turned on in `overlays`: every colour a frame
// draws but a held ball's ring, in the order of the table.
std::vector<Pixel> framePalette(std::uint32_t count, Overlays overlays = {});

// An animated GIF that loops for ever, written into a temporary file beside
// `path` and renamed into place by finish() (or into memory): a failure, a
// cancellation or a writer dropped unfinished leaves nothing under the name.
//
// Every picture after the first holds only the rectangle that changed since
// the one before, drawn over it ("do not dispose"). With `tryTransparent`,
// the rectangle is encoded twice, once with its unchanged pixels in their
// own colour and once transparent, and the smaller is kept: which one wins
// depends on how the changes lie, and trying both costs less than a wrong
// guess in bytes.
//
// `palette` is the global colour table. A colour outside it joins the
// table as it is met, and the pictures that use it carry the grown table as
// their own; more than 255 colours in all (one index stays transparent) is
// refused, never dithered.
class GifWriter {
public:
    GifWriter(std::filesystem::path path, ClientSize canvas, const std::vector<Pixel>& palette,
              bool tryTransparent);
    // The same GIF into `bytes` rather than a file, for a platform without
    // files (the page, which offers it as a download): finish() leaves it
    // whole there; a failure, a cancellation or abandon() leaves it empty.
    GifWriter(std::string& bytes, ClientSize canvas, const std::vector<Pixel>& palette,
              bool tryTransparent);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Takes `view` as the next picture, at the canvas's top-left corner; the
    // canvas outside it is black (outside the window, not its white).
    // Returns false after a failure.
    bool takePicture(const FrameView& view);
    // Writes the picture taken last, shown for `centiseconds`; writing it
    // again shows it on for longer, a single pixel each time.
    bool writePicture(int centiseconds);
    // Completes the file; refused with the reason it failed.
    Outcome<> finish();
    // Removes the temporary file without completing it.
    void abandon();

    // Why the writer failed; empty while it has not.
    const std::string& failure() const;
    // The bytes written so far, for a caller that reports them.
    std::uint64_t bytesWritten() const;

private:
    struct State;
    bool takePalette(ClientSize canvas, const std::vector<Pixel>& palette, bool tryTransparent);
    void openGif();
    std::unique_ptr<State> state_;
};

}  // namespace vemo
