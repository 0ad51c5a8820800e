#include "shell/win32/run_dialogs.h"

// commdlg.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <filesystem>

#include "shell/run/run_files.h"
#include "shell/texts.h"
#include "shell/win32/shell_state.h"
#include "shell/win32/wide_text.h"

namespace vemo {
namespace {

// The file dialogs' filter: records, then anything.
constexpr wchar_t RUN_FILES[] = L"" VEMO_RUN_FILE_KIND L" (*." VEMO_RUN_EXTENSION
                                L";*.txt)\0*." VEMO_RUN_EXTENSION L";*.txt\0All files (*.*)\0*.*\0";

// Room for a long path: the dialogs' own limit is far above MAX_PATH.
constexpr DWORD FILE_ROOM = 32768;

OPENFILENAMEW fileDialog(wchar_t* file, DWORD size, const wchar_t* title, DWORD flags) {
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = shell.controls.main;
    dialog.lpstrFilter = RUN_FILES;
    dialog.lpstrFile = file;
    dialog.nMaxFile = size;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = L"" VEMO_RUN_EXTENSION;
    // The working folder is never the dialog's to change.
    dialog.Flags = flags | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    return dialog;
}

}  // namespace

void notice(const std::string& line) {
    const UINT icon =
        noticeKind(shell.run, line) == NoticeKind::RUN_DIFFERS ? MB_ICONWARNING : MB_ICONERROR;
    MessageBoxW(shell.controls.main, wide(line).c_str(), L"" VEMO_TITLE, MB_OK | icon);
}

void saveWithDialog(const std::string& text) {
    std::wstring file(FILE_ROOM, L'\0');
    const std::wstring suggested = L"" VEMO_RUN_FILE_NAME;
    file.replace(0, suggested.size(), suggested);
    OPENFILENAMEW dialog =
        fileDialog(file.data(), FILE_ROOM, L"" VEMO_CONTROL_SAVE, OFN_OVERWRITEPROMPT);
    if (GetSaveFileNameW(&dialog)) {
        (void)saveRunFile(shell.run, text, std::filesystem::path(file.c_str()));
    }
}

void openWithDialog() {
    std::wstring file(FILE_ROOM, L'\0');
    OPENFILENAMEW dialog =
        fileDialog(file.data(), FILE_ROOM, L"" VEMO_CONTROL_OPEN, OFN_FILEMUSTEXIST);
    if (GetOpenFileNameW(&dialog)) {
        (void)openRunFile(shell.run, std::filesystem::path(file.c_str()));
    }
}

}  // namespace vemo
