// Checks a screenshot of the running program the way a user would look at
// it: inside the window, below its menu bar, a white client area with the
// two black guide lines from its centre to its right and top edges, and
// discs whose every coloured pixel is one of the list-position colours, the
// colours running from the lowest ball to the highest.
//
// usage: check_screenshot SHOT.png X Y WIDTH HEIGHT
//   X Y WIDTH HEIGHT: the window's inside (menu bar and client area) on the screen
//
// And three helpers for the pictures of a window on a denser screen or under
// a compositor, each against a picture of vemo-sim's:
//   check_screenshot --scale PICTURE.png DPI OUT.png
//     writes PICTURE enlarged for a screen of DPI the way vemo.exe enlarges
//     its frames (scaledLength, scalePicture), for an exact comparison, and
//     prints its size
//   check_screenshot --colours PICTURE.png SHOT.png X Y WIDTH HEIGHT
//     passes when every pixel of that part of SHOT has one of PICTURE's
//     colours: enlarged, but nothing blended
//   check_screenshot --find PICTURE.png SHOT.png
//     prints X Y where SHOT holds PICTURE pixel for pixel, or fails

#include <QImage>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "shell/frame_driver.h"
#include "shell/scaled_picture.h"
#include "world/constants.h"

namespace {

using vemo::Pixel;

Pixel at(const QImage& image, int x, int y) {
    return static_cast<Pixel>(image.pixel(x, y)) | 0xff000000u;
}

// The guide lines, from the client area's own size: the centre's row is black
// from the centre to the right edge, the centre's column from the centre up to
// the row below the top edge (a line's end point is not drawn).
bool guideLinesAt(const QImage& window, int top) {
    const int width = window.width();
    const int height = window.height() - top;
    const int cx = width / 2;
    const int cy = height / 2;
    for (int x = cx; x < width; ++x) {
        if (at(window, x, top + cy) != vemo::BLACK) {
            return false;
        }
    }
    for (int y = 1; y <= cy; ++y) {
        if (at(window, cx, top + y) != vemo::BLACK) {
            return false;
        }
    }
    return true;
}

int fail(const char* what) {
    std::fprintf(stderr, "check_screenshot: %s\n", what);
    return 1;
}

QImage readPicture(const char* path) {
    return QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_RGB32);
}

// The picture as the frame driver hands it to a shell: rows of 0xffRRGGBB.
vemo::FrameView viewOf(const QImage& picture) {
    return {reinterpret_cast<const Pixel*>(picture.constBits()), picture.width(), picture.height(),
            static_cast<int>(picture.bytesPerLine() / sizeof(Pixel))};
}

int writeScaled(const char* picturePath, int dpi, const char* outPath) {
    const QImage picture = readPicture(picturePath);
    if (picture.isNull()) {
        return fail("cannot read the picture");
    }
    const int width = vemo::scaledLength(picture.width(), dpi);
    const int height = vemo::scaledLength(picture.height(), dpi);
    vemo::ScaledPicture scaled;
    const vemo::FrameView view = vemo::scalePicture(viewOf(picture), width, height, scaled);
    if (view.pixels == nullptr) {
        return fail("nothing to scale to");
    }
    QImage out(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.scanLine(y), view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride,
                    static_cast<std::size_t>(width) * sizeof(Pixel));
    }
    if (!out.save(QString::fromLocal8Bit(outPath))) {
        return fail("cannot write the picture");
    }
    std::printf("%d %d\n", width, height);
    return 0;
}

int checkColours(const char* picturePath, const char* shotPath, const QRect& area) {
    const QImage picture = readPicture(picturePath);
    const QImage shot = readPicture(shotPath);
    if (picture.isNull() || shot.isNull()) {
        return fail("cannot read the picture or the screenshot");
    }
    if (area.isEmpty() || !shot.rect().contains(area)) {
        return fail("the area lies outside the screenshot");
    }
    std::set<Pixel> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(at(picture, x, y));
        }
    }
    std::uint64_t foreign = 0;
    std::set<Pixel> shown;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const Pixel pixel = at(shot, x, y);
            if (colours.count(pixel) == 0) {
                if (foreign++ == 0) {
                    std::fprintf(stderr,
                                 "check_screenshot: colour %08x at (%d, %d) is not the picture's\n",
                                 pixel, x, y);
                }
            } else {
                shown.insert(pixel);
            }
        }
    }
    std::printf(
        "check_screenshot: %dx%d pixels, %zu of the picture's %zu colours, %llu in others\n",
        area.width(), area.height(), shown.size(), colours.size(),
        static_cast<unsigned long long>(foreign));
    if (foreign != 0) {
        return fail("pixels in colours the picture does not have: blended");
    }
    // Every colour shows: enlarging repeats pixels and drops none.
    return shown.size() == colours.size() ? 0 : fail("some of the picture's colours are missing");
}

