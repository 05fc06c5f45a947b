#pragma once
// The duel's field under the player's finger during the placing phase: a touch that begins on
// an own hand card lifts it; dragged onto an open, empty own box it is placed there when its
// cost is paid; a card placed this round is pulled back into the hand by dragging it down; a
// tap opens a card's details, or, while a treasure is aimed, is handed to the treasure rules.
// The held card is kept by its type id and looked up again at every move and release: a round
// message or a redraw may change the hand under the finger.
#include "engine/base/Geometry.h"

namespace eng {
class Touch;
}
class PVPBattleLayer;
struct DuelCard;

class DuelTouchPanel {
public:
    static constexpr int kHandled = 100;
    static constexpr int kOwnCard = 21;
    static constexpr int kRivalCard = 22;

    explicit DuelTouchPanel(PVPBattleLayer& duel) : duel_(duel) {}

    bool ccTouchBegan(eng::Touch* touch);
    void ccTouchMoved(eng::Touch* touch);
    void ccTouchEnded(eng::Touch* touch);
    void ccTouchCancelled(eng::Touch* touch);

    void setKeSpVisible(bool show, int element, int box) const;
    // The open, empty own box whose drop zone holds the field point; 0 none.
    int dropBox(const eng::Point& point) const;

    int touchedCard() const { return touchedCard_; }

private:
    PVPBattleLayer& duel_;
    eng::Point touchStart_;
    int touchedCard_ = kHandled;
    int heldId_ = 0;
    bool touchDragged_ = false;

    eng::Point fieldPoint(const eng::Touch* touch) const;
    bool hits(bool own, int typeId, const eng::Point& point) const;
    int cardAt(bool own, const eng::Point& point, bool fieldOnly) const;
    // The held card while it is still in the own hand; null otherwise.
    const DuelCard* held() const;
    void showCloudLock(bool shown) const;
    void showMarks(const DuelCard& card, const eng::Point& point) const;

    void handCardEnded(const eng::Point& point);
    void dropHeld(const DuelCard& card, const eng::Point& point);
    void ownCardEnded(const eng::Point& point);
    void pullDown();
    void rivalCardEnded(const eng::Point& point);
    void backToHand(int typeId, float duration, bool thenTouchOn) const;
    static bool isTap(const eng::Point& from, const eng::Point& to, float within);
};
