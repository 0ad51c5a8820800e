/*
 * Each conversion calls Windows twice, first to measure the text, then to fill a string that size.
 */
#include "shell/win32/wide_text.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace vemo {

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A failed measurement, 0, leaves one zero byte, which trims to empty text.
    std::string out(size > 0 ? static_cast<std::size_t>(size) : 1u, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::wstring wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(size > 0 ? static_cast<std::size_t>(size) : 1u, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
    // The measured size counts the terminating zero: "ab" measures 3 and is trimmed to 2.
    out.resize(std::wcslen(out.c_str()));
    return out;
}

}  // namespace vemo
