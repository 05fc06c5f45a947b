#include <gtest/gtest.h>

#include <cstdlib>

#include "Rand48.h"

// The battle's generator must give the C library's sequence for the same seed, so that a
// battle seeded from the clock draws as the system generator would.
TEST(Rand48, FollowsTheSystemSequenceForTheSameSeed) {
    for (long seed : {0L, 1L, 42L, 1'700'000'123'456L, -5L, 0x7FFFFFFFL}) {
        battle::Rand48 own;
        own.seed(seed);
        srand48(seed);
        for (int draw = 0; draw < 200; ++draw) ASSERT_EQ(own.next(), lrand48()) << "seed " << seed << " draw " << draw;
    }
}

TEST(Rand48, OnlyTheLowThirtyTwoBitsOfTheSeedCount) {
    battle::Rand48 a;
    battle::Rand48 b;
    a.seed(5);
    b.seed((1L << 40) + 5);
    for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(a.next(), b.next());
}

TEST(Rand48, RollsAreNonNegativeRemainders) {
    battle::Rand48 own;
    own.seed(99);
    srand48(99);
    for (int draw = 0; draw < 100; ++draw) {
        const int roll = own.roll(7);
        EXPECT_EQ(roll, static_cast<int>(lrand48() % 7));
        EXPECT_GE(roll, 0);
    }
    EXPECT_EQ(own.roll(0), 0);
}

TEST(Rand48, SeparateGeneratorsDoNotShareState) {
    battle::Rand48 first;
    battle::Rand48 second;
    first.seed(7);
    second.seed(7);
    first.next();
    srand48(123);  // the process-wide generator moves on its own
    battle::Rand48 reference;
    reference.seed(7);
    reference.next();
    EXPECT_EQ(first.next(), reference.next());
    battle::Rand48 again;
    again.seed(7);
    EXPECT_EQ(second.next(), again.next());
}
