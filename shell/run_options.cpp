/*
 * Turns an option's text into a number and stores it. rangeOf alone decides which names are
 * options: isRunOption only asks it, and setRunOption passes its range on to wholeNumber before
 * writing anything.
 */
#include "shell/run_options.h"

#include <charconv>
#include <limits>

namespace vemo {
namespace {

constexpr std::uint32_t MAX_U32 = std::numeric_limits<std::uint32_t>::max();

struct Range {
    std::uint32_t low;
    std::uint32_t high;
};

std::optional<Range> rangeOf(std::string_view name) {
    if (name == RUN_OPTION_SEED) {
        return Range{0, MAX_U32};
    }
    if (name == RUN_OPTION_FRAME_MS) {
        return Range{MIN_FRAME_MS, MAX_FRAME_MS};
    }
    if (name == RUN_OPTION_FRAMES) {
        return Range{1, MAX_U32};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> wholeNumber(std::string_view text, std::uint32_t low,
                                         std::uint32_t high) {
    // from_chars alone would take a leading minus sign; only digits are a count.
    if (text.empty() || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // "4294967296" passes the digit test but overflows: from_chars then reports an error and
    // leaves number at 0, which a range starting at 0 would accept if error were not checked.
    if (error != std::errc{} || stop != end || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

bool isRunOption(std::string_view name) {
    return rangeOf(name).has_value();
}

bool setRunOption(RunOptions& options, std::string_view name, std::string_view value) {
    const auto range = rangeOf(name);
    // An unknown name has no range and so fails the same way as bad text.
    const auto number = range ? wholeNumber(value, range->low, range->high) : std::nullopt;
    if (!number) {
        return false;
    }
    if (name == RUN_OPTION_SEED) {
        options.seed = *number;
    } else if (name == RUN_OPTION_FRAME_MS) {
        options.frameMs = *number;
    } else {
        // Only "frames" is left here; a name added to rangeOf needs its own branch, or it would
        // set frames.
        options.frames = *number;
    }
    return true;
}

// The bounds are written out by hand, so they must change together with rangeOf's.
std::string_view runOptionTakes(std::string_view name) {
    if (name == RUN_OPTION_SEED) {
        return "a whole number from 0 to 4294967295";
    }
    if (name == RUN_OPTION_FRAME_MS) {
        return "a whole number from 1 to 1000";
    }
    if (name == RUN_OPTION_FRAMES) {
        return "a whole number from 1 to 4294967295";
    }
    return "nothing: it is not an option";
}

}  // namespace vemo
