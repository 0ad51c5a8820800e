#pragma once

// A folder of a test's own under the system's temporary folder, removed with
// everything in it when the test is done with it.
//
// ctest runs each test of a suite as a process of its own, several at once,
// so a name made from the time (gtest's random seed is the time in
// milliseconds) or from the suite is shared by processes that start together,
// and one removes what the other is still writing. The name here is random and
// the folder is taken only if creating it made it.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace vemo::testing {

class ScratchDir {
public:
    explicit ScratchDir(std::string_view prefix) {
        std::random_device entropy;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            auto candidate = base / (std::string(prefix) + "-" + std::to_string(entropy()));
            if (std::filesystem::create_directory(candidate)) {
                path_ = std::move(candidate);
                return;
            }
        }
        throw std::runtime_error("no fresh folder under " + base.string());
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace vemo::testing
