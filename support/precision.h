#pragma once

namespace vemo {

// Every stored quantity is a float and every formula runs in double; these
// two spell out the widening and the rounding so that each formula reads as
// its evaluation order. With -ffp-contract=off they are the whole story of
// how the world stays the same bits on every build.
constexpr double f64(float value) {
    return static_cast<double>(value);
}
constexpr float f32(double value) {
    return static_cast<float>(value);
}

}  // namespace vemo
