#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace vemo::testing {

// A file of the source tree as text, for the tests that check what people
// write by hand (the manual pages, the README) against the tables.
inline std::string fileText(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace vemo::testing
