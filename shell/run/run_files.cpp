/*
 * Moves run text between memory and disk. Saves go under a temporary name and reach the final one
 * by a rename: openStagedFile, any number of writeStaged calls, then one finishFile, with
 * replaceFile doing all three for content written in one go. Reads pass through readRunFile, which
 * bounds the size before the text is parsed or opened. The lower helpers refuse with a bare
 * reason, and the save and open functions on top add the path and tell the user. The --record file
 * alone is written straight under its own name.
 */
#include "shell/run/run_files.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "shell/run/cannot_open.h"

namespace vemo {
namespace {

// Reads errno, so it has to be called straight after the failed open, before another library call
// can change it.
std::string systemReason() {
    return std::strerror(errno);
}

}  // namespace

std::string pathText(const std::filesystem::path& path) {
    // u8string gives char8_t units, which are copied one by one into a plain string with the bytes
    // unchanged.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    // _wfopen wants both arguments wide. Widening char by char is enough for plain ASCII modes
    // such as "rb" and "wb".
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::filesystem::path temporaryPath(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // Appends to the file name itself, where /= would start a new path component: "a.txt" becomes
    // "a.txt.partial" in the same folder.
    temporary += ".partial";
    return temporary;
}

void discardFile(const std::filesystem::path& temporary) {
    // The error_code overload does not throw, and a file that is already gone is no error, so this
    // can be called on any failure path.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
}

Outcome<> commitFile(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // The cleanup has an error_code of its own, so `error` still holds the rename's reason for
        // the message below.
        discardFile(temporary);
        return refusal(error.message());
    }
    return done();
}

Outcome<> openStagedFile(StagedFile& staged, const std::filesystem::path& path) {
    staged.path = path;
    staged.temporary = temporaryPath(path);
    // Cleared here so that a StagedFile used before starts without its old failure.
    staged.failed = false;
    staged.file = openFile(staged.temporary, "wb");
    // After a refusal `file` is null and must not be passed to writeStaged or finishFile.
    if (staged.file == nullptr) {
        return refusal(systemReason());
    }
    return done();
}

void writeStaged(StagedFile& staged, std::string_view text) {
    // The first short write sets the flag and later pieces are skipped, so callers can go on
    // writing and learn of it from finishFile. An empty text writes 0 of 0 bytes and counts as
    // success.
    if (!staged.failed && std::fwrite(text.data(), 1, text.size(), staged.file) != text.size()) {
        staged.failed = true;
    }
}

Outcome<> finishFile(StagedFile& staged, bool keep) {
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here first.
    // The close also comes before the rename or removal, which Windows can refuse while the file
    // is open.
    const bool closed = std::fclose(staged.file) == 0;
    staged.file = nullptr;
    if (!keep || staged.failed || !closed) {
        discardFile(staged.temporary);
        return refusal("writing failed");
    }
    return commitFile(staged.temporary, staged.path);
}

Outcome<> replaceFile(const std::filesystem::path& path,
                      const std::function<bool(std::FILE* file)>& write) {
    StagedFile staged;
    const Outcome<> opened = openStagedFile(staged, path);
    if (!opened.value) {
        return opened;
    }
    // What `write` returns becomes `keep`: false discards the temporary file and leaves whatever
    // stood under `path` as it was.
    return finishFile(staged, write(staged.file));
}

Outcome<std::string> readRunFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return refusal<std::string>("no such file");
    }
    if (std::filesystem::is_directory(status)) {
        return refusal<std::string>("a folder, not a record");
    }
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // Something without a size, such as a pipe, sets `error` and passes on to the bounded read
    // below.
    if (!error && bytes > MAX_OPEN_BYTES) {
        return refusal<std::string>(tooLargeToOpen());
    }
    std::FILE* file = openFile(path, "rb");
    if (file == nullptr) {
        return refusal<std::string>(systemReason());
    }
    std::string text;
    char block[1 << 16];
    std::size_t got = 0;
    // Read to the end with the same bound: a file that grows after the
    // size was taken is not read without end.
    while ((got = std::fread(block, 1, sizeof block, file)) > 0 && text.size() <= MAX_OPEN_BYTES) {
        text.append(block, got);
    }
    // Taken before the close, after which the stream can no longer be asked.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return refusal<std::string>("reading failed");
    }
    // The loop stops once the text has passed the bound, by one block at most, so a longer file is
    // refused here and not cut short.
    if (text.size() > MAX_OPEN_BYTES) {
        return refusal<std::string>(tooLargeToOpen());
    }
    return {std::move(text), {}};
}

