#pragma once
// The duel's field layer: its picture, the locks over the boxes that open in later rounds, the
// element marks, and every card of both sides (hand, field, grave) with the playback's effect
// nodes. Slot points are the card battle's (BattleActions::getCardPos).
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Layer;
class Node;
class Sprite;
}  // namespace eng

class DuelFieldPanel {
public:
    static constexpr int kZ = 8;
    static constexpr int kLockTag = 700;  // + box

    explicit DuelFieldPanel(eng::Node* layer);

    eng::Layer* layer() const { return field_; }
    eng::Point slotPoint(int tag) const;
    // The lock of a box (2, 4, 5, 6, 12, 14, 15, 16, or 1, hidden); null for another box.
    eng::Sprite* lock(int box) const;
    // The lock fades out in 1 s.
    void openLock(int box);

private:
    eng::Layer* field_ = nullptr;
    std::vector<eng::Sprite*> locks_;
};
