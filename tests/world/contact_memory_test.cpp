/*
 * Exercises a map from a ball's number to a flag. entry() inserts false on first lookup and hands
 * back a reference, so it can grow size(), while contains() only asks.
 */
#include "world/contact_memory.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(ContactMemory, EntryInsertsFalseAndKeepsWhatIsWrittenThroughIt) {
    ContactMemory memory;
    memory.reserve(8);
    EXPECT_FALSE(memory.entry(5));
    EXPECT_EQ(memory.size(), 1u);

    memory.entry(5) = true;
    EXPECT_TRUE(memory.entry(5));
    EXPECT_EQ(memory.size(), 1u);  // a second lookup adds nothing

    memory.clear();
    EXPECT_EQ(memory.size(), 0u);
    EXPECT_FALSE(memory.contains(5));
    EXPECT_FALSE(memory.entry(5));
}

TEST(ContactMemory, KeysBeyondTheReservedRoomStillWork) {
    ContactMemory memory;
    // Nothing is reserved first, and the count must be two, not 101.
    memory.entry(0) = true;
    memory.entry(100) = true;
    EXPECT_TRUE(memory.entry(0));
    EXPECT_TRUE(memory.entry(100));
    EXPECT_FALSE(memory.contains(50));
    EXPECT_EQ(memory.size(), 2u);
}

}  // namespace
}  // namespace vemo
