#include "shell/run/run_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "shell/run/run_options.h"

namespace vemo {

namespace {

// The record's three kinds of line, for the writer of a running window and
// for a whole record alike: one format, spelled once. Numbers go through
// to_chars, which needs neither a locale nor a stream.
void appendNumber(std::string& line, std::uint64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    line.append(digits, end);
}

void appendSize(std::string& line, ClientSize size) {
    appendNumber(line, static_cast<std::uint64_t>(size.width));
    line += ' ';
    appendNumber(line, static_cast<std::uint64_t>(size.height));
}

void appendHeaderLine(std::string& text, std::uint32_t seed, ClientSize first) {
    text += RECORD_FORMAT;
    text += ' ';
    appendNumber(text, RECORD_VERSION);
    text += " seed ";
    appendNumber(text, seed);
    text += " size ";
    appendSize(text, first);
    text += '\n';
}

void appendSizeLine(std::string& text, ClientSize size) {
    text += "size ";
    appendSize(text, size);
    text += '\n';
}

void appendFrameLine(std::string& text, std::uint32_t elapsed) {
    appendNumber(text, elapsed);
    text += '\n';
}

}  // namespace

void recordFrame(RecordWriter& writer, const FrameDriver& driver, ClientSize client) {
    // A frame without a client area neither started the world nor drew.
    if (writer.file == nullptr || !driver.worldStarted || client.width < 1 || client.height < 1) {
        return;
    }
    std::string lines;
    if (!writer.headerWritten) {
        appendHeaderLine(lines, driver.seed, client);
        writer.headerWritten = true;
        writer.size = client;
    }
    if (client.width != writer.size.width || client.height != writer.size.height) {
        appendSizeLine(lines, client);
        writer.size = client;
    }
    if (driver.framesStepped > writer.framesWritten) {
        appendFrameLine(lines, driver.lastElapsed);
        writer.framesWritten = driver.framesStepped;
    }
    // One write and flush per frame rather than a timed one: a write call
    // costs far less than presenting the frame, and a kill loses no frame
    // that showed.
    if (!lines.empty() && (std::fwrite(lines.data(), 1, lines.size(), writer.file) != lines.size() ||
                           std::fflush(writer.file) != 0)) {
        writer.failed = true;
    }
}

std::string recordText(const RunRecord& record) {
    std::string text;
    text.reserve(32 + record.elapsed.size() * 8);
    appendHeaderLine(text, record.seed, record.sizes.front().size);
    std::size_t change = 1;
    for (std::uint64_t frame = 0; frame < record.elapsed.size(); ++frame) {
        for (; change < record.sizes.size() && record.sizes[change].frame <= frame; ++change) {
            appendSizeLine(text, record.sizes[change].size);
        }
        appendFrameLine(text, record.elapsed[frame]);
    }
    for (; change < record.sizes.size(); ++change) {
        appendSizeLine(text, record.sizes[change].size);  // the redraw at a new size
    }
    return text;
}

std::string recordUnwritable(std::string_view path, std::string_view reason) {
    std::string line = "vemo: --record cannot write \"";
    return line.append(path).append("\": ").append(reason);
}

Outcome<> closeRecord(RecordWriter& writer) {
    const bool closed = writer.file == nullptr || std::fclose(writer.file) == 0;
    writer.file = nullptr;
    if (!closed || writer.failed) {
        return refusal("vemo: the record \"" + writer.path + "\" is incomplete: a write failed");
    }
    return done();
}

namespace {

enum class LineKind { WHOLE, CUT, NONE, TOO_LONG, NOT_TEXT };

// The next line without its end (a CR before the LF is dropped too), never
// more than RECORD_MAX_LINE characters of it.
LineKind nextLine(std::string_view& in, std::string& line, int& junk) {
    line.clear();
    while (true) {
        if (in.empty()) {
            return line.empty() ? LineKind::NONE : LineKind::CUT;
        }
        const int c = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return LineKind::WHOLE;
        }
        if (line.size() == RECORD_MAX_LINE) {
            return LineKind::TOO_LONG;
        }
        if ((c < 0x20 || c > 0x7e) && c != '\r') {
            junk = c;
            return LineKind::NOT_TEXT;
        }
        line.push_back(static_cast<char>(c));
    }
}

// The line's words between single spaces; more than `N` words leave the
// last holding the rest.
template <std::size_t N>
std::size_t words(std::string_view line, std::array<std::string_view, N>& out) {
    std::size_t count = 0;
    while (count < N) {
        const auto space = count + 1 < N ? line.find(' ') : line.npos;
        out[count++] = line.substr(0, space);
        if (space == line.npos) {
            break;
        }
        line.remove_prefix(space + 1);
    }
    return count;
}

std::optional<ClientSize> clientArea(std::string_view width, std::string_view height) {
    const auto w = wholeNumber(width, 1, MAX_CLIENT_SIDE);
    const auto h = wholeNumber(height, 1, MAX_CLIENT_SIDE);
    if (!w || !h) {
        return std::nullopt;
    }
    return ClientSize{static_cast<int>(*w), static_cast<int>(*h)};
}

Outcome<> header(std::string_view line, RunRecord& record) {
    std::array<std::string_view, 8> w;
    const std::size_t n = words(line, w);
    if (w[0] != RECORD_FORMAT) {
        return refusal("not a vemo record");
    }
    if (n < 2 || wholeNumber(w[1], 0, MAX_U32) != RECORD_VERSION) {
        return refusal("a vemo record of another version than " + std::to_string(RECORD_VERSION));
    }
    if (n != 7 || w[2] != "seed" || w[4] != "size") {
        return refusal("the first line must be \"vemo-record 1 seed S size W H\"");
    }
    const auto seed = wholeNumber(w[3], 0, MAX_U32);
    if (!seed) {
        return refusal("the seed must be a whole number from 0 to 4294967295");
    }
    const auto size = clientArea(w[5], w[6]);
    if (!size) {
        return refusal("the client area must be two whole numbers from 1 to " +
                       std::to_string(MAX_CLIENT_SIDE));
    }
    record.seed = *seed;
    record.sizes.push_back({0, *size});
    return done();
}

Outcome<> body(std::string_view line, RunRecord& record) {
    if (!line.empty() && line.find_first_not_of("0123456789") == line.npos) {
        const auto elapsed = wholeNumber(line, 0, MAX_U32);
        if (!elapsed) {
            return refusal(
                "a frame's elapsed milliseconds must be a whole number from 0 to 4294967295");
        }
        record.elapsed.push_back(*elapsed);
        return done();
    }
    std::array<std::string_view, 4> w;
    if (words(line, w) == 3 && w[0] == "size") {
        const auto size = clientArea(w[1], w[2]);
        if (!size) {
            return refusal("a client area must be two whole numbers from 1 to " +
                           std::to_string(MAX_CLIENT_SIDE));
        }
        record.sizes.push_back({record.elapsed.size(), *size});
        return done();
    }
    return refusal("neither a frame's elapsed milliseconds nor \"size W H\"");
}

Outcome<RunRecord> failure(std::uint64_t line, const std::string& what) {
    return refusal<RunRecord>("line " + std::to_string(line) + ": " + what);
}

}  // namespace

