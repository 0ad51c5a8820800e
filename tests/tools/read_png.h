#pragma once

// libpng's own reading of a PNG file, as pixels in the program's layout:
// the reader the picture tests check vemo-sim's PNG files against.

#include <png.h>

#include <filesystem>
#include <vector>

#include "shell/back_buffer.h"

namespace vemo {

struct ReadPng {
    bool read = false;  // false where libpng could not read the file
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

inline ReadPng readPng(const std::filesystem::path& path) {
    ReadPng result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return result;
    }
    image.format = PNG_FORMAT_BGRA;
    result.pixels.resize(PNG_IMAGE_SIZE(image) / sizeof(Pixel));
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
        return result;
    }
    result.read = true;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    return result;
}

}  // namespace vemo
