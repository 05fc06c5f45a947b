#include "PlacementProjects.h"

namespace battle {

void PlacementProjects::combine(const std::vector<int>& costs, int size, int mp) {
    const int n = static_cast<int>(costs.size());
    if (size < 1 || size > PlacementProject::kSize || size > n || n > PlacementProject::kSize) return;
    std::array<int, PlacementProject::kSize> slots{};
    slots.fill(PlacementProject::kNone);
    choose(costs, n, size, slots, size, mp);
}

// The classic recursive choice of k out of n: slot k - 1 takes the highest position first.
void PlacementProjects::choose(const std::vector<int>& costs, int n, int k, std::array<int, PlacementProject::kSize>& slots,
                               int size, int mp) {
    for (int m = n; m >= k; --m) {
        slots[static_cast<std::size_t>(k - 1)] = m - 1;
        if (k > 1) {
            choose(costs, m - 1, k - 1, slots, size, mp);
            continue;
        }
        if (!affordable(costs, slots, size, mp)) continue;
        PlacementProject project;
        for (int slot = 0; slot < size; ++slot)
            project.positions[static_cast<std::size_t>(slot)] = slots[static_cast<std::size_t>(slot)];
        project.count = size;
        add(project);
    }
}

bool PlacementProjects::affordable(const std::vector<int>& costs, const std::array<int, PlacementProject::kSize>& slots,
                                   int size, int mp) {
    for (int slot = 0; slot < size; ++slot) {
        mp -= costs[static_cast<std::size_t>(slots[static_cast<std::size_t>(slot)])];
        if (mp < 0) return false;
    }
    return true;
}

bool PlacementProjects::add(const PlacementProject& project) {
    if (count_ >= kCapacity) return false;
    table_[static_cast<std::size_t>(count_++)] = project;
    return true;
}

}  // namespace battle
