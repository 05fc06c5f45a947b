#pragma once
// What the loading screen shows of a running download: the percent and a "now/total" text whose
// unit is chosen by the total (bytes, kb, M). When the server gives no size, only the bytes
// received are shown and the percent is unknown (negative).
#include <string>

struct DownloadProgress {
    static constexpr int kUnknownPercent = -1;

    int percent = 0;
    std::string text;

    // total <= 0 means the size is not known (yet).
    static DownloadProgress of(double total, double now);
    bool operator==(const DownloadProgress& other) const {
        return percent == other.percent && text == other.text;
    }
};
