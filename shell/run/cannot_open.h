#pragma once

#include <string>
#include <string_view>

namespace vemo {

// The line every window shows for a run it cannot open, whether the file
// came from Open run, a drop or the page's chosen file: "Cannot open NAME:
// why", with the reason alone in `why` ("line 3: ...", "no such file").
std::string cannotOpen(std::string_view name, std::string_view why);

// Why a file larger than any record is refused before it is read: "larger
// than 64 MB, not a record". The desktop reads up to the bound, the page
// asks the file's size first; both say the same.
std::string tooLargeToOpen();

}  // namespace vemo