Outcome<RunRecord> readRecord(std::string_view text) {
    RunRecord record;
    std::string line;
    int junk = 0;
    for (std::uint64_t number = 1;; ++number) {
        const LineKind kind = nextLine(text, line, junk);
        if (kind == LineKind::TOO_LONG) {
            return failure(number,
                           "longer than " + std::to_string(RECORD_MAX_LINE) + " characters");
        }
        if (kind == LineKind::NOT_TEXT) {
            return failure(number, "not text (a byte " + std::to_string(junk) + ")");
        }
        if (number == 1 && kind != LineKind::WHOLE) {
            return failure(1, kind == LineKind::NONE ? "empty, not a vemo record"
                                                     : "cut short before its end");
        }
        if (kind == LineKind::CUT) {
            record.cut = true;  // a kill in the middle of a write: what came before stands
        }
        if (kind != LineKind::WHOLE) {
            if (record.elapsed.empty()) {
                return failure(number, "the record ends before its first frame");
            }
            return {std::move(record), {}};
        }
        const Outcome<> read = number == 1 ? header(line, record) : body(line, record);
        if (!read.value) {
            return failure(number, read.why);
        }
        record.lastWholeLine = number;
    }
}

ClientSize largestClientArea(const RunRecord& record) {
    ClientSize largest;
    for (const SizeChange& change : record.sizes) {
        largest.width = std::max(largest.width, change.size.width);
        largest.height = std::max(largest.height, change.size.height);
    }
    return largest;
}

}  // namespace vemo
