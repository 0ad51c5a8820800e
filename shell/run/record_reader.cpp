// The run record's reader: lines, their words, and each kind of line's form
// and place, refused with the line's number and what is wrong.

#include "shell/run/record_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <span>
#include <string>

#include "shell/run/hex_float.h"
#include "shell/run/run_options.h"
#include "world/constants.h"

namespace vemo {
namespace {

// WHOLE is a line that had its LF, CUT is text left at the end without one, and NONE is nothing
// left. TOO_LONG and NOT_TEXT stop in the middle of a line and do not skip the rest of it, so no
// further line can be read after either.
enum class LineKind { WHOLE, CUT, NONE, TOO_LONG, NOT_TEXT };

// The next line without its end (a CR before the LF is dropped too), never
// more than RECORD_MAX_LINE characters of it.
LineKind nextLine(std::string_view& in, std::string& line, int& junk) {
    line.clear();
    while (true) {
        if (in.empty()) {
            return line.empty() ? LineKind::NONE : LineKind::CUT;
        }
        // Through unsigned char, a byte from 0x80 up compares above 0x7e instead of as a negative
        // number, and is reported as 128 to 255.
        const int c = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return LineKind::WHOLE;
        }
        // Tested after the LF, so a line of exactly RECORD_MAX_LINE characters still passes. A CR
        // counts until its LF comes: the same line ended by CR LF is too long.
        if (line.size() == RECORD_MAX_LINE) {
            return LineKind::TOO_LONG;
        }
        // A CR is let in because the LF that would make it part of the line's end has not been
        // seen yet. One elsewhere stays in the line.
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
        // The last slot takes the rest unsplit: with three slots "a b c d" gives "a", "b" and "c
        // d". Two spaces in a row give an empty word between them, and an empty line gives one
        // empty word, so the first slot is filled whatever the line.
        const auto space = count + 1 < N ? line.find(' ') : line.npos;
        out[count++] = line.substr(0, space);
        if (space == line.npos) {
            break;
        }
        line.remove_prefix(space + 1);
    }
    return count;
}

// Gives only the size or nothing, since the first line and a size line word their refusals
// differently. A side of 0 is refused.
std::optional<ClientSize> clientArea(std::string_view width, std::string_view height) {
    const auto w = wholeNumber(width, 1, MAX_CLIENT_SIDE);
    const auto h = wholeNumber(height, 1, MAX_CLIENT_SIDE);
    if (!w || !h) {
        return std::nullopt;
    }
    return ClientSize{static_cast<int>(*w), static_cast<int>(*h)};
}

// The checks go from the general to the particular, so a file of another kind or version is told
// so before its form is judged. The record is filled in only once all of them have passed.
Outcome<> header(std::string_view line, RunRecord& record) {
    // One slot more than the seven words of the form: a word too many makes the count 8 instead of
    // hiding in the height.
    std::array<std::string_view, 8> w;
    const std::size_t n = words(line, w);
    if (w[0] != RECORD_FORMAT) {
        return refusal("not a vemo record");
    }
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
    record.version = *version;
    record.seed = *seed;
    // The start's area is the first entry, at frame 0. The walk over the record leaves this entry
    // out of its size changes, and recordText writes it into the first line.
    record.sizes.push_back({0, *size});
    return done();
}

// A frame number: decimal digits only, no sign, within 64 bits.
std::optional<std::uint64_t> frameNumber(std::string_view text) {
    std::uint64_t value = 0;
    // Nineteen digits are at most 9999999999999999999, below 2^64, so the conversion cannot
    // overflow and its result needs no check. A leading zero is refused, which leaves each number
    // one spelling: "0" passes, "07" does not.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != text.npos ||
        (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    (void)std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<std::uint64_t> hashDigits(std::string_view text) {
    std::uint64_t value = 0;
    // Sixteen hex digits fill 64 bits exactly, so this conversion cannot overflow either. The
    // writer pads with zeros and uses lowercase, so a shorter or uppercase hash is refused.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != text.npos) {
        return std::nullopt;
    }
    (void)std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

// What the reader keeps between the lines of a version 2 record.
struct ReadState {
    std::array<bool, MAX_POINTER + 1> holding{};  // which pointers hold a ball
    // Lines count from 1, so 0 means that no input is waiting. A frame's line clears this and
    // frameInputs, while holding lasts from frame to frame.
    std::uint64_t pendingInputLine = 0;           // the first input line before the next frame's
    std::uint32_t frameInputs = 0;                // input lines before the next frame's
};

Outcome<> checkLine(std::span<const std::string_view> w, RunRecord& record) {
    // The count is tested first because the span has only the words found: reading w[2] of a
    // shorter line would go past its end.
    const auto frame = w.size() == 3 ? frameNumber(w[1]) : std::nullopt;
    const auto hash = w.size() == 3 ? hashDigits(w[2]) : std::nullopt;
    if (!frame || !hash) {
        return refusal(
            "a checkpoint must be \"check F H\": a frame number and 16 lowercase hex digits");
    }
    const std::uint64_t frames = record.elapsed.size();
    // A checkpoint follows its frame's line: once frames 0 to 2 are read, F may be 0, 1 or 2.
    // Before the first frame any F is refused, and the message says "none" since 0 - 1 would wrap.
    if (*frame >= frames) {
        return refusal("a checkpoint of frame " + std::to_string(*frame) +
                       " beyond the run: it follows frame " +
                       (frames == 0 ? std::string("none") : std::to_string(frames - 1)));
    }
    if (!record.checks.empty() && record.checks.back().frame == *frame) {
        return refusal("a second checkpoint of frame " + std::to_string(*frame));
    }
    // Together with the test for a second one, this keeps the checkpoints' frames strictly rising;
    // the walk needs them ordered, as it searches the list by frame.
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
    // A NaN compares false with the limit, so the limit alone would let it through; isfinite
    // refuses it.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > INPUT_COORDINATE_LIMIT) {
        return std::nullopt;
    }
    return value;
}

// An input line's own form: its kind, frame, pointer, ball and coordinates
// as its words spell them, whatever the lines around it.
Outcome<PointerInput> inputForm(std::span<const std::string_view> w) {
    // The word's index in INPUT_WORDS is the kind, just as the writer picks the word by the kind,
    // so the list and the enum must keep the same order. The word must be in the list, which body
    // has checked: any other would give an index past the last kind.
    const auto kind = static_cast<PointerInput::Kind>(
        std::find(std::begin(INPUT_WORDS), std::end(INPUT_WORDS), w[0]) - std::begin(INPUT_WORDS));
    const std::size_t expected = kind == PointerInput::Kind::GRAB   ? 6
                                 : kind == PointerInput::Kind::MOVE ? 5
                                                                    : 3;
    // Appended rather than "\"" + word + ...: GCC 12 warns (-Wrestrict) of
    // an overlap in the inlined concatenation that cannot happen.
    std::string form;
    if (kind == PointerInput::Kind::GRAB) {
        form = "\"grab F P B X Y\"";
    } else if (kind == PointerInput::Kind::MOVE) {
        form = "\"move F P X Y\"";
    } else {
        form.append("\"").append(w[0]).append(" F P\"");
    }
    // Comes before any word after the first is read; the fixed indexes below rely on it.
    if (w.size() != expected) {
        return refusal<PointerInput>("an input must be " + form);
    }
    PointerInput input;
    input.kind = kind;
    const auto frame = frameNumber(w[1]);
    const auto pointer = wholeNumber(w[2], 0, MAX_POINTER);
    if (!frame || !pointer) {
        return refusal<PointerInput>("an input must be " + form +
                                     " with a frame number and a pointer from 0 to " +
                                     std::to_string(MAX_POINTER));
    }
    input.frame = *frame;
    input.pointer = *pointer;
    if (kind == PointerInput::Kind::GRAB) {
        const auto ball = wholeNumber(w[3], 0, BALL_COUNT - 1);
        if (!ball) {
            return refusal<PointerInput>("a grab's ball must be a list index from 0 to " +
                                         std::to_string(BALL_COUNT - 1));
        }
        input.ball = *ball;
    }
    if (kind == PointerInput::Kind::GRAB || kind == PointerInput::Kind::MOVE) {
        // X and Y are the last two words of both forms: w[4] and w[5] of a grab, w[3] and w[4] of
        // a move.
        const auto x = coordinate(w[w.size() - 2]);
        const auto y = coordinate(w[w.size() - 1]);
        if (!x || !y) {
            return refusal<PointerInput>(
                "an input's coordinates must be hex floats (\"%a\", such as 0x1.8p+7) "
                "within " +
                hexFloat(INPUT_COORDINATE_LIMIT) + " of 0");
        }
        input.x = *x;
        input.y = *y;
    }
    return {input, {}};
}

// An input's place: at the boundary right before the next frame's line,
// among no more inputs there than one boundary takes, and from a pointer
// that holds a ball exactly when the input needs one. Takes it into `state`.
Outcome<> inputOrder(const PointerInput& input, const RunRecord& record, ReadState& state) {
    // The count of frames read is the number of the frame whose line comes next: after frames 0 to
    // 4 it is 5. Taking inputs of that frame alone also keeps the list ordered by frame, as the
    // walk needs.
    const std::uint64_t next = record.elapsed.size();
    if (input.frame != next) {
        return refusal("an input of frame " + std::to_string(input.frame) +
                       " must come right before that frame's line, not before frame " +
                       std::to_string(next) + "'s");
    }
    if (++state.frameInputs > MAX_FRAME_INPUTS) {
        return refusal("more than " + std::to_string(MAX_FRAME_INPUTS) + " inputs before frame " +
                       std::to_string(next) + "'s line");
    }
    const bool grab = input.kind == PointerInput::Kind::GRAB;
    bool& holding = state.holding[input.pointer];
    // One comparison covers both refusals: a grab by a pointer that already holds, and any other
    // input from one that does not.
    if (grab == holding) {
        return refusal("pointer " + std::to_string(input.pointer) +
                       (holding ? " grabs while it holds a ball" : " holds no ball"));
    }
    // Set only after the test and its message have used the old value. A grab or a move leaves the
    // pointer holding; the other kinds let go.
    holding = grab || input.kind == PointerInput::Kind::MOVE;
    return done();
}

Outcome<> inputLine(std::span<const std::string_view> w, RunRecord& record, ReadState& state,
                    std::uint64_t lineNumber) {
    const Outcome<PointerInput> input = inputForm(w);
    if (!input.value) {
        return refusal(input.why);
    }
    const Outcome<> placed = inputOrder(*input.value, record, state);
    if (!placed.value) {
        return placed;
    }
    // Only the first waiting input's line is kept, for readRecord to name if the frame's line
    // never comes.
    if (state.pendingInputLine == 0) {
        state.pendingInputLine = lineNumber;
    }
    record.inputs.push_back(*input.value);
    return done();
}

Outcome<> body(std::string_view line, RunRecord& record, ReadState& state,
               std::uint64_t lineNumber) {
    // Digits alone are a frame's line, even when the number is too large, so that gets its own
    // message. An empty line goes on to be refused at the end.
    if (!line.empty() && line.find_first_not_of("0123456789") == line.npos) {
        const auto elapsed = wholeNumber(line, 0, MAX_U32);
        if (!elapsed) {
            return refusal(
                "a frame's elapsed milliseconds must be a whole number from 0 to 4294967295");
        }
        // No order is asked of successive times: they are kept modulo 2^32, so a later frame may
        // have a smaller number.
        record.elapsed.push_back(*elapsed);
        state.pendingInputLine = 0;
        state.frameInputs = 0;
        return done();
    }
    // A grab has six words, the most of any form, so the seventh slot shows that there are too
    // many.
    std::array<std::string_view, 7> w;
    const std::size_t n = words(line, w);
    if (n == 3 && w[0] == "size") {
        const auto size = clientArea(w[1], w[2]);
        if (!size) {
            return refusal("a client area must be two whole numbers from 1 to " +
                           std::to_string(MAX_CLIENT_SIDE));
        }
        // The change belongs to the next frame: after frames 0 to 2 it gets 3. Behind the last
        // frame's line that number equals the frame count, and the walk gives the change at its
        // end.
        record.sizes.push_back({record.elapsed.size(), *size});
        return done();
    }
    // Checkpoints and inputs exist from version 2 on; in a version 1 record the same lines are
    // refused as unknown.
    if (record.version >= 2) {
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
        // A first line without its LF is refused even if it reads well: "size 640 480" cut to
        // "size 640 48" would give another area.
        if (number == 1 && kind != LineKind::WHOLE) {
            return failure(1, kind == LineKind::NONE ? "empty, not a vemo record"
                                                     : "cut short before its end");
        }
        if (kind == LineKind::CUT) {
            record.cut = true;  // a kill in the middle of a write: what came before stands
        }
        // The text of a cut line is not parsed, as "16" may be the start of "160".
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
                // Inputs still waiting are the tail of the list and have the number of the frame
                // that never came. With frames 0 to 4 read, those of frame 5 are dropped, so each
                // input left has its frame.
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
        // Set once the line has been taken, so in a cut record it is the number of the line before
        // the cut one.
        record.lastWholeLine = number;
    }
}

}  // namespace vemo
