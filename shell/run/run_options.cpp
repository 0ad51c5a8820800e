/*
 * Looks up rows of the option table, writes an option's text into RunOptions, and words a row for
 * help and refusals. A caller finds the row with findRunOption and hands it to setRunOption, which
 * stores through the row's member pointers. Throughout, a null `flag` is what marks a number row.
 */
#include "shell/run/run_options.h"

#include <charconv>

namespace vemo {

const RunOptionRow* findRunOption(std::string_view name, Takers program) {
    for (const RunOptionRow& row : RUN_OPTIONS) {
        // Both tests must hold: "controls" asked for with SIM has the name but shares no bit with
        // DESKTOP | PAGE, so it gives null like an unknown name.
        if (row.name == name && (row.takers & program) != 0) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<std::uint32_t> wholeNumber(std::string_view text, std::uint32_t low,
                                         std::uint32_t high) {
    // from_chars alone would take a leading minus sign; only digits are a count.
    if (text.empty() || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Overflow is refused rather than wrapped: 4294967296 is all digits, but from_chars reports it
    // as out of range. Leading zeros pass, so "007" is 7.
    if (error != std::errc{} || stop != end || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

bool setRunOption(RunOptions& options, const RunOptionRow& row, std::string_view value) {
    if (row.flag != nullptr) {
        if (!value.empty()) {
            return false;
        }
        options.*row.flag = true;
        if (row.implies != nullptr) {
            options.*row.implies = true;
        }
        return true;
    }
    const auto number = wholeNumber(value, row.low, row.high);
    if (!number) {
        return false;
    }
    options.*row.number = *number;
    return true;
}

std::string runOptionTakes(const RunOptionRow& row) {
    if (row.flag != nullptr) {
        return "no value";
    }
    return "a whole number from " + std::to_string(row.low) + " to " + std::to_string(row.high);
}

std::string runOptionHelp(const RunOptionRow& row) {
    std::string line(row.help);
    if (row.flag == nullptr) {
        line.append(" (").append(row.value).append(": ").append(std::to_string(row.low));
        line.append(" to ").append(std::to_string(row.high)).append(")");
    }
    return line.append(".");
}

}  // namespace vemo
