#pragma once
// Conversions and sums that stay inside their integer type. The rule formulas run on tables
// that a downloaded package may replace: a value far outside the game's range must give the
// nearest bound (and NaN 0), not undefined behaviour. Inside the range they are the plain
// truncating conversion and the plain sum.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Saturating {

template <class Int>
Int fromDouble(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    // The largest value of a 64-bit type is not a double: compare against 2^63 itself.
    constexpr double beyond = -2.0 * static_cast<double>(std::numeric_limits<Int>::min() / 2);
    if (value <= lowest) return std::numeric_limits<Int>::min();
    if (value >= beyond) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

inline int toInt(long long value) {
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

inline long long sum(long long a, long long b) {
    long long out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return out;
}

inline long long difference(long long a, long long b) {
    long long out = 0;
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return out;
}

inline long long product(long long a, long long b) {
    long long out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return (a < 0) == (b < 0) ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return out;
}

}  // namespace Saturating
