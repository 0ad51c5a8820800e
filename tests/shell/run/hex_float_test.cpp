// The run record's coordinates as text: "%a"'s spelling, exact both ways.

#include "shell/run/hex_float.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace vemo {
namespace {

// Coordinates as "%a" spells them, exact both ways, for every kind of double
// an input can hold.
class HexFloats : public ::testing::TestWithParam<std::pair<double, const char*>> {};

TEST_P(HexFloats, AreWrittenAsPrintfWritesThemAndReadBackExactly) {
    const auto [value, text] = GetParam();
    EXPECT_EQ(hexFloat(value), text);
    const auto back = readHexFloat(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << *back;
}

INSTANTIATE_TEST_SUITE_P(Table, HexFloats,
                         ::testing::Values(std::pair{0.0, "0x0p+0"}, std::pair{-0.0, "-0x0p+0"},
                                           std::pair{1.0, "0x1p+0"}, std::pair{1.5, "0x1.8p+0"},
                                           std::pair{0.1, "0x1.999999999999ap-4"},
                                           std::pair{-383.25, "-0x1.7f4p+8"},
                                           std::pair{65536.0, "0x1p+16"},
                                           std::pair{static_cast<double>(0.1f), "0x1.99999ap-4"},
                                           std::pair{1.0 + 0x1p-52, "0x1.0000000000001p+0"},
                                           std::pair{0x1p-1074, "0x0.0000000000001p-1022"}));

}  // namespace
}  // namespace vemo
