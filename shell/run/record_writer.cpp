// The run record's writers: a running window's, frame by frame, and a whole
// record's text, through the same kinds of line.

#include "shell/run/record_writer.h"

#include <charconv>

#include "shell/run/hex_float.h"
#include "shell/run/record_walk.h"
#include "world/state_hash.h"

namespace vemo {

namespace {

// The record's kinds of line, for the writer of a running window and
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

void appendCheckLine(std::string& text, const Checkpoint& check) {
    text += "check ";
    appendNumber(text, check.frame);
    text += ' ';
    for (int k = 0; k < 16; ++k) {
        text += "0123456789abcdef"[(check.hash >> (60 - 4 * k)) & 0xf];
    }
    text += '\n';
}

void appendInputLine(std::string& text, const PointerInput& input) {
    text += INPUT_WORDS[static_cast<int>(input.kind)];
    text += ' ';
    appendNumber(text, input.frame);
    text += ' ';
    appendNumber(text, input.pointer);
    if (input.kind == PointerInput::Kind::GRAB) {
        text += ' ';
        appendNumber(text, input.ball);
    }
    if (input.kind == PointerInput::Kind::GRAB || input.kind == PointerInput::Kind::MOVE) {
        text.append(" ").append(hexFloat(input.x)).append(" ").append(hexFloat(input.y));
    }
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
    if (client != writer.size) {
        appendSizeLine(lines, client);
        writer.size = client;
    }
    if (driver.framesStepped > writer.framesWritten) {
        appendFrameLine(lines, driver.lastElapsed);
        writer.framesWritten = driver.framesStepped;
        if (checkpointDue(writer.framesWritten - 1)) {
            appendCheckLine(lines, {writer.framesWritten - 1, stateHash(driver.world)});
            writer.checkedFrames = writer.framesWritten;
        }
    }
    // One write and flush per frame rather than a timed one: a write call
    // costs far less than presenting the frame, and a kill loses no frame
    // that showed.
    if (!lines.empty() &&
        (std::fwrite(lines.data(), 1, lines.size(), writer.file) != lines.size() ||
         std::fflush(writer.file) != 0)) {
        writer.failed = true;
    }
}

void finishRecord(RecordWriter& writer, const FrameDriver& driver) {
    if (writer.file == nullptr || writer.framesWritten == 0 ||
        writer.checkedFrames == writer.framesWritten) {
        return;
    }
    std::string line;
    appendCheckLine(line, {writer.framesWritten - 1, stateHash(driver.world)});
    writer.checkedFrames = writer.framesWritten;
    if (std::fwrite(line.data(), 1, line.size(), writer.file) != line.size()) {
        writer.failed = true;
    }
}
std::string recordText(const RunRecord& record) {
    std::string text;
    text.reserve(32 + record.elapsed.size() * 8 + record.checks.size() * 28);
    appendHeaderLine(text, record.seed, record.sizes.front().size);
    for (RecordWalk walk = walkFrom(record);; nextFrame(walk)) {
        for (const SizeChange& change : walk.sizeChanges) {
            appendSizeLine(text, change.size);
        }
        if (walkEnded(walk)) {
            return text;  // its size lines were the redraw at a new size
        }
        for (const PointerInput& input : walk.inputs) {
            appendInputLine(text, input);
        }
        appendFrameLine(text, walkElapsed(walk));
        for (const Checkpoint& check : walk.checks) {
            appendCheckLine(text, check);
        }
    }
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

}  // namespace vemo
