/*
 * Scales a uniform draw to a list index and clamps it to the last item, since the draw may reach
 * 1. Cards are filtered before the draw, so the candidates share the range evenly.
 */
#include "Frame/SampleDraw.h"

#include <cstdlib>
#include <vector>

float SampleDraw::nextUniform() { return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f); }

long SampleDraw::tipIndex(std::size_t count, float r) {
    if (count == 0) return -1;
    // With 5 tips, r = 0.5 gives index 2; index 4 needs r = 1.
    long index = static_cast<long>(r * static_cast<float>(count - 1));
    if (index < 0) index = 0;
    if (index > static_cast<long>(count) - 1) index = static_cast<long>(count) - 1;
    return index;
}

eng::Dictionary* SampleDraw::sampleCard(const eng::Array* cards, float r,
                                        const std::function<bool(const eng::Dictionary& row)>& hasPicture) {
    if (!cards) return nullptr;
    std::vector<eng::Dictionary*> candidates;
    for (std::size_t i = 0; i < cards->count(); ++i) {
        auto* row = cards->at<eng::Dictionary>(i);
        if (row && row->intForKey("star") > 3 && hasPicture(*row)) candidates.push_back(row);
    }
    if (candidates.empty()) return nullptr;
    // With 4 candidates r = 1 gives 4, one past the end, which the next line brings back to 3.
    std::size_t index = static_cast<std::size_t>(r * static_cast<float>(candidates.size()));
    if (index >= candidates.size()) index = candidates.size() - 1;
    return candidates[index];
}
