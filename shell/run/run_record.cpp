/*
 * Writes a run as lines of text and reads such text back. A running window appends through
 * recordFrame, one frame at a time, then calls finishRecord and closeRecord; recordText turns a
 * whole RunRecord into text with the same helpers. readRecord goes line by line: the header sets
 * the version, which decides what body accepts, and later lines are checked against what was read
 * so far. The order of lines carries meaning: sizes and inputs stand before the frame they belong
 * to, a checkpoint after its frame. The first refusal ends the reading and names its line.
 */
#include "shell/run/run_record.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

#include "shell/run/run_options.h"
#include "world/constants.h"
#include "world/state_hash.h"

namespace vemo {

namespace {

// The record's kinds of line, for the writer of a running window and
// for a whole record alike: one format, spelled once. Numbers go through
// to_chars, which needs neither a locale nor a stream.
void appendNumber(std::string& line, std::uint64_t number) {
    // The largest 64-bit number has 20 digits, so to_chars cannot run out of room and its error
    // needs no look.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    line.append(digits, end);
}

void appendSize(std::string& line, ClientSize size) {
    // Expects sides of at least 1: a negative one would wrap to a huge number in the cast.
    appendNumber(line, static_cast<std::uint64_t>(size.width));
    line += ' ';
    appendNumber(line, static_cast<std::uint64_t>(size.height));
}

void appendHeaderLine(std::string& text, std::uint32_t seed, ClientSize first) {
    text += RECORD_FORMAT;
    text += ' ';
    // Names the current version whatever version a record was read as, so an older record written
    // again becomes a current one.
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
        // Highest four bits first, by shifts of 60 down to 0, with leading zeros kept: hashDigits
        // takes exactly sixteen digits.
        text += "0123456789abcdef"[(check.hash >> (60 - 4 * k)) & 0xf];
    }
    text += '\n';
}

// Must stay in the order of PointerInput::Kind's values: appendInputLine uses the kind as an index
// here, and inputLine casts the index found back to a kind.
constexpr std::string_view INPUT_WORDS[] = {"grab", "move", "release", "drop"};

void appendInputLine(std::string& text, const PointerInput& input) {
    text += INPUT_WORDS[static_cast<int>(input.kind)];
    text += ' ';
    appendNumber(text, input.frame);
    text += ' ';
    appendNumber(text, input.pointer);
    // A grab alone names a ball, and only a grab or a move has a place; release and drop end after
    // the pointer. inputLine counts on these same word counts.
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

// By hand rather than through printf's "%a": the C libraries of the three
// platforms differ in how many digits and which exponent form they print,
// and a record must read the same everywhere.
std::string hexFloat(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // no std::bit_cast in emscripten's libc++ 13
    std::string text = (bits >> 63) != 0 ? "-" : "";
    // The exponent is stored with 1023 added, above 52 fraction bits. 192.0 is 1.5 * 2^7: exponent
    // 1030 and fraction 0x8000000000000, which comes out as "0x1.8p+7".
    const auto exponent = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // Zero would otherwise come out as "0x0p-1022". The sign is kept, so -0.0 reads back as -0.0.
    if (exponent == 0 && fraction == 0) {
        return text + "0x0p+0";
    }
    if (exponent == 0x7ff) {
        return text + (fraction == 0 ? "inf" : "nan");  // never read back: refused
    }
    // A stored exponent of 0 marks a subnormal: no leading one and a fixed power of -1022. The
    // smallest positive double is "0x0.0000000000001p-1022".
    text += exponent == 0 ? "0x0" : "0x1";
    if (fraction != 0) {
        text += '.';
        for (int k = 0; k < 13 && fraction != 0; ++k) {
            // The top four of the 52 bits are the next digit; the shift then brings up the
            // following four and the mask drops the one just written. Stopping once nothing is
            // left cuts trailing zeros, so that equal bits have one spelling.
            text += "0123456789abcdef"[(fraction >> 48) & 0xf];
            fraction = (fraction << 4) & ((std::uint64_t{1} << 52) - 1);
        }
    }
    const int power = exponent == 0 ? -1022 : exponent - 1023;
    text += power < 0 ? "p-" : "p+";
    appendNumber(text, static_cast<std::uint64_t>(power < 0 ? -power : power));
    return text;
}

std::optional<double> readHexFloat(std::string_view text) {
    // Reads the spelling hexFloat writes, though trailing zeros in the fraction are taken too. One
    // minus sign is removed, so a second one fails the "0x" test below.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    // [-]0x0 or 0x1, then up to 13 hex digits after a point, then p and a
    // signed decimal power: at most 53 bits, so the value is exact.
    if (text.size() < 6 || text.substr(0, 2) != "0x" || (text[2] != '0' && text[2] != '1')) {
        return std::nullopt;
    }
    std::uint64_t mantissa = static_cast<std::uint64_t>(text[2] - '0');
    text.remove_prefix(3);
    int digits = 0;
    if (text.front() == '.') {
        text.remove_prefix(1);
        for (; !text.empty() && std::isxdigit(static_cast<unsigned char>(text.front())) &&
               !std::isupper(static_cast<unsigned char>(text.front()));
             text.remove_prefix(1)) {
            if (++digits > 13) {
                return std::nullopt;
            }
            const char c = text.front();
            // The loop lets only digits and lowercase letters through, which the c - 'a' + 10
            // relies on. Each digit taken makes the mantissa 16 times too large; the final power
            // takes that back.
            mantissa =
                mantissa * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        if (digits == 0) {
            return std::nullopt;
        }
    }
    if (text.size() < 3 || text[0] != 'p' || (text[1] != '+' && text[1] != '-')) {
        return std::nullopt;
    }
    const bool down = text[1] == '-';
    text.remove_prefix(2);
    int power = 0;
    // Four digits at most keep the power within 9999, far inside an int even after the digits are
    // taken off.
    if (text.size() > 4 || text.find_first_not_of("0123456789") != text.npos ||
        std::from_chars(text.data(), text.data() + text.size(), power).ec != std::errc()) {
        return std::nullopt;
    }
    // "0x1.8p+7" has mantissa 0x18 = 24 and one digit after the point: 24 * 2^(7 - 4) = 192.
    const double magnitude =
        std::ldexp(static_cast<double>(mantissa), (down ? -power : power) - 4 * digits);
    return negative ? -magnitude : magnitude;
}

// Appends what this frame adds: the header the first time, a size line when the client area
// changed, and a frame line when the driver has stepped since the last call. A repaint with
// neither a step nor a resize writes nothing. Call it after each step, before the next one: the
// driver holds only the last elapsed time and the current world.
void recordFrame(RecordWriter& writer, const FrameDriver& driver, ClientSize client) {
    // A frame without a client area neither started the world nor drew.
    if (writer.file == nullptr || !driver.worldStarted || client.width < 1 || client.height < 1) {
        return;
    }
    std::string lines;
    if (!writer.headerWritten) {
        appendHeaderLine(lines, driver.seed, client);
        writer.headerWritten = true;
        // Remembered here so that the comparison just below does not write the header's size again
        // as a change.
        writer.size = client;
    }
    if (client.width != writer.size.width || client.height != writer.size.height) {
        // Goes before the frame line, since the reader gives a size line the number of the frame
        // that follows it.
        appendSizeLine(lines, client);
        writer.size = client;
    }
    if (driver.framesStepped > writer.framesWritten) {
        appendFrameLine(lines, driver.lastElapsed);
        writer.framesWritten = driver.framesStepped;
        // framesWritten is a count and frames are numbered from 0, so the frame just written is
        // framesWritten - 1.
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
        // Only noted here, and never reset in these functions; closeRecord turns it into a
        // refusal, so a write that failed in the middle of a run is still told at its end.
        writer.failed = true;
    }
}

// Gives the last frame a checkpoint unless recordFrame already did, since checkLine refuses a
// second one for the same frame. The driver's world must still be the one after that frame. Call
// it before closeRecord, which takes the file away; calling it twice adds nothing.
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

// Merges the record's lists by frame number. Each must already be in frame order, since the
// indexes only move forward, and `sizes` must hold at least the first client area.
std::string recordText(const RunRecord& record) {
    std::string text;
    // An estimate to spare reallocations: 28 characters hold a check line with a four-digit frame
    // number. Longer text still fits, as the string grows.
    text.reserve(32 + record.elapsed.size() * 8 + record.checks.size() * 28);
    appendHeaderLine(text, record.seed, record.sizes.front().size);
    // sizes[0] is in the header already. With sizes A at frame 0 and B at frame 2, three frames
    // give: header with A, frame 0, frame 1, "size B", frame 2.
    std::size_t change = 1;
    std::size_t check = 0;
    std::size_t input = 0;
    for (std::uint64_t frame = 0; frame < record.elapsed.size(); ++frame) {
        for (; change < record.sizes.size() && record.sizes[change].frame <= frame; ++change) {
            appendSizeLine(text, record.sizes[change].size);
        }
        for (; input < record.inputs.size() && record.inputs[input].frame <= frame; ++input) {
            appendInputLine(text, record.inputs[input]);
        }
        appendFrameLine(text, record.elapsed[frame]);
        for (; check < record.checks.size() && record.checks[check].frame <= frame; ++check) {
            appendCheckLine(text, record.checks[check]);
        }
    }
    // Inputs past the last frame are left out, unlike sizes: readRecord refuses an uncut record
    // that ends on them.
    for (; change < record.sizes.size(); ++change) {
        appendSizeLine(text, record.sizes[change].size);  // the redraw at a new size
    }
    return text;
}

void closeCheckpoints(RunRecord& record, std::uint64_t hash) {
    // Needs at least one frame, or the subtraction wraps. With 100 frames, `last` is 99: a
    // checkpoint of frame 120 is dropped, and one of frame 99 is added with `hash` unless it is
    // there already, in which case `hash` goes unused.
    const std::uint64_t last = record.elapsed.size() - 1;
    while (!record.checks.empty() && record.checks.back().frame > last) {
        record.checks.pop_back();
    }
    if (record.checks.empty() || record.checks.back().frame != last) {
        record.checks.push_back({last, hash});
    }
}

std::string recordUnwritable(std::string_view path, std::string_view reason) {
    std::string line = "vemo: --record cannot write \"";
    return line.append(path).append("\": ").append(reason);
}

Outcome<> closeRecord(RecordWriter& writer) {
    // fclose writes out what is still buffered, finishRecord's line included, so a full disk may
    // show only here.
    const bool closed = writer.file == nullptr || std::fclose(writer.file) == 0;
    // Cleared even when fclose failed, because the stream may not be used again either way.
    // recordFrame and finishRecord do nothing from then on.
    writer.file = nullptr;
    if (!closed || writer.failed) {
        return refusal("vemo: the record \"" + writer.path + "\" is incomplete: a write failed");
    }
    return done();
}

namespace {

// How the attempt at a line ended: at its LF, at the end of the text with characters pending, at
// the end of the text with none, or at a character that may not be taken.
enum class LineKind { WHOLE, CUT, NONE, TOO_LONG, NOT_TEXT };

// The next line without its end (a CR before the LF is dropped too), never
// more than RECORD_MAX_LINE characters of it.
LineKind nextLine(std::string_view& in, std::string& line, int& junk) {
    line.clear();
    while (true) {
        if (in.empty()) {
            // "5\n12" gives WHOLE "5" and then CUT: the "12" may be the start of a longer number,
            // so it must not pass for a frame.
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
        // Tested before the character is added, so a line of exactly RECORD_MAX_LINE characters
        // passes when its LF comes next. A CR before the LF counts towards the length.
        if (line.size() == RECORD_MAX_LINE) {
            return LineKind::TOO_LONG;
        }
        // A CR passes here because only the next character tells whether it ends the line. One
        // left inside a line makes its word or number fail later.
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
        // The last slot takes the rest of the line, spaces and all. Callers keep one slot more
        // than their longest form has words, so that a surplus shows in the count: "size 800 600
        // 9" gives 4, not 3. An empty line gives one empty word, so out[0] is set in every case.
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
    // The version is judged before the rest of the line, so that a record of a later version is
    // refused for its version even if its header has another shape.
    const auto version = n < 2 ? std::nullopt : wholeNumber(w[1], 0, MAX_U32);
    if (!version || *version < RECORD_FIRST_VERSION || *version > RECORD_VERSION) {
        return refusal("a vemo record of another version than " +
                       std::to_string(RECORD_FIRST_VERSION) + " to " +
                       std::to_string(RECORD_VERSION));
    }
    if (n != 7 || w[2] != "seed" || w[4] != "size") {
        return refusal("the first line must be \"vemo-record " + std::to_string(*version) +
                       " seed S size W H\"");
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
    // The record is filled only once the whole line has passed. The entry for frame 0 is the one
    // recordText takes as the first client area.
    record.version = *version;
    record.seed = *seed;
    record.sizes.push_back({0, *size});
    return done();
}

// A frame number: decimal digits only, no sign, within 64 bits.
std::optional<std::uint64_t> frameNumber(std::string_view text) {
    std::uint64_t value = 0;
    // Nineteen digits stay below 10^19, which is under 2^64, so the conversion below cannot
    // overflow and its result is ignored. A leading zero is refused, so that a frame number has
    // one spelling.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != text.npos ||
        (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    (void)std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<std::uint64_t> hashDigits(std::string_view text) {
    std::uint64_t value = 0;
    // Sixteen hex digits are exactly 64 bits, so the conversion below cannot fail.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != text.npos) {
        return std::nullopt;
    }
    (void)std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

// What the reader keeps between the lines of a version 2 record.
struct ReadState {
    std::array<bool, MAX_POINTER + 1> holding{};  // which pointers hold a ball
    // 0 stands for none, since lines count from 1.
    std::uint64_t pendingInputLine = 0;           // the first input line before the next frame's
    std::uint32_t frameInputs = 0;                // input lines before the next frame's
};

Outcome<> checkLine(std::span<const std::string_view> w, RunRecord& record) {
    const auto frame = w.size() == 3 ? frameNumber(w[1]) : std::nullopt;
    const auto hash = w.size() == 3 ? hashDigits(w[2]) : std::nullopt;
    if (!frame || !hash) {
        return refusal(
            "a checkpoint must be \"check F H\": a frame number and 16 lowercase hex digits");
    }
    const std::uint64_t frames = record.elapsed.size();
    // A checkpoint may name any frame already read, not just the last: after three frames, 2 is
    // accepted and 3 is refused.
    if (*frame >= frames) {
        return refusal("a checkpoint of frame " + std::to_string(*frame) +
                       " beyond the run: it follows frame " +
                       (frames == 0 ? std::string("none") : std::to_string(frames - 1)));
    }
    // This test and the next keep the frame numbers strictly rising, which recordText's merge and
    // closeCheckpoints' look at the last entry alone depend on.
    if (!record.checks.empty() && record.checks.back().frame == *frame) {
        return refusal("a second checkpoint of frame " + std::to_string(*frame));
    }
    if (!record.checks.empty() && record.checks.back().frame > *frame) {
        return refusal("a checkpoint of frame " + std::to_string(*frame) +
                       " out of order: after frame " + std::to_string(record.checks.back().frame) +
                       "'s");
    }
    record.checks.push_back({*frame, *hash});
    return done();
}

std::optional<double> coordinate(std::string_view text) {
    const auto value = readHexFloat(text);
    // A power such as p+9999 reads as infinity and is refused here.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > INPUT_COORDINATE_LIMIT) {
        return std::nullopt;
    }
    return value;
}

Outcome<> inputLine(std::span<const std::string_view> w, RunRecord& record, ReadState& state,
                    std::uint64_t lineNumber) {
    // body calls this only for a first word it found in INPUT_WORDS, so the index is a valid kind.
    const auto kind = static_cast<PointerInput::Kind>(
        std::find(std::begin(INPUT_WORDS), std::end(INPUT_WORDS), w[0]) - std::begin(INPUT_WORDS));
    const std::size_t expected = kind == PointerInput::Kind::GRAB   ? 6
                                 : kind == PointerInput::Kind::MOVE ? 5
                                                                    : 3;
    const std::string form = kind == PointerInput::Kind::GRAB ? "\"grab F P B X Y\""
                             : kind == PointerInput::Kind::MOVE
                                 ? "\"move F P X Y\""
                                 : "\"" + std::string(w[0]) + " F P\"";
    if (w.size() != expected) {
        return refusal("an input must be " + form);
    }
    PointerInput input;
    input.kind = kind;
    const auto frame = frameNumber(w[1]);
    const auto pointer = wholeNumber(w[2], 0, MAX_POINTER);
    if (!frame || !pointer) {
        return refusal("an input must be " + form +
                       " with a frame number and a pointer from 0 to " +
                       std::to_string(MAX_POINTER));
    }
    input.frame = *frame;
    input.pointer = *pointer;
    if (kind == PointerInput::Kind::GRAB) {
        const auto ball = wholeNumber(w[3], 0, BALL_COUNT - 1);
        if (!ball) {
            return refusal("a grab's ball must be a list index from 0 to " +
                           std::to_string(BALL_COUNT - 1));
        }
        input.ball = *ball;
    }
    if (kind == PointerInput::Kind::GRAB || kind == PointerInput::Kind::MOVE) {
        // The place is the last two words of a grab and of a move alike, so counting from the end
        // serves both.
        const auto x = coordinate(w[w.size() - 2]);
        const auto y = coordinate(w[w.size() - 1]);
        if (!x || !y) {
            return refusal(
                "an input's coordinates must be hex floats (\"%a\", such as 0x1.8p+7) "
                "within " +
                hexFloat(INPUT_COORDINATE_LIMIT) + " of 0");
        }
        input.x = *x;
        input.y = *y;
    }
    const std::uint64_t next = record.elapsed.size();
    // After five frames, 0 to 4, only an input of frame 5 is accepted. That keeps the inputs in
    // frame order and lets readRecord pick out those whose frame never came.
    if (input.frame != next) {
        return refusal("an input of frame " + std::to_string(input.frame) +
                       " must come right before that frame's line, not before frame " +
                       std::to_string(next) + "'s");
    }
    if (++state.frameInputs > MAX_FRAME_INPUTS) {
        return refusal("more than " + std::to_string(MAX_FRAME_INPUTS) + " inputs before frame " +
                       std::to_string(next) + "'s line");
    }
    bool& holding = state.holding[input.pointer];
    // One test for both mistakes: a grab needs a free pointer, while a move, release or drop needs
    // one that holds a ball.
    if ((kind == PointerInput::Kind::GRAB) == holding) {
        return refusal("pointer " + std::to_string(input.pointer) +
                       (holding ? " grabs while it holds a ball" : " holds no ball"));
    }
    // A move keeps the ball held; a release or a drop frees the pointer for another grab.
    holding = kind == PointerInput::Kind::GRAB || kind == PointerInput::Kind::MOVE;
    // Only the first input since the last frame line is noted, so that a refusal at the end of the
    // record points to where the stray inputs begin.
    if (state.pendingInputLine == 0) {
        state.pendingInputLine = lineNumber;
    }
    record.inputs.push_back(input);
    return done();
}

Outcome<> body(std::string_view line, RunRecord& record, ReadState& state,
               std::uint64_t lineNumber) {
    // Digits alone make a frame line, even when the number is too large, so that 4294967296 is
    // refused for its range rather than as an unknown kind of line.
    if (!line.empty() && line.find_first_not_of("0123456789") == line.npos) {
        const auto elapsed = wholeNumber(line, 0, MAX_U32);
        if (!elapsed) {
            return refusal(
                "a frame's elapsed milliseconds must be a whole number from 0 to 4294967295");
        }
        record.elapsed.push_back(*elapsed);
        // The frame these inputs were waiting for has come. `holding` is not reset, since a ball
        // may be held across many frames.
        state.pendingInputLine = 0;
        state.frameInputs = 0;
        return done();
    }
    std::array<std::string_view, 7> w;
    const std::size_t n = words(line, w);
    if (n == 3 && w[0] == "size") {
        const auto size = clientArea(w[1], w[2]);
        if (!size) {
            return refusal("a client area must be two whole numbers from 1 to " +
                           std::to_string(MAX_CLIENT_SIDE));
        }
        // Given the number of the next frame. After the last frame that is one past the end, which
        // recordText writes back after the frame lines.
        record.sizes.push_back({record.elapsed.size(), *size});
        return done();
    }
    // A version 1 record has only frame and size lines, so a checkpoint or an input in it is
    // refused below.
    if (record.version >= 2) {
        // Cut to the words found, because checkLine and inputLine judge the form by w.size().
        const std::span<const std::string_view> used(w.data(), n);
        if (w[0] == "check") {
            return checkLine(used, record);
        }
        if (std::find(std::begin(INPUT_WORDS), std::end(INPUT_WORDS), w[0]) !=
            std::end(INPUT_WORDS)) {
            return inputLine(used, record, state, lineNumber);
        }
        return refusal(
            "neither a frame's elapsed milliseconds, \"size W H\", a checkpoint nor an input");
    }
    return refusal("neither a frame's elapsed milliseconds nor \"size W H\"");
}

Outcome<RunRecord> failure(std::uint64_t line, const std::string& what) {
    return refusal<RunRecord>("line " + std::to_string(line) + ": " + what);
}

}  // namespace

// Reads until the text ends or a line is refused; each way out is a return inside the loop. A
// record is returned only with a header and at least one frame.
Outcome<RunRecord> readRecord(std::string_view text) {
    RunRecord record;
    ReadState state;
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
        // A cut header cannot be kept as a later cut line's forerunners are: "size 800 60" might
        // have been going to say 600.
        if (number == 1 && kind != LineKind::WHOLE) {
            return failure(1, kind == LineKind::NONE ? "empty, not a vemo record"
                                                     : "cut short before its end");
        }
        if (kind == LineKind::CUT) {
            record.cut = true;  // a kill in the middle of a write: what came before stands
        }
        // Only the text's end gets here, cut or not. The characters of a cut line are dropped
        // without being parsed.
        if (kind != LineKind::WHOLE) {
            if (record.elapsed.empty()) {
                return failure(number, "the record ends before its first frame");
            }
            if (state.pendingInputLine != 0) {
                // Inputs go to the file with their frame's line, in one
                // write: only a cut write leaves them without it.
                if (!record.cut) {
                    return failure(state.pendingInputLine,
                                   "an input of frame " + std::to_string(record.elapsed.size()) +
                                       " beyond the run's last frame");
                }
                // Takes off the inputs of the frame whose line was lost; they all carry the number
                // of the next frame, elapsed.size(), and stand at the end of the list.
                while (!record.inputs.empty() &&
                       record.inputs.back().frame == record.elapsed.size()) {
                    record.inputs.pop_back();
                }
            }
            return {std::move(record), {}};
        }
        const Outcome<> read =
            number == 1 ? header(line, record) : body(line, record, state, number);
        if (!read.value) {
            return failure(number, read.why);
        }
        // Reached only by lines that ended in LF and were accepted, so a cut last line does not
        // count.
        record.lastWholeLine = number;
    }
}

// Takes width and height separately, so the result may be a size the window never had: 800 by 600
// and 600 by 900 give 800 by 900.
ClientSize largestClientArea(const RunRecord& record) {
    ClientSize largest;
    for (const SizeChange& change : record.sizes) {
        largest.width = std::max(largest.width, change.size.width);
        largest.height = std::max(largest.height, change.size.height);
    }
    return largest;
}

}  // namespace vemo
