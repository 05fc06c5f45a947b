/*
 * Advances one 48-bit state by multiply, add and mask; equal seeds therefore give equal rolls.
 */
#include "Rand48.h"

namespace battle {
namespace {
constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xBULL;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;
constexpr std::uint64_t kSeedLow = 0x330EULL;
}  // namespace

void Rand48::seed(long value) {
    const std::uint64_t low32 = static_cast<std::uint64_t>(value) & 0xFFFFFFFFULL;
    state_ = ((low32 << 16) | kSeedLow) & kMask;
}

long Rand48::next() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    // Dropping 17 of 48 bits leaves 31, so the result is never negative.
    return static_cast<long>(state_ >> 17);
}

int Rand48::roll(int n) {
    // Returns before next(), so the sequence does not advance.
    if (n <= 0) return 0;
    return static_cast<int>(next() % n);
}

}  // namespace battle
