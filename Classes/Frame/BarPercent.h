#pragma once
// A bar's percentage of a value against its cap or rate; a cap of 0 or less shows 0 %.
class BarPercent {
public:
    static float of(long long value, long long cap) {
        if (cap <= 0) return 0.0f;
        return static_cast<float>(static_cast<double>(value) / static_cast<double>(cap) * 100.0);
    }
    // The same held within 0..100, for bars whose value may run past its cap or below 0.
    static float clamped(long long value, long long cap) {
        const float percent = of(value, cap);
        return percent < 0 ? 0.0f : percent > 100 ? 100.0f : percent;
    }
};