int findPicture(const char* picturePath, const char* shotPath) {
    const QImage picture = readPicture(picturePath);
    const QImage shot = readPicture(shotPath);
    if (picture.isNull() || shot.isNull()) {
        return fail("cannot read the picture or the screenshot");
    }
    const auto rowBytes = static_cast<std::size_t>(picture.width()) * sizeof(Pixel);
    for (int top = 0; top + picture.height() <= shot.height(); ++top) {
        for (int left = 0; left + picture.width() <= shot.width(); ++left) {
            bool same = true;
            for (int y = 0; y < picture.height() && same; ++y) {
                same = std::memcmp(shot.constScanLine(top + y) + left * sizeof(Pixel),
                                   picture.constScanLine(y), rowBytes) == 0;
            }
            if (same) {
                std::printf("%d %d\n", left, top);
                return 0;
            }
        }
    }
    return fail("the screenshot does not hold the picture");
}

QRect rectFrom(char** fields) {
    return {std::atoi(fields[0]), std::atoi(fields[1]), std::atoi(fields[2]), std::atoi(fields[3])};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--scale" && argc == 5) {
        return writeScaled(argv[2], std::atoi(argv[3]), argv[4]);
    }
    if (mode == "--colours" && argc == 8) {
        return checkColours(argv[2], argv[3], rectFrom(argv + 4));
    }
    if (mode == "--find" && argc == 4) {
        return findPicture(argv[2], argv[3]);
    }
    if (argc != 6 || mode.rfind("--", 0) == 0) {
        std::fprintf(stderr,
                     "usage: %s SHOT.png X Y WIDTH HEIGHT\n"
                     "       %s --scale PICTURE.png DPI OUT.png\n"
                     "       %s --colours PICTURE.png SHOT.png X Y WIDTH HEIGHT\n"
                     "       %s --find PICTURE.png SHOT.png\n",
                     argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    const QImage shot(QString::fromLocal8Bit(argv[1]));
    if (shot.isNull()) {
        return fail("cannot read the screenshot");
    }
    const QRect inside(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                       std::atoi(argv[5]));
    if (inside.isEmpty() || !shot.rect().contains(inside)) {
        return fail("the window lies outside the screenshot");
    }
    const QImage window = shot.copy(inside).convertToFormat(QImage::Format_RGB32);

    std::map<Pixel, std::uint32_t> positionOf;
    vemo::RandomSource random;
    for (std::uint32_t i = 0; i < vemo::BALL_COUNT; ++i) {
        positionOf.emplace(vemo::positionColour(random, i), i);
    }
    auto drawn = [&](Pixel pixel) {
        return pixel == vemo::WHITE || pixel == vemo::BLACK || positionOf.count(pixel) != 0;
    };
    // The menu bar's height is the style's and the font's business: the client
    // area begins with the first row that holds nothing but what a frame draws
    // (the menu bar is grey). The guide lines must start from there: a frame
    // drawn for any other size puts them elsewhere.
    int top = 0;
    for (; top < window.height() / 2; ++top) {
        bool plain = true;
        for (int x = 0; x < window.width() && plain; ++x) {
            plain = drawn(at(window, x, top));
        }
        if (plain) {
            break;
        }
    }
    if (top == window.height() / 2) {
        return fail("no client area below a menu bar");
    }
    if (!guideLinesAt(window, top)) {
        return fail("no guide lines from the centre of the client area");
    }

    std::array<std::uint64_t, vemo::BALL_COUNT> pixels{};
    std::array<double, vemo::BALL_COUNT> rowSum{};
    std::uint64_t stray = 0;
    for (int y = top; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const Pixel pixel = at(window, x, y);
            if (pixel == vemo::WHITE || pixel == vemo::BLACK) {
                continue;
            }
            const auto found = positionOf.find(pixel);
            if (found == positionOf.end()) {
                if (stray++ == 0) {
                    std::fprintf(stderr, "check_screenshot: stray colour %08x at (%d, %d)\n", pixel,
                                 x, y);
                }
                continue;
            }
            ++pixels[found->second];
            rowSum[found->second] += y;
        }
    }
    int seen = 0;
    for (const std::uint64_t count : pixels) {
        seen += count != 0 ? 1 : 0;
    }
    std::printf(
        "check_screenshot: client area %dx%d below a %d-pixel menu bar, %d of %u "
        "position colours, %llu stray pixels\n",
        window.width(), window.height() - top, top, seen, vemo::BALL_COUNT,
        static_cast<unsigned long long>(stray));
    if (stray != 0) {
        return fail("pixels in colours no list position has");
    }
    // The last position is drawn over every other ball: only the guide lines
    // can cross it. Others may hide under later ones, but not most of them.
    if (pixels[vemo::BALL_COUNT - 1] == 0) {
        return fail("the last position's colour is missing");
    }
    if (seen < static_cast<int>(vemo::BALL_COUNT) / 2) {
        return fail("too few position colours");
    }
    // Position 0 is the lowest ball: the first ten positions' pixels lie lower
    // on the screen, on average, than the last ten's.
    auto meanRow = [&](std::uint32_t from, std::uint32_t to) {
        double sum = 0;
        std::uint64_t count = 0;
        for (std::uint32_t i = from; i < to; ++i) {
            sum += rowSum[i];
            count += pixels[i];
        }
        return count != 0 ? sum / static_cast<double>(count) : 0.0;
    };
    const double lowest = meanRow(0, 10);
    const double highest = meanRow(vemo::BALL_COUNT - 10, vemo::BALL_COUNT);
    if (!(lowest > highest)) {
        return fail("the colours do not run from the lowest ball to the highest");
    }
    return 0;
}
