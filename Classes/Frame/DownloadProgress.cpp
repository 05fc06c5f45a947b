#include "Frame/DownloadProgress.h"

#include <cstdio>

namespace {
constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;

// One amount in the unit its size calls for, as "%.1fM", "%.1fkb" or "%.1fb".
std::string amount(double bytes, double unitBasis) {
    char text[64];
    if (unitBasis > kMega) {
        std::snprintf(text, sizeof text, "%.1fM", bytes / kMega);
    } else if (unitBasis > kKilo) {
        std::snprintf(text, sizeof text, "%.1fkb", bytes / kKilo);
    } else {
        std::snprintf(text, sizeof text, "%.1fb", bytes);
    }
    return text;
}
}  // namespace

DownloadProgress DownloadProgress::of(double total, double now) {
    DownloadProgress progress;
    if (total <= 0 && now <= 0) {
        // Nothing received yet: the start of every transfer.
        progress.percent = 0;
        progress.text = amount(0, 0) + "/" + amount(0, 0);
    } else if (total <= 0) {
        progress.percent = kUnknownPercent;
        progress.text = amount(now, now);
    } else {
        const double share = now >= total ? 100.0 : now / total * 100.0;
        progress.percent = static_cast<int>(share);
        progress.text = amount(now, total) + "/" + amount(total, total);
    }
    return progress;
}
