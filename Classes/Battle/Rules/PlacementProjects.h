#pragma once
// The combinations of hand cards the placement AI chooses from: every set of hand positions
// the side's MP can pay for, largest sets first and, within a size, the sets holding the
// highest positions first. The table has room for every non-empty set of a full hand (31);
// a set found when it is full is dropped, never written past its end.
#include <array>
#include <vector>

namespace battle {

struct PlacementProject {
    static constexpr int kSize = 5;
    static constexpr int kNone = 6;  // an empty slot: above every hand position
    std::array<int, kSize> positions{kNone, kNone, kNone, kNone, kNone};
    int count = 0;
};

class PlacementProjects {
public:
    static constexpr int kCapacity = 31;

    // Stores the combinations of `size` out of the costs' positions whose summed cost the MP
    // pays for, in the enumeration order; costs.size() is at most PlacementProject::kSize.
    void combine(const std::vector<int>& costs, int size, int mp);
    bool add(const PlacementProject& project);
    void clear() { count_ = 0; }
    int count() const { return count_; }
    const PlacementProject& operator[](int index) const { return table_[static_cast<std::size_t>(index)]; }

private:
    std::array<PlacementProject, kCapacity> table_{};
    int count_ = 0;

    static bool affordable(const std::vector<int>& costs, const std::array<int, PlacementProject::kSize>& slots, int size, int mp);
};

}  // namespace battle
