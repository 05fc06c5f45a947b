#pragma once
// Short lists of at most one side's field: the candidate lists of the skills and formations,
// kept in place instead of on the heap, since a fight builds many of them.
#include <cstddef>
#include <utility>

namespace battle {

struct BattleCard;

template <typename T>
class FieldList {
public:
    static constexpr std::size_t kCapacity = 6;  // the boxes of a side

    void push_back(T item) {
        if (size_ < kCapacity) items_[size_++] = std::move(item);
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](std::size_t index) const { return items_[index]; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }
    // Removes the entry at `index`, keeping the order of the others.
    void erase(std::size_t index) {
        for (std::size_t i = index + 1; i < size_; ++i) items_[i - 1] = items_[i];
        --size_;
    }

private:
    T items_[kCapacity] = {};
    std::size_t size_ = 0;
};

using CardList = FieldList<BattleCard*>;

}  // namespace battle
