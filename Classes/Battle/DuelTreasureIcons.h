#pragma once
// The small icons with which the duel marks a used treasure: on the card it was used on (kept
// in the card's own list, so a marked card cannot be pulled back to the hand) or on the own
// hero's head. An icon that is not permanent lasts until the next round.
#include "engine/base/Values.h"

namespace eng {
class Node;
}
class BattleCardLayer;
class SmallPropIcon;

class DuelTreasureIcons {
public:
    static constexpr int kOnCard = 1;
    static constexpr int kOnHead = 2;
    // removeSmallIconOnCard: a round's expiry, or every icon.
    static constexpr int kExpire = 1;
    static constexpr int kAll = 2;

    // The screen the head icons are laid on.
    explicit DuelTreasureIcons(eng::Node* screen) : screen_(screen) {}

    void addSmallIconOnCard(int propId, BattleCardLayer* card, bool isForever, int useTime);
    void addSmallIconOnHead(int propId, bool isForever, int useTime);
    void removeSmallIconOnCard(BattleCardLayer* card, int mode);
    // 0: a round's expiry of every head icon; a treasure id: that treasure's head icons.
    void removeSmallIconOnHead(int propId);
    static void setSmallIconPositionOnCard(BattleCardLayer* card);
    void setSmallIconPositionOnHead();
    // Every head icon, for a rebuilt duel.
    void clearHead();

    eng::Array* headPropIcons() const { return head_.get(); }

private:
    static SmallPropIcon* make(int propId, int type, bool isForever, int useTime);

    eng::Node* screen_;
    eng::RefPtr<eng::Array> head_ = eng::Array::create();
};
