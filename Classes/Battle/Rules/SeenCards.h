#pragma once
// Card type -> the newest battle card of that type drawn, in type order, as a map would keep
// it; held in one flat list, since a battle draws a few dozen cards and a node each would cost
// more than the draw.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace battle {

class SeenCards {
public:
    using value_type = std::pair<int, int>;  // card type, instance
    using const_iterator = std::vector<value_type>::const_iterator;

    void reserve(std::size_t count) { entries_.reserve(count); }
    int& operator[](int cardId) {
        const auto at = lowerBound(cardId);
        if (at != entries_.end() && at->first == cardId) return at->second;
        return entries_.insert(at, {cardId, 0})->second;
    }
    int at(int cardId) const {
        const const_iterator found = find(cardId);
        if (found == end()) throw std::out_of_range("SeenCards::at");
        return found->second;
    }
    const_iterator find(int cardId) const {
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), cardId,
                                         [](const value_type& entry, int id) { return entry.first < id; });
        return at != entries_.end() && at->first == cardId ? at : entries_.end();
    }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<value_type> entries_;

    std::vector<value_type>::iterator lowerBound(int cardId) {
        return std::lower_bound(entries_.begin(), entries_.end(), cardId,
                                [](const value_type& entry, int id) { return entry.first < id; });
    }
};

}  // namespace battle
