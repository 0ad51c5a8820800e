#include "shell/win32/run_dialogs.h"

// commdlg.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <cwchar>
#include <filesystem>
#include <optional>

#include "shell/run/clip_file.h"
#include "shell/run/run_files.h"
#include "shell/texts.h"
#include "shell/win32/clip_saving.h"
#include "shell/win32/shell_state.h"
#include "shell/win32/wide_text.h"

namespace vemo {
namespace {

// The file dialogs' filters: records, GIFs or CSV files, then anything.
constexpr wchar_t RUN_FILES[] = L"" VEMO_RUN_FILE_KIND L" (*." VEMO_RUN_EXTENSION
                                L";*.txt)\0*." VEMO_RUN_EXTENSION L";*.txt\0All files (*.*)\0*.*\0";
constexpr wchar_t CLIP_FILES[] = L"" VEMO_CLIP_FILES L"\0*.gif\0All files (*.*)\0*.*\0";
constexpr wchar_t NUMBERS_FILES[] = L"" VEMO_NUMBERS_FILES L"\0*.csv\0All files (*.*)\0*.*\0";

// Room for a long path: the dialogs' own limit is far above MAX_PATH.
constexpr DWORD FILE_ROOM = 32768;

struct FileKind {
    const wchar_t* filter;
    const wchar_t* extension;  // given to a name typed without one
};
constexpr FileKind RUNS = {RUN_FILES, L"" VEMO_RUN_EXTENSION};
constexpr FileKind CLIPS = {CLIP_FILES, L"gif"};
constexpr FileKind NUMBERS = {NUMBERS_FILES, L"csv"};

OPENFILENAMEW fileDialog(wchar_t* file, DWORD size, const wchar_t* title, const FileKind& kind,
                         DWORD flags) {
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = shell.controls.main;
    dialog.lpstrFilter = kind.filter;
    dialog.lpstrFile = file;
    dialog.nMaxFile = size;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = kind.extension;
    // The working folder is never the dialog's to change.
    dialog.Flags = flags | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    return dialog;
}

// Save run's, Save clip's and Save numbers' dialog: where, with `suggested`
// offered; none when the user cancels.
std::optional<std::filesystem::path> askSavePath(const wchar_t* title, const wchar_t* suggested,
                                                 const FileKind& kind) {
    std::wstring file(FILE_ROOM, L'\0');
    file.replace(0, std::wcslen(suggested), suggested);
    OPENFILENAMEW dialog = fileDialog(file.data(), FILE_ROOM, title, kind, OFN_OVERWRITEPROMPT);
    if (!GetSaveFileNameW(&dialog)) {
        return std::nullopt;
    }
    return std::filesystem::path(file.c_str());
}

}  // namespace

void notice(const std::string& line) {
    const UINT icon =
        noticeKind(shell.run, line) == NoticeKind::RUN_DIFFERS ? MB_ICONWARNING : MB_ICONERROR;
    MessageBoxW(shell.controls.main, wide(line).c_str(), L"" VEMO_TITLE, MB_OK | icon);
}

void saveWithDialog(const std::string& text) {
    const std::optional<std::filesystem::path> path =
        askSavePath(L"" VEMO_CONTROL_SAVE, L"" VEMO_RUN_FILE_NAME, RUNS);
    if (path) {
        (void)saveRunFile(shell.run, text, *path);  // a refusal comes back as a notice
    }
}

// A save long enough to show its progress (clip_saving.h): `save` writes to
// the path the user chose, calling clipSavingGoesOn as it goes; a refusal
// comes back as a notice.
template <class Save>
void saveWithProgress(const wchar_t* title, const wchar_t* name, const FileKind& kind,
                      const char* label, const Save& save) {
    const std::optional<std::filesystem::path> path = askSavePath(title, name, kind);
    if (!path) {
        return;
    }
    beginClipSaving(label);
    (void)save(*path);
    endClipSaving();
}

void saveClipWithDialog(const ClipStretch& clip) {
    saveWithProgress(L"" VEMO_CONTROL_SAVE_CLIP, L"" VEMO_CLIP_FILE_NAME, CLIPS,
                     VEMO_CONTROL_SAVING_CLIP, [&](const std::filesystem::path& path) {
                         return saveClipFile(shell.run, clip, path, clipSavingGoesOn);
                     });
}

void saveNumbersWithDialog(const RunRecord& record) {
    saveWithProgress(L"" VEMO_CONTROL_SAVE_NUMBERS, L"" VEMO_NUMBERS_FILE_NAME, NUMBERS,
                     VEMO_CONTROL_SAVING_NUMBERS, [&](const std::filesystem::path& path) {
                         return saveNumbersFile(shell.run, record, path, clipSavingGoesOn);
                     });
}

void saveBallsWithDialog(const std::string& csv) {
    const std::optional<std::filesystem::path> path =
        askSavePath(L"" VEMO_CONTROL_SAVE_BALLS, L"" VEMO_BALLS_FILE_NAME, NUMBERS);
    if (path) {
        (void)saveBallsFile(shell.run, csv, *path);  // a refusal comes back as a notice
    }
}

void openWithDialog() {
    std::wstring file(FILE_ROOM, L'\0');
    OPENFILENAMEW dialog =
        fileDialog(file.data(), FILE_ROOM, L"" VEMO_CONTROL_OPEN, RUNS, OFN_FILEMUSTEXIST);
    if (GetOpenFileNameW(&dialog)) {
        (void)openRunFile(shell.run, std::filesystem::path(file.c_str()));
    }
}

}  // namespace vemo
