#pragma once

// The text a writer left in a file it still holds open: what a test of a
// record's writer compares.

#include <cstdio>
#include <string>

namespace vemo::testing {

inline std::string fileText(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

}  // namespace vemo::testing
