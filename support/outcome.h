#pragma once

#include <optional>
#include <string>

namespace vemo {

// The value of an Outcome that has nothing to hand back but "it worked".
struct Done {};

// What a reading, a check or a write that may be refused comes to: its
// value, or one line that says why not. Every such function returns one,
// so a caller asks the same two fields everywhere.
template <class T = Done>
struct Outcome {
    std::optional<T> value;
    std::string why;  // empty exactly when there is a value
};

inline Outcome<> done() {
    return {Done{}, {}};
}

template <class T = Done>
Outcome<T> refusal(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace vemo
