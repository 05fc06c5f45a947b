#pragma once
// The card picking's rules that know no nodes: where the pool's cards and the pick lists'
// entries go, and the pool itself (which cards are still there to take).
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

namespace cardpick {

constexpr std::size_t kCardsPerPage = 15;
constexpr std::size_t kCardsPerRow = 5;
constexpr float kPageWidth = 600;
constexpr float kPoolHeight = 530;
constexpr float kListViewWidth = 430;
constexpr float kListEntryWidth = 110;

// The pool's content width: one page of 585 for up to 15 cards, else 600 a page less 10.
float poolWidth(std::size_t cards);
// Where the pool's card at `index` goes: 5 a row, rows at y 365, 190 and 15, pages 600 apart.
eng::Point poolPlace(std::size_t index);
// A pick list's content width (at least its view's) and the offset that shows its end.
float pickListWidth(std::size_t entries);
float pickListOffset(std::size_t entries);
float pickEntryX(std::size_t entry);

// The card type id of a pool or pick-list entry ("Id", a number or its text); none without one.
std::optional<int> cardId(const eng::Object* entry);

// The cards laid out by the server and which of them were taken.
class Pool {
public:
    Pool() = default;
    explicit Pool(std::vector<int> ids);
    // Takes the last card of that type still in the pool: its position, or none when the pool
    // holds no such card any more (a pick named twice, or a type it never had).
    std::optional<std::size_t> take(int id);
    bool isTaken(std::size_t index) const { return index < taken_.size() && taken_[index]; }
    std::size_t size() const { return ids_.size(); }

private:
    std::vector<int> ids_;
    std::vector<bool> taken_;
};

}  // namespace cardpick
