// A desktop window run's start, as both desktop programs make it before
// their window opens: the --record file opened, the run file read, and
// either one refused in the one line the program ends with.

#include "shell/run/window_run_start.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/lib/owner_access.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/scripted_run.h"

namespace vemo {
namespace {

// What the command line names: nothing, a file that serves, or one that
// cannot (a --record in a folder that does not exist; a run file that is
// no record, missing, a folder, or unreadable).
enum class Given { NONE, GOOD, NOT_A_RECORD, MISSING, FOLDER, UNREADABLE, UNWRITABLE };

struct StartCase {
    const char* name;
    Given record;
    Given runFile;
    // The refusal, with RECORD and RUN standing for the files' paths and
    // WHY for the system's reason; empty: the run starts.
    const char* line;
};

void PrintTo(const StartCase& start, std::ostream* out) {
    *out << start.name;
}

// A record of two frames, in the first version's words.
constexpr char GOOD_RUN[] = "vemo-record 1 seed 5 size 40 30\n0\n16\n";

void make(Given given, const std::filesystem::path& path) {
    switch (given) {
        case Given::GOOD:
            std::ofstream(path, std::ios::binary) << GOOD_RUN;
            break;
        case Given::NOT_A_RECORD:
            std::ofstream(path, std::ios::binary) << "nonsense\n";
            break;
        case Given::FOLDER:
            std::filesystem::create_directory(path);
            break;
        case Given::UNREADABLE:
            std::ofstream(path, std::ios::binary) << GOOD_RUN;
            std::filesystem::permissions(path, std::filesystem::perms::none);
            break;
        case Given::NONE:
        case Given::MISSING:
        case Given::UNWRITABLE:
            break;
    }
}

std::string replaced(std::string text, const std::string& word, const std::string& by) {
    if (const auto at = text.find(word); at != std::string::npos) {
        text.replace(at, word.size(), by);
    }
    return text;
}

std::filesystem::path asGiven(const std::string& text) {
    return std::filesystem::path(text);
}

class WindowRunStarts : public ::testing::TestWithParam<StartCase> {};

TEST_P(WindowRunStarts, OpensTheRecordAndReadsTheRunFileOrRefusesInOneLine) {
    const StartCase& start = GetParam();
    const testing::ScratchDir dir("vemo-start");
    const std::filesystem::path recordPath = start.record == Given::UNWRITABLE
                                                 ? dir / "no-such-folder" / "record.vemorun"
                                                 : dir / "record.vemorun";
    const std::filesystem::path runPath = dir / "run.vemorun";
    make(start.runFile, runPath);
    const testing::OwnerAccessRestored restore(runPath);
    if (start.runFile == Given::UNREADABLE && std::ifstream(runPath).good()) {
        GTEST_SKIP() << "files stay readable to this user";
    }

    DesktopOptions options;
    options.run.frameMs = 16;
    options.run.controls = start.runFile != Given::NONE;
    if (start.record != Given::NONE) {
        options.recordPath = recordPath.string();
    }
    if (start.runFile != Given::NONE) {
        options.runPath = runPath.string();
    }
    testing::ScriptedRun run;
    Outcome<WindowRunStart> started = startWindowRun(run, options, asGiven);

    if (*start.line != '\0') {
        std::string line = replaced(start.line, "RECORD", recordPath.string());
        line = replaced(line, "RUN", runPath.string());
        line = replaced(
            line, "WHY",
            start.runFile == Given::UNREADABLE ? std::strerror(EACCES) : std::strerror(ENOENT));
        EXPECT_FALSE(started.value);
        EXPECT_EQ(started.why, line);
        // Nothing is left open for a program that ends at once.
        EXPECT_EQ(run.record.file, nullptr);
        return;
    }
    ASSERT_TRUE(started.value) << started.why;
    EXPECT_EQ(run.options.frameMs, 16u);
    EXPECT_EQ(run.options.controls, start.runFile != Given::NONE);
    EXPECT_EQ(run.record.file != nullptr, start.record == Given::GOOD);
    EXPECT_EQ(std::filesystem::exists(recordPath), start.record == Given::GOOD);
    WindowRunStart& opened = *started.value;
    ASSERT_EQ(opened.record.has_value(), start.runFile == Given::GOOD);
    if (!opened.record) {
        return;
    }
    EXPECT_EQ(opened.record->seed, 5u);
    EXPECT_EQ(opened.record->elapsed, (std::vector<std::uint32_t>{0, 16}));
    EXPECT_EQ(opened.name, runPath.string());

    // Once the window is up the run shows the file's two frames, as Open run
    // would.
    (void)paintFrame(run, {40, 30});
    openStartedRun(run, opened);
    EXPECT_FALSE(run.opening);
    EXPECT_EQ(frameCount(run.history), 2u);
    EXPECT_EQ(run.shown, 1u);  // the last of them, from 0
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, WindowRunStarts,
    ::testing::Values(StartCase{"NothingNamed", Given::NONE, Given::NONE, ""},
                      StartCase{"Record", Given::GOOD, Given::NONE, ""},
                      StartCase{"RunFile", Given::NONE, Given::GOOD, ""},
                      StartCase{"RecordAndRunFile", Given::GOOD, Given::GOOD, ""},
                      StartCase{"RunFileNotARecord", Given::NONE, Given::NOT_A_RECORD,
                                "vemo: cannot open \"RUN\": line 1: not a vemo record"},
                      StartCase{"RecordBeforeARunFileNotARecord", Given::GOOD, Given::NOT_A_RECORD,
                                "vemo: cannot open \"RUN\": line 1: not a vemo record"},
                      StartCase{"RunFileMissing", Given::NONE, Given::MISSING,
                                "vemo: cannot open \"RUN\": no such file"},
                      StartCase{"RunFileAFolder", Given::NONE, Given::FOLDER,
                                "vemo: cannot open \"RUN\": a folder, not a record"},
                      StartCase{"RunFileUnreadable", Given::NONE, Given::UNREADABLE,
                                "vemo: cannot open \"RUN\": WHY"},
                      StartCase{"RecordUnwritable", Given::UNWRITABLE, Given::NONE,
                                "vemo: --record cannot write \"RECORD\": WHY"},
                      // The record is opened first: its line wins over the run file's.
                      StartCase{"RecordUnwritableBeforeARunFileNotARecord", Given::UNWRITABLE,
                                Given::NOT_A_RECORD,
                                "vemo: --record cannot write \"RECORD\": WHY"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
