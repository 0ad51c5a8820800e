#pragma once

// A GIF's pictures as a browser composes them, decoded with giflib: each
// image drawn over the last, its transparent pixels leaving what was there;
// with their delays. For the tests of what the clip writer wrote.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "shell/back_buffer.h"

namespace vemo::testing {

struct Composed {
    std::vector<std::vector<Pixel>> pictures;
    std::vector<int> delays;
    int width = 0;
    int height = 0;
};

inline Composed compose(const std::filesystem::path& path) {
    Composed out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read " << path;
        if (gif != nullptr) {
            DGifCloseFile(gif, &error);
        }
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    std::vector<Pixel> canvas(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, k, &control);
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index != control.TransparentColor) {
                    const GifColorType c = map->Colors[index];
                    canvas[static_cast<std::size_t>(d.Top + y) * gif->SWidth + d.Left + x] =
                        rgb(c.Red, c.Green, c.Blue);
                }
            }
        }
        out.pictures.push_back(canvas);
        out.delays.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &error);
    return out;
}

}  // namespace vemo::testing
