#pragma once

#include <string>

namespace vemo {

// Windows' own text is UTF-16, ours UTF-8: the command line, paths and the
// lines shown in message boxes cross here.
std::string utf8(const wchar_t* text);
std::wstring wide(const std::string& text);

}  // namespace vemo
