#pragma once

// Gives a file's owner every permission back when the test is done, so that
// a test which took them away can still remove its scratch folder.

#include <filesystem>
#include <system_error>
#include <utility>

namespace vemo::testing {

// Taking every permission away leaves a file readable to root, and on
// Windows merely read-only, which also keeps it from being removed.
struct OwnerAccessRestored {
    std::filesystem::path path;
    explicit OwnerAccessRestored(std::filesystem::path file) : path(std::move(file)) {}
    OwnerAccessRestored(const OwnerAccessRestored&) = delete;
    OwnerAccessRestored& operator=(const OwnerAccessRestored&) = delete;
    ~OwnerAccessRestored() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
};

}  // namespace vemo::testing
