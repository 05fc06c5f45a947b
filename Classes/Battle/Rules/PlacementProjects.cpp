#include "PlacementProjects.h"

namespace battle {
namespace {
using Slots = std::array<int, PlacementProject::kSize>;

// The classic recursive choice of k out of n: slot k - 1 takes the highest position first.
void choose(int n, int k, Slots& slots, std::vector<Slots>& out) {
    for (int m = n; m >= k; --m) {
        slots[static_cast<std::size_t>(k - 1)] = m - 1;
        if (k > 1)
            choose(m - 1, k - 1, slots, out);
        else
            out.push_back(slots);
    }
}

// Every choice of `size` out of `n` positions, in the choosing order, made once: a hand has at
// most five cards, so there are few, and the planner asks for them twice a round.
const std::vector<Slots>& choices(int n, int size) {
    static const auto table = [] {
        std::array<std::array<std::vector<Slots>, PlacementProject::kSize + 1>, PlacementProject::kSize + 1> all;
        for (int hand = 1; hand <= PlacementProject::kSize; ++hand)
            for (int k = 1; k <= hand; ++k) {
                Slots slots;
                slots.fill(PlacementProject::kNone);
                choose(hand, k, slots, all[static_cast<std::size_t>(hand)][static_cast<std::size_t>(k)]);
            }
        return all;
    }();
    return table[static_cast<std::size_t>(n)][static_cast<std::size_t>(size)];
}
}  // namespace

inline bool PlacementProjects::affordable(const std::vector<int>& costs, const std::array<int, PlacementProject::kSize>& slots,
                                          int size, int mp) {
    for (int slot = 0; slot < size; ++slot) {
        mp -= costs[static_cast<std::size_t>(slots[static_cast<std::size_t>(slot)])];
        if (mp < 0) return false;
    }
    return true;
}

void PlacementProjects::combine(const std::vector<int>& costs, int size, int mp) {
    const int n = static_cast<int>(costs.size());
    if (size < 1 || size > PlacementProject::kSize || size > n || n > PlacementProject::kSize) return;
    for (const Slots& slots : choices(n, size)) {
        if (!affordable(costs, slots, size, mp)) continue;
        if (count_ >= kCapacity) return;  // a full table drops the rest
        // The choice's slots past `size` hold kNone already.
        PlacementProject& project = table_[static_cast<std::size_t>(count_++)];
        project.positions = slots;
        project.count = size;
    }
}

bool PlacementProjects::add(const PlacementProject& project) {
    if (count_ >= kCapacity) return false;
    table_[static_cast<std::size_t>(count_++)] = project;
    return true;
}

}  // namespace battle
