#include "shell/run/clip_clock.h"

namespace vemo {

std::vector<ClipPicture> clipPictures(
    std::uint64_t first, std::uint64_t last, std::uint32_t clipMs,
    const std::function<std::uint32_t(std::uint64_t)>& elapsedOf) {
    const std::uint64_t start = elapsedOf(first);
    const std::uint64_t end = elapsedOf(last);
    const std::uint64_t span = end > start ? end - start : 0;
    // Enough ticks to reach the last frame's time: the last one at or past it.
    const std::uint64_t count = (span + clipMs - 1) / clipMs + 1;
    std::vector<ClipPicture> pictures;
    pictures.reserve(count);
    std::uint64_t frame = first;
    std::uint64_t nextElapsed = frame < last ? elapsedOf(frame + 1) : 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = start + i * clipMs;
        while (frame < last && nextElapsed <= at) {
            ++frame;
            nextElapsed = frame < last ? elapsedOf(frame + 1) : 0;
        }
        // Rounded half up on the running total: clip-ms 25 gives 3, 2, 3, 2.
        const auto shownUntil = [clipMs](std::uint64_t ticks) { return (ticks * clipMs + 5) / 10; };
        pictures.push_back({frame, static_cast<int>(shownUntil(i + 1) - shownUntil(i))});
    }
    pictures.back().frame = last;
    return pictures;
}

}  // namespace vemo
