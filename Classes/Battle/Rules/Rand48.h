#pragma once
// The battle's own random generator: the 48-bit linear congruential sequence of the C
// library's srand48/lrand48, kept in the battle instead of the process, so that a battle can
// be replayed from its seeds and nothing else in the process moves it.
#include <cstdint>

namespace battle {

class Rand48 {
public:
    // As srand48: only the low 32 bits of the seed count.
    void seed(long value);
    // As lrand48: a non-negative value below 2^31.
    long next();
    // A roll of random mod n; 0 when n is not positive.
    int roll(int n);

private:
    std::uint64_t state_ = 0x1234ABCD330EULL;  // the C library's state before any srand48
};

}  // namespace battle
