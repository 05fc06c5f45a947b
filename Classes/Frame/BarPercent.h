#pragma once
// A bar's percentage of a value against its cap or rate; a cap of 0 or less shows 0 %.
class BarPercent {
public:
    static float of(long long value, long long cap) {
        if (cap <= 0) return 0.0f;
        return static_cast<float>(static_cast<double>(value) / static_cast<double>(cap) * 100.0);
    }
};
