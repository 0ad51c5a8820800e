/*
 * Builds the wording for a file that cannot be opened.
 */
#include "shell/run/cannot_open.h"

#include "shell/run/run_record.h"

namespace vemo {

std::string cannotOpen(std::string_view name, std::string_view why) {
    std::string line = "Cannot open ";
    line.append(name).append(": ").append(why);
    return line;
}

std::string tooLargeToOpen() {
    // Shifting by 20 divides by 1048576, dropping any remainder.
    return "larger than " + std::to_string(MAX_OPEN_BYTES >> 20) + " MB, not a record";
}

}  // namespace vemo