Outcome<> openRecordFile(RecordWriter& record, const std::filesystem::path& path) {
    // Converted before the open, so that nothing comes between a failed open and the reading of
    // errno.
    record.path = pathText(path);
    record.file = openFile(path, "wb");
    if (record.file == nullptr) {
        return refusal(recordUnwritable(record.path, systemReason()));
    }
    return done();
}

namespace {

// What Save run and Save table of balls share: `text` through its temporary file,
// or "Cannot save WHAT to PATH: why".
Outcome<> saveText(WindowRun& run, std::string_view what, const std::string& text,
                   const std::filesystem::path& path) {
    const std::string cannot = "Cannot save " + std::string(what) + " to " + pathText(path) + ": ";
    // shownRunText gives an empty text before the first frame. Refusing here leaves a file already
    // under the name untouched.
    if (text.empty()) {
        const std::string line = cannot + "no frame has been shown yet";
        tellUser(run, line);
        return refusal(line);
    }
    const Outcome<> written = replaceFile(path, [&](std::FILE* file) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    });
    if (!written.value) {
        const std::string line = cannot + written.why;
        tellUser(run, line);
        return refusal(line);
    }
    return done();
}

}  // namespace

Outcome<> saveRunFile(WindowRun& run, const std::string& text, const std::filesystem::path& path) {
    return saveText(run, "the run", text, path);
}

Outcome<> saveNumbersFile(WindowRun& run, const RunRecord& record,
                          const std::filesystem::path& path, const SaveProgress& progress) {
    // Completes the line, tells the user and refuses with the same words. A cancel does not go
    // through it.
    const auto refuse = [&](const std::string& why) {
        const std::string line = "Cannot save the numbers to " + pathText(path) + ": " + why;
        tellUser(run, line);
        return refusal(line);
    };
    if (record.elapsed.empty()) {
        return refuse("no frame has been shown yet");
    }
    StagedFile staged;
    if (const Outcome<> opened = openStagedFile(staged, path); !opened.value) {
        return refuse(opened.why);
    }
    NumbersWriting writing;
    std::string text;
    // What this puts into `text` goes out with the first slice.
    beginNumbersCsv(writing, record, text);
    bool complete = false;
    bool cancelled = false;
    while (!complete && !cancelled) {
        complete = continueNumbersCsv(writing, NUMBERS_SLICE_FRAMES, text);
        writeStaged(staged, text);
        // Emptied after each slice, so that memory holds one slice and not the whole table.
        text.clear();
        // Asked after the last slice too, so a cancel at that point still discards the file,
        // although every row is written.
        cancelled = progress && !progress(writing.rows, record.elapsed.size());
    }
    endNumbersCsv(writing);
    // The refusal this returns is dropped, because the caller is to see SAVE_CANCELLED and not
    // "writing failed".
    if (cancelled) {
        (void)finishFile(staged, false);
        return refusal(std::string(SAVE_CANCELLED));
    }
    if (const Outcome<> written = finishFile(staged); !written.value) {
        return refuse(written.why);
    }
    return done();
}

Outcome<> saveBallsFile(WindowRun& run, const std::string& csv, const std::filesystem::path& path) {
    return saveText(run, "the table of balls", csv, path);
}

RunFileRecord readRunRecordFile(const std::filesystem::path& path) {
    const Outcome<std::string> text = readRunFile(path);
    if (!text.value) {
        // True only when readRunFile refused. Text that was read but that readRecord refuses comes
        // back below with false.
        return {refusal<RunRecord>(text.why), true};
    }
    return {readRecord(*text.value), false};
}

Outcome<> openRunFile(WindowRun& run, const std::filesystem::path& path) {
    const Outcome<std::string> text = readRunFile(path);
    if (!text.value) {
        const std::string line = cannotOpen(pathText(path), text.why);
        tellUser(run, line);
        return refusal(line);
    }
    return openRunText(run, *text.value, pathText(path));
}

}  // namespace vemo
