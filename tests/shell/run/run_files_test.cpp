// The desktop programs' run files: Open run's and vemo-sim's reading, with
// its bounds and refusals, and Save run's writing by a temporary name, which
// never leaves half a file under the chosen one.

#include "shell/run/run_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/lib/owner_access.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/scripted_run.h"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace vemo {
namespace {

using testing::paintEvery;
using testing::ScriptedRun;

// Open run with a bad file: one line naming the file and the problem, and
// the run on screen exactly as it was, still running.
struct BadFile {
    const char* name;
    const char* problem;
    void (*make)(const std::filesystem::path& path);
};

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class OpenBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(OpenBadFile, NamesTheFileAndLeavesTheRunAsItWas) {
    const testing::ScratchDir dir("vemo-bad");
    const auto path = dir / (std::string(GetParam().name) + ".txt");
    const testing::OwnerAccessRestored restore(path);
    GetParam().make(path);
    if (std::string(GetParam().name) == "Unreadable" && std::ifstream(path).good()) {
        GTEST_SKIP() << "files stay readable to this user";
    }

    ScriptedRun run(16, {}, {0, 3});
    paintEvery(run, 16, 50, {300, 200});
    showFrame(run, 20);
    const std::string before = statusLine(run);
    const std::uint64_t frames = frameCount(run.history);

    const std::string error = openRunFile(run, path).why;
    EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(statusLine(run), before);
    EXPECT_EQ(frameCount(run.history), frames);
    EXPECT_FALSE(run.paused);
    EXPECT_TRUE(wantsFrames(run));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenBadFile,
    ::testing::Values(
        BadFile{"Missing", "no such file", [](const std::filesystem::path&) {}},
        BadFile{"Folder", "folder", [](const auto& p) { std::filesystem::create_directory(p); }},
        BadFile{"Empty", "line 1: empty", [](const auto& p) { writeText(p, ""); }},
        BadFile{"CutFirstLine", "line 1: cut short",
                [](const auto& p) { writeText(p, "vemo-record 1 se"); }},
        BadFile{"NoFrame", "before its first frame",
                [](const auto& p) { writeText(p, "vemo-record 1 seed 5 size 10 10\n"); }},
        BadFile{"Binary", "not text",
                [](const auto& p) { writeText(p, std::string("\x89PNG\r\n\x1a\n", 8)); }},
        BadFile{"OtherVersion", "another version",
                [](const auto& p) { writeText(p, "vemo-record 3 seed 5 size 10 10\n0\n"); }},
        BadFile{"Oversized", "larger than",
                [](const auto& p) {
                    writeText(p, "vemo-record 1 seed 5 size 10 10\n0\n");
                    std::filesystem::resize_file(p, MAX_OPEN_BYTES + 1);
                }},
        BadFile{"Unreadable", "ermission",
                [](const auto& p) {
                    writeText(p, "vemo-record 1 seed 5 size 10 10\n0\n");
                    std::filesystem::permissions(p, std::filesystem::perms::none);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Save run to a place it cannot write: one line, nothing under the name,
// and the run goes on.
TEST(SaveRun, AnUnwritablePlaceLeavesNothingUnderTheName) {
    ScriptedRun run({}, {}, {0, 3});
    paintEvery(run, 16, 5, {300, 200});
    const testing::ScratchDir dir("vemo-save");
    const auto folder = dir / "folder";
    std::filesystem::create_directory(folder);
    const auto missing = dir / "no-such-folder" / "run.txt";
    for (const auto& path : {missing, folder}) {
        SCOPED_TRACE(path.string());
        const std::string error = saveRunFile(run, shownRunText(run), path).why;
        EXPECT_NE(error.find("Cannot save the run to"), std::string::npos);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        auto part = path;
        part += ".partial";
        EXPECT_FALSE(std::filesystem::exists(part));
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(wantsFrames(run));
}

// Save run writes the text taken when it was asked for; a notice goes to
// the platform with the refusal.
TEST(SaveRun, WritesTheTextAndTellsThePlatformOfARefusal) {
    ScriptedRun run({}, {}, {0, 3});
    std::string told;
    run.platform.notice = [&](const std::string& line) { told = line; };
    paintEvery(run, 16, 5, {300, 200});
    const std::string text = shownRunText(run);
    paintEvery(run, 16, 5, {300, 200});
    const testing::ScratchDir dir("vemo-save-text");
    ASSERT_TRUE(saveRunFile(run, text, dir / "run.txt").value);
    EXPECT_EQ(*readRunFile(dir / "run.txt").value, text);
    EXPECT_EQ(told, "");
    EXPECT_FALSE(saveRunFile(run, text, dir / "no-such-folder" / "run.txt").value);
    EXPECT_NE(told.find("Cannot save the run to"), std::string::npos);
}

// A save that fails leaves the run saved before under the name as it was,
// byte for byte, and nothing beside it: the write went to another name.
const std::string SAVED_BEFORE = "vemo-record 1 seed 5 size 10 10\n0\n16\n";

void expectSavedBeforeAlone(const std::filesystem::path& path) {
    const Outcome<std::string> kept = readRunFile(path);
    ASSERT_TRUE(kept.value) << kept.why;
    EXPECT_EQ(*kept.value, SAVED_BEFORE);
    auto count = std::distance(std::filesystem::directory_iterator(path.parent_path()),
                               std::filesystem::directory_iterator());
    EXPECT_EQ(count, 1);
}

TEST(SaveRun, AFailedWriteLeavesTheSavedFileAsItWas) {
    const testing::ScratchDir dir("vemo-resave");
    const auto path = dir / "run.txt";
    writeText(path, SAVED_BEFORE);
    const Outcome<> failed = replaceFile(path, [](std::FILE* file) {
        std::fputs("vemo-record 2 seed 6", file);
        return false;
    });
    EXPECT_EQ(failed.why, "writing failed");
    expectSavedBeforeAlone(path);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Save run where the file system takes no more (a size limit stands in for
// a full disc), in a child process so that the limit is the child's alone.
TEST(SaveRun, AFileSizeLimitLeavesTheSavedFileAsItWas) {
    ScriptedRun run({}, {}, {0, 3});
    paintEvery(run, 16, 50, {300, 200});
    const std::string text = shownRunText(run);
    constexpr rlim_t LIMIT = 64;
    ASSERT_GT(text.size(), LIMIT);
    const testing::ScratchDir dir("vemo-resave-limit");
    const auto path = dir / "run.txt";
    writeText(path, SAVED_BEFORE);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        const rlimit limit{LIMIT, LIMIT};
        const bool limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        _exit(!limited ? 3 : saveRunFile(run, text, path).value ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: the save was not refused; 3: no limit set";
    expectSavedBeforeAlone(path);
}
#endif

// More than a record can be is refused once that much has come, from a
// file whose size says so and from a pipe, whose size nobody knows.
TEST(ReadRunFile, StopsAtTheLargestRecord) {
    const testing::ScratchDir dir("vemo-large");
    const auto path = dir / "large.txt";
    { std::ofstream(path, std::ios::binary) << "vemo-record 1 seed 5 size 10 10\n0\n"; }
    std::filesystem::resize_file(path, MAX_OPEN_BYTES);
    EXPECT_TRUE(readRunFile(path).value);
    std::filesystem::resize_file(path, MAX_OPEN_BYTES + 1);
    EXPECT_EQ(readRunFile(path).why, "larger than 64 MB, not a record");
}

// A run file taken as a record: the reason alone, and whether the file
// itself could not be read, which vemo-sim says in other words.
struct RecordFile {
    const char* name;
    void (*make)(const std::filesystem::path& path);
    const char* why;  // empty: read
    bool unreadable;
};

void PrintTo(const RecordFile& file, std::ostream* out) {
    *out << file.name;
}

class ReadRunRecordFile : public ::testing::TestWithParam<RecordFile> {};

TEST_P(ReadRunRecordFile, GivesTheReasonAndWhetherTheFileWasRead) {
    const testing::ScratchDir dir("vemo-record-file");
    const auto path = dir / "run.vemorun";
    GetParam().make(path);
    const RunFileRecord read = readRunRecordFile(path);
    EXPECT_EQ(read.record.why, GetParam().why);
    EXPECT_EQ(read.unreadable, GetParam().unreadable);
    if (*GetParam().why == '\0') {
        ASSERT_TRUE(read.record.value);
        EXPECT_EQ(read.record.value->seed, 5u);
        EXPECT_EQ(read.record.value->elapsed, (std::vector<std::uint32_t>{0, 16}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadRunRecordFile,
    ::testing::Values(
        RecordFile{"Record",
                   [](const auto& p) { writeText(p, "vemo-record 1 seed 5 size 10 10\n0\n16\n"); },
                   "", false},
        RecordFile{"NotARecord", [](const auto& p) { writeText(p, "nonsense\n"); },
                   "line 1: not a vemo record", false},
        RecordFile{"Empty", [](const auto& p) { writeText(p, ""); },
                   "line 1: empty, not a vemo record", false},
        RecordFile{"Missing", [](const std::filesystem::path&) {}, "no such file", true},
        RecordFile{"Folder", [](const auto& p) { std::filesystem::create_directory(p); },
                   "a folder, not a record", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
