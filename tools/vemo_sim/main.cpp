// vemo-sim: the ball world without a window, for traces, pictures and checks.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "shell/frame_driver.h"
#include "shell/run/balls_csv.h"
#include "shell/run/numbers_csv.h"
#include "shell/run/run_files.h"
#include "shell/run/run_options.h"
#include "shell/run/run_record.h"
#include "shell/run/run_verify.h"
#include "support/clocks.h"
#include "tools/vemo_sim/sim_options.h"
#include "tools/vemo_sim/terminal_progress.h"
#include "tools/vemo_sim/trace_json.h"
#include "world/measures.h"
#include "world/population.h"
#include "world/step.h"

#if VEMO_SIM_PICTURES
#include <algorithm>

#include "shell/graph_strip.h"
#include "shell/run/clip_writer.h"
#include "tools/vemo_sim/picture_files.h"
#endif

namespace {

using namespace vemo;

// --csv and --balls-csv: the measures of the world after each frame, a row
// a frame, and the table of the balls after the last frame, each staged
// beside its file until the run ends.
struct NumbersOut {
    std::optional<StagedFile> rowsFile;
    std::string line;
    std::uint64_t rows = 0;
    std::optional<StagedFile> ballsFile;
};

void addNumbersRow(NumbersOut& numbers, std::uint32_t elapsed, const World& world) {
    if (!numbers.rowsFile) {
        return;
    }
    numbers.line.clear();
    appendNumbersRow(numbers.line, numbers.rows++, elapsed, measureWorld(world));
    writeStaged(*numbers.rowsFile, numbers.line);
}

// Renames a file into place and says so; 1 when it cannot be written.
int finishTable(std::optional<StagedFile>& file, const std::string& said) {
    if (!file) {
        return 0;
    }
    const std::string path = pathText(file->path);
    const Outcome<> written = finishFile(*file);
    if (!written.value) {
        std::fprintf(stderr, "vemo-sim: cannot write %s: %s\n", path.c_str(), written.why.c_str());
        return 1;
    }
    std::printf("vemo-sim: wrote %s (%s)\n", path.c_str(), said.c_str());
    return 0;
}

// Writes the table of `world`, the run's last, and renames both files into
// place; 1 when one cannot be written.
int finishNumbers(NumbersOut* numbers, const World& world) {
    if (numbers == nullptr) {
        return 0;
    }
    if (numbers->ballsFile) {
        writeStaged(*numbers->ballsFile, ballsCsv(world));
    }
    const int rows = finishTable(numbers->rowsFile, std::to_string(numbers->rows) + " frames");
    const int balls =
        finishTable(numbers->ballsFile, std::to_string(world.balls.count()) + " balls");
    return rows != 0 || balls != 0 ? 1 : 0;
}

// A run refused after the files were opened leaves neither.
void discardNumbers(NumbersOut* numbers) {
    if (numbers == nullptr) {
        return;
    }
    for (std::optional<StagedFile>* file : {&numbers->rowsFile, &numbers->ballsFile}) {
        if (*file) {
            (void)finishFile(**file, false);
        }
    }
}

// calls(f) calls f(elapsed, inputs) once for every step call of the run,
// with the pointer inputs that reach the world before that step. Prints the
// world as JSON Lines, or writes its rows to `numbers` instead.
template <class Calls>
int trace(std::uint32_t seed, ClientSize box, Calls calls, NumbersOut* numbers) {
    World world;
    createWorld(world, seed, box);

    std::string line;
    if (numbers == nullptr) {
        sim::appendWorldLine(line, 0, 0, 0.0f, world);
        std::fputs(line.c_str(), stdout);
    }
    std::uint64_t call = 0;
    calls([&](std::uint32_t elapsed, std::span<const PointerInput> inputs) {
        const auto elapsedMs = static_cast<float>(elapsed);
        applyFrameInputs(world, inputs, call);
        stepWorld(world, elapsedMs);
        ++call;
        if (numbers != nullptr) {
            addNumbersRow(*numbers, elapsed, world);
            return;
        }
        line.clear();
        sim::appendWorldLine(line, call, elapsed, simulationTime(elapsedMs), world);
        std::fputs(line.c_str(), stdout);
    });
    const int numbersStatus = finishNumbers(numbers, world);
    destroyBalls(world);
    return std::fflush(stdout) == 0 ? numbersStatus : 1;
}

#if VEMO_SIM_PICTURES
// The pictures of a run: every one into the GIF, on a canvas of `canvas`,
// the last into the PNG, and the rows of the frames that stepped into
// `numbers`. run(driver, shown) runs the frames through the frame driver
// and calls shown(view, elapsed) with every picture.
template <class Run>
int pictures(const sim::SimOptions& options, ClientSize canvas, Run run, NumbersOut* numbers) {
    std::optional<GraphUnder> graph;
    if (options.graph) {
        graph.emplace();
        canvas.height += GRAPH_STRIP_HEIGHT;
    }
    std::optional<sim::GifAnimation> gif;
    if (!options.gifPath.empty()) {
        std::vector<Pixel> palette = sim::framePalette(BALL_COUNT, options.overlays);
        if (graph) {
            for (const Pixel colour : GRAPH_STRIP_COLOURS) {
                if (std::find(palette.begin(), palette.end(), colour) == palette.end()) {
                    palette.push_back(colour);
                }
            }
        }
        gif.emplace(options.gifPath, canvas.width, canvas.height, palette);
    }
    // A picture smaller than the canvas (the window was smaller then) sits
    // at its top-left corner on black: outside the window, not its white.
    std::vector<Pixel> padded;
    FrameDriver driver;
    driver.overlays = options.overlays;
    FrameView last;
    std::uint64_t frames = 0;
    bool writing = true;
    run(driver, [&](const FrameView& shownView, std::uint32_t elapsed) {
        if (graph) {
            feedGraphUnder(*graph, driver.framesStepped, measureWorld(driver.world));
        }
        const FrameView view = graph ? stackGraphUnder(*graph, shownView) : shownView;
        last = view;
        ++frames;
        if (numbers != nullptr && driver.framesStepped > numbers->rows) {
            addNumbersRow(*numbers, driver.lastElapsed, driver.world);
        }
        if (!gif || !writing) {
            return;
        }
        FrameView frame = view;
        if (ClientSize{view.width, view.height} != canvas) {
            padded.assign(static_cast<std::size_t>(canvas.width) * canvas.height, BLACK);
            for (int y = 0; y < view.height; ++y) {
                const Pixel* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
                std::copy(row, row + view.width,
                          padded.begin() + static_cast<std::ptrdiff_t>(y) * canvas.width);
            }
            frame = {padded.data(), canvas.width, canvas.height, canvas.width};
        }
        writing = gif->addFrame(frame, elapsed);
    });

    int status = 0;
    auto report = [&](const std::string& path, int width, int height, const Outcome<>& written) {
        if (written.value) {
            std::printf("vemo-sim: wrote %s (%dx%d)\n", path.c_str(), width, height);
        } else {
            std::fprintf(stderr, "vemo-sim: cannot write %s: %s\n", path.c_str(),
                         written.why.c_str());
            status = 1;
        }
    };
    if (gif) {
        report(options.gifPath, canvas.width, canvas.height, gif->finish());
    }
    if (!options.pngPath.empty()) {
        report(options.pngPath, last.width, last.height, sim::writePng(options.pngPath, last));
    }
    if (finishNumbers(numbers, driver.world) != 0) {
        status = 1;
    }
    std::printf("vemo-sim: %llu frames\n", static_cast<unsigned long long>(frames));
    (void)onDestroy(driver);
    return status;
}
#else
// A build without libpng and giflib (the cross builds) says so, rather than
// print a trace nobody asked for.
template <class Run>
int pictures(const sim::SimOptions&, ClientSize, Run, NumbersOut* numbers) {
    discardNumbers(numbers);
    std::fputs("vemo-sim: this build writes no pictures (built without libpng and giflib)\n",
               stderr);
    return EXIT_REFUSED;
}
#endif

int simulate(const sim::SimOptions& options, bool drawing, NumbersOut* numbers) {
    const std::uint32_t seed = options.seed.value_or(wallClockSeconds());
    const ClientSize client{options.width, options.height};
    if (!drawing) {
        return trace(
            seed, client,
            [&](auto call) {
                sim::forEachElapsed(options.elapsed,
                                    [&](std::uint32_t elapsed) { call(elapsed, {}); });
            },
            numbers);
    }
    return pictures(
        options, client,
        [&](FrameDriver& driver, auto shown) {
            // The elapsed list stands in for the millisecond clock, and the seed
            // for the wall clock, so the pictures come from the very frame
            // driver the windows use.
            driver.clocks = scriptedClocks();
            scriptedTime = {0, seed};
            startWorld(driver, client);
            sim::forEachElapsed(options.elapsed, [&](std::uint32_t elapsed) {
                scriptedTime.milliseconds = elapsed;
                shown(onPaint(driver, client), elapsed);
            });
        },
        numbers);
}

// The record at `path`, or none after its one line on standard error.
std::optional<RunRecord> readRecordFile(const std::string& path) {
    RunFileRecord read = readRunRecordFile(path);
    if (!read.record.value) {
        std::fprintf(stderr, "vemo-sim: %s: %s%s\n", path.c_str(),
                     read.unreadable ? "cannot be read: " : "", read.record.why.c_str());
        return std::nullopt;
    }
    return std::move(read.record.value);
}

// Frames stepped between looks at the clock and the terminal: a few
// milliseconds of steps, so that neither shows in the time per frame.
constexpr std::uint64_t PROGRESS_SLICE = 4096;

// A record cut short by a kill replays its whole lines, and says so.
void sayWhereCut(const std::string& path, const RunRecord& record) {
    if (record.cut) {
        std::fprintf(stderr,
                     "vemo-sim: %s: line %llu was cut short; replaying the %zu frames up to "
                     "line %llu\n",
                     path.c_str(), static_cast<unsigned long long>(record.lastWholeLine + 1),
                     record.elapsed.size(), static_cast<unsigned long long>(record.lastWholeLine));
    }
}

int verify(const std::string& path) {
    const std::optional<RunRecord> record = readRecordFile(path);
    if (!record) {
        return EXIT_REFUSED;
    }
    sim::TerminalProgress progress =
        sim::beginProgress("verifying " + path, record->elapsed.size());
    RecordCheck check;
    beginRecordCheck(check, *record);
    while (!continueRecordCheck(check, PROGRESS_SLICE)) {
        sim::showProgress(progress, check.stepped);
    }
    endRecordCheck(check);
    sim::endProgress(progress);
    std::printf("%s: %s\n", path.c_str(), verificationLine(check.verification, *record).c_str());
    if (std::fflush(stdout) != 0) {
        return 1;
    }
    return check.verification.differs ? 1 : 0;
}

int replay(const sim::SimOptions& options, bool drawing, NumbersOut* numbers) {
    const std::string& path = options.replayPath;
    const std::optional<RunRecord> read = readRecordFile(path);
    if (!read) {
        discardNumbers(numbers);
        return EXIT_REFUSED;
    }
    const RunRecord& record = *read;
    sim::TerminalProgress progress = sim::beginProgress("replaying " + path, record.elapsed.size());
    std::uint64_t frames = 0;
    auto tick = [&] {
        if (++frames % PROGRESS_SLICE == 0) {
            sim::showProgress(progress, frames);
        }
    };
    sayWhereCut(path, record);
    int status = 0;
    if (!drawing) {
        // The trace's lines on the terminal are progress enough.
        progress.terminal =
            progress.terminal && (numbers != nullptr || !sim::standardOutputIsTerminal());
        status = trace(
            record.seed, record.sizes.front().size,
            [&](auto call) {
                for (RecordWalk walk = walkFrom(record); !walkEnded(walk); nextFrame(walk)) {
                    call(walkElapsed(walk), walk.inputs);
                    tick();
                }
            },
            numbers);
    } else {
        status = pictures(
            options, largestClientArea(record),
            [&](FrameDriver& driver, auto shown) {
                replayRecord(driver, record, [&](const FrameView& view, std::uint32_t elapsed) {
                    shown(view, elapsed);
                    tick();
                });
                sim::endProgress(progress);  // before the lines that name the pictures
            },
            numbers);
    }
    sim::endProgress(progress);
    return status;
}

#if VEMO_SIM_PICTURES
// --gif as a clip: the stretch replayed from a record through
// writeRecordClip, as a window makes its clip of the run it holds; a fresh
// run's record is made of its seed, client area and elapsed list. --png
// and --csv, when asked too, come from the whole run as ever.
int clip(sim::SimOptions options, NumbersOut* numbers) {
    const auto refuse = [numbers] {
        discardNumbers(numbers);
        return EXIT_REFUSED;
    };
    options.seed = options.seed.value_or(wallClockSeconds());  // one seed for both
    std::optional<RunRecord> record;
    if (!options.replayPath.empty()) {
        record = readRecordFile(options.replayPath);
        if (!record) {
            return refuse();
        }
        if (options.pngPath.empty() && numbers == nullptr) {  // else the replay says it
            sayWhereCut(options.replayPath, *record);
        }
    }
    const Outcome<sim::ClipStretch> stretch = sim::clipStretch(
        options, record ? record->elapsed.size() : sim::callCount(options.elapsed));
    if (!stretch.value) {
        std::fprintf(stderr, "%s\n", stretch.why.c_str());
        return refuse();
    }
    const auto [first, last, clipMs] = *stretch.value;
    if (!record) {
        record.emplace();
        record->seed = *options.seed;
        record->sizes = {{0, {options.width, options.height}}};
        for (std::uint64_t k = 0; k <= last; ++k) {
            record->elapsed.push_back(sim::elapsedOfCall(options.elapsed, k));
        }
    }
    sim::TerminalProgress progress = sim::beginProgress("writing " + options.gifPath, 0);
    progress.unit = "pictures";
    const ClipProgress shown = [&](std::uint64_t done, std::uint64_t total) {
        progress.total = total;
        sim::showProgress(progress, done);
        return true;
    };
    const Outcome<ClipSummary> written =
        writeRecordClip(options.gifPath, *record, first, last, clipMs, shown, options.overlays,
                        std::nullopt, options.graph);
    sim::endProgress(progress);
    if (!written.value) {
        std::fprintf(stderr, "vemo-sim: cannot write %s: %s\n", options.gifPath.c_str(),
                     written.why.c_str());
        return refuse();
    }
    ClientSize canvas = largestClientArea(*record);
    if (options.graph) {
        canvas.height += GRAPH_STRIP_HEIGHT;
    }
    std::printf("vemo-sim: wrote %s (%dx%d, %llu pictures of frames %llu to %llu, %llu bytes)\n",
                options.gifPath.c_str(), canvas.width, canvas.height,
                static_cast<unsigned long long>(written.value->pictures),
                static_cast<unsigned long long>(first), static_cast<unsigned long long>(last),
                static_cast<unsigned long long>(written.value->bytes));
    if (options.pngPath.empty() && numbers == nullptr) {
        return 0;
    }
    options.gifPath.clear();
    const bool drawing = !options.pngPath.empty();
    return options.replayPath.empty() ? simulate(options, drawing, numbers)
                                      : replay(options, drawing, numbers);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const Outcome<sim::SimOptions> parsed = sim::parseSimOptions(args);
    if (!parsed.value) {
        std::fprintf(stderr, "%s\n", parsed.why.c_str());
        return EXIT_REFUSED;
    }
    const sim::SimOptions& options = *parsed.value;
    if (options.help) {
        std::fputs(sim::simUsage().c_str(), stdout);
        return 0;
    }
    if (!options.verifyPath.empty()) {
        return verify(options.verifyPath);
    }
    // Opened before the run, so that a file that cannot be written is
    // refused before any work, as an option is.
    NumbersOut numbersOut;
    NumbersOut* numbers = nullptr;
    for (const auto& [path, file] : {std::pair{&options.csvPath, &numbersOut.rowsFile},
                                     std::pair{&options.ballsPath, &numbersOut.ballsFile}}) {
        if (path->empty()) {
            continue;
        }
        std::error_code ignored;
        file->emplace();
        const Outcome<> opened = std::filesystem::is_directory(*path, ignored)
                                     ? refusal("a folder")
                                     : openStagedFile(**file, *path);
        if (!opened.value) {
            file->reset();  // nothing was opened under its name
            discardNumbers(&numbersOut);
            std::fprintf(stderr, "vemo-sim: cannot write %s: %s\n", path->c_str(),
                         opened.why.c_str());
            return EXIT_REFUSED;
        }
        numbers = &numbersOut;
    }
    if (numbersOut.rowsFile) {
        appendNumbersHeader(numbersOut.line);
        writeStaged(*numbersOut.rowsFile, numbersOut.line);
    }
#if VEMO_SIM_PICTURES
    if (sim::wantsClip(options)) {
        return clip(options, numbers);
    }
#endif
    const bool drawing = !options.pngPath.empty() || !options.gifPath.empty();
    return options.replayPath.empty() ? simulate(options, drawing, numbers)
                                      : replay(options, drawing, numbers);
}
