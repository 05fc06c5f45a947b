/*
 * Turns one finger's touch into a duel action. The start of a touch hit-tests the own hand, then
 * the other own cards, then the rival's, and records the result in touchedCard_: the hand place
 * counted from 1, kOwnCard or kRivalCard. Moves drag only a held hand card, and the release hands
 * over to the handler for the recorded kind. Each release or cancel leaves touchedCard_ at
 * kHandled, which the next touch relies on when it hits nothing. Hit tests and drop zones both use
 * field points.
 */
#include "Battle/DuelTouchPanel.h"

#include <algorithm>
#include <cmath>

#include "Battle/DuelFieldPanel.h"
#include "Battle/PVPBattleLayer.h"
#include "Battle/Rules/ElementCounter.h"
#include "Frame/MyListener.h"
#include "Other/BattleCardLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"

namespace {

// Where a released hand card lands, in field points: x from left to right (both ends), y from
// bottom (included) to top (excluded).
struct DropZone {
    // The own box number, 1 to 6, which is also the slot number asked of the model.
    int box;
    float left, right, bottom, top;
};
// Kept in box order, because dropBox reads the zone of a box at index box - 1. The gaps belong to
// no box: at y 200, x 120 lies between box 2, which ends at 115, and box 3, which starts at 130.
const DropZone kDropZones[] = {
    {1, 5, 115, 0, 170},   {2, 5, 115, 185, 360},   {3, 130, 240, 185, 360},
    {4, 255, 365, 185, 360}, {5, 380, 490, 185, 360}, {6, 505, 615, 185, 360},
};
// Added to the box number to give a node tag: 501 to 506 for the own marks, 511 to 516 for the
// rival ones.
constexpr int kOwnMarkTag = 500;
constexpr int kRivalMarkTag = 510;
constexpr int kLiftedZ = 100;
constexpr float kDragStart = 20;  // a held card counts as dragged once this far from the start
constexpr float kCardTap = 15;    // a tap on a standing card stays this close
// The resting size in the hand; a lifted card grows to 1.0 and backToHand shrinks it again.
constexpr float kHandScale = 0.73f;

bool inZone(const DropZone& zone, const eng::Point& p) {
    return p.x >= zone.left && p.x <= zone.right && p.y >= zone.bottom && p.y < zone.top;
}

void message(const char* text) { MyListener::sharedListener()->addPopBox(text); }

// Accepts null, so callers can pass on the result of a card lookup without checking it.
void pressFace(BattleCardLayer* face) {
    if (face && face->cardItem) face->cardItem->activate();
}

}  // namespace

eng::Point DuelTouchPanel::fieldPoint(const eng::Touch* touch) const {
    return duel_.battleField()->convertToNodeSpace(touch->getLocation());
}

// Each axis is measured by itself and the limit is included: with 15, a move from (100, 100) to
// (115, 85) is still a tap, though it is about 21 points long.
bool DuelTouchPanel::isTap(const eng::Point& from, const eng::Point& to, float within) {
    return std::fabs(to.x - from.x) <= within && std::fabs(to.y - from.y) <= within;
}

// A face that is hidden or has been taken off its parent never counts as hit.
bool DuelTouchPanel::hits(bool own, int typeId, const eng::Point& point) const {
    const BattleCardLayer* face = duel_.cardNode(own, typeId);
    return face && face->isVisible() && face->getParent() && face->boundingBox().containsPoint(point);
}

// The first card of the side (every card shown, or its field only) under the point; 0 none.
int DuelTouchPanel::cardAt(bool own, const eng::Point& point, bool fieldOnly) const {
    const DuelSide& side = duel_.model().side(own);
    if (fieldOnly) {
        for (int id : side.field)
            if (hits(own, id, point)) return id;
        return 0;
    }
    // Where shown cards overlap, the one listed first wins.
    for (const DuelCard& card : side.cards)
        if (hits(own, card.typeId, point)) return card.typeId;
    return 0;
}

const DuelCard* DuelTouchPanel::held() const {
    const DuelSide& own = duel_.model().own;
    // The zone is checked on each call, so a card that left the hand during the touch is no longer
    // offered for dragging or placing.
    if (heldId_ == 0 || own.zoneOf(heldId_) != DuelZone::Hand) return nullptr;
    return own.card(heldId_);
}

// ---- Touch began ----

bool DuelTouchPanel::ccTouchBegan(eng::Touch* touch) {
    const eng::Point point = fieldPoint(touch);
    touchStart_ = point;
    heldId_ = 0;
    touchDragged_ = false;
    const std::vector<int>& hand = duel_.model().own.hand;
    for (std::size_t place = 0; place < hand.size(); ++place) {
        if (!hits(true, hand[place], point)) continue;
        BattleCardLayer* face = duel_.cardNode(true, hand[place]);
        duel_.handMoved = true;
        // Raised above its neighbours so that the dragged card is not covered by them.
        face->getParent()->reorderChild(face, kLiftedZ);
        face->runAction(eng::ScaleTo::create(0.1f, 1.0f));
        // Hand places share this field with kOwnCard, kRivalCard and kHandled, so a place must
        // stay below 21 to be told apart.
        touchedCard_ = static_cast<int>(place) + 1;
        heldId_ = hand[place];
        return true;
    }
    if (cardAt(true, point, false)) touchedCard_ = kOwnCard;
    else if (cardAt(false, point, false)) touchedCard_ = kRivalCard;
    // A touch that hit nothing is claimed too; with touchedCard_ still at kHandled, its release
    // only clears the marks and flags.
    return true;
}

// ---- Touch moved ----

void DuelTouchPanel::ccTouchMoved(eng::Touch* touch) {
    if (duel_.battleStyle == 1 || !duel_.handMoved || !duel_.canPlace) return;
    const DuelCard* card = held();
    BattleCardLayer* face = card ? duel_.cardNode(true, card->typeId) : nullptr;
    if (!face || !face->touchEnable()) return;
    const eng::Point point = fieldPoint(touch);
    // Stays set until the touch ends: a card dragged 50 points away and brought back to its start
    // is not taken for a tap.
    if (!isTap(touchStart_, point, kDragStart)) touchDragged_ = true;
    // A card that cannot fly is refused by box 1, so the lock is shown while it is dragged.
    if (!card->flying) showCloudLock(true);
    // Moved by the finger's step, not set to the finger's position, so the card does not jump when
    // it is gripped off centre.
    face->setPosition(face->getPosition() + touch->getLocation() - touch->getPreviousLocation());
    showMarks(*card, point);
}

void DuelTouchPanel::showMarks(const DuelCard& card, const eng::Point& point) const {
    // Clearing first removes the marks of the box the finger has just left.
    setKeSpVisible(false, 0, 0);
    DuelModel& model = const_cast<DuelModel&>(duel_.model());
    if (inZone(kDropZones[0], point)) {
        if (!model.own.cardAtSlot(1)) setKeSpVisible(true, card.element, 1);
        return;
    }
    if (const int box = dropBox(point)) setKeSpVisible(true, card.element, box);
}

int DuelTouchPanel::dropBox(const eng::Point& point) const {
    DuelModel& model = const_cast<DuelModel&>(duel_.model());
    if (inZone(kDropZones[0], point)) return model.own.cardAtSlot(1) ? 0 : 1;
    for (int box = 2; box <= 6; ++box) {
        // Box 3 needs no flag, boxes 2 and 4 share one, and boxes 5 and 6 share the other.
        const bool open = box == 3 || (box <= 4 ? model.boxes24Open : model.boxes56Open);
        if (inZone(kDropZones[box - 1], point) && open && !model.own.cardAtSlot(box)) return box;
    }
    return 0;
}

void DuelTouchPanel::setKeSpVisible(bool show, int element, int box) const {
    eng::Node* field = duel_.battleField();
    const auto mark = [field](int tag, bool shown) {
        if (eng::Node* node = field->getChildByTag(tag)) node->setVisible(shown);
    };
    // Hiding clears the marks of all six boxes; element and box are ignored, hence the zeros
    // callers pass.
    if (!show) {
        for (int b = 1; b <= 6; ++b) {
            mark(kOwnMarkTag + b, false);
            mark(kRivalMarkTag + b, false);
        }
        return;
    }
    // The rival's slots are numbered 10 above the own ones, so own box 3 faces slot 13.
    const DuelCard* facing = const_cast<DuelModel&>(duel_.model()).rival.cardAtSlot(box + 10);
    if (!facing) {
        mark(kOwnMarkTag + box, false);
        mark(kRivalMarkTag + box, false);
        return;
    }
    // Seen from the held card: over box 3, countering the facing card shows tag 503 and being
    // countered by it shows tag 513. A neutral pair shows neither.
    switch (battle::ElementCounter::marker(element, facing->element)) {
        case battle::ElementCounter::Marker::Counters: mark(kOwnMarkTag + box, true); break;
        case battle::ElementCounter::Marker::Countered: mark(kRivalMarkTag + box, true); break;
        case battle::ElementCounter::Marker::None: break;
    }
}

void DuelTouchPanel::showCloudLock(bool shown) const {
    if (eng::Sprite* lock = duel_.fieldPanel().lock(1)) lock->setVisible(shown);
}

// ---- Touch ended ----

void DuelTouchPanel::ccTouchEnded(eng::Touch* touch) {
    const eng::Point point = fieldPoint(touch);
    // Done before the kHandled return, so each release clears the lock, the marks and handMoved,
    // whatever the touch began on.
    showCloudLock(false);
    setKeSpVisible(false, 0, 0);
    duel_.handMoved = false;
    if (touchedCard_ == kHandled) return;
    if (touchedCard_ == kOwnCard) ownCardEnded(point);
    else if (touchedCard_ == kRivalCard) rivalCardEnded(point);
    else handCardEnded(point);
    touchDragged_ = false;
    heldId_ = 0;
}

void DuelTouchPanel::ccTouchCancelled(eng::Touch*) {
    showCloudLock(false);
    setKeSpVisible(false, 0, 0);
    duel_.handMoved = false;
    // Should a release still follow the cancel, it finds nothing left to act on.
    touchedCard_ = kHandled;
    for (int id : duel_.model().own.hand) backToHand(id, 0.2f, true);
    heldId_ = 0;
    touchDragged_ = false;
}

void DuelTouchPanel::handCardEnded(const eng::Point& point) {
    touchedCard_ = kHandled;
    const DuelCard* card = held();
    if (!card) {
        // The hand changed under the finger: nothing is placed, the hand closes up again.
        eng::log("duel: the held card %d left the hand during the touch", heldId_);
        duel_.layOutHands();
        return;
    }
    const std::vector<int> hand = duel_.model().own.hand;  // placing changes the hand
    for (int id : hand)
        if (id != heldId_ || !hits(true, id, point)) backToHand(id, 0.2f, false);
    if (!hits(true, heldId_, point)) {
        duel_.ownSideChanged();
        return;
    }
    if (isTap(touchStart_, point, kDragStart) && !touchDragged_) {
        if (duel_.usingPropId == 0) {
            pressFace(duel_.cardNode(true, heldId_));
            backToHand(heldId_, 0.1f, false);
            return;
        }
        duel_.aimedTap(true, true, heldId_);
    }
    dropHeld(*card, point);
    duel_.ownSideChanged();
}

void DuelTouchPanel::dropHeld(const DuelCard& card, const eng::Point& point) {
    const int box = dropBox(point);
    // Zero covers a release outside the zones as well as one on a closed or occupied box.
    if (box == 0) {
        backToHand(card.typeId, 0.2f, true);
        return;
    }
    if (box == 1 && !card.flying) {
        backToHand(card.typeId, 0.2f, true);
        message("该卡牌没有飞行技能，不能放置于云台");
        return;
    }
    // A cost equal to the power left is accepted: cost 3 with power 3 places the card, cost 4
    // sends it back.
    if (duel_.handCostOf(card.typeId) > duel_.model().own.power) {
        backToHand(card.typeId, 0.2f, true);
        return;
    }
    duel_.placeByTouch(card.typeId, box);
}

void DuelTouchPanel::ownCardEnded(const eng::Point& point) {
    touchedCard_ = kHandled;
    if (isTap(touchStart_, point, kCardTap)) {
        if (duel_.usingPropId != 0) {
            // An aimed treasure looks at field cards only, while a plain tap below opens any shown
            // own card. The id is 0 when no field card is under the point.
            duel_.aimedTap(true, false, cardAt(true, point, true));
            return;
        }
        pressFace(duel_.cardNode(true, cardAt(true, point, false)));
        return;
    }
    // y grows upwards, so a pull that began at y 300 counts once it is released below 285.
    if (point.y < touchStart_.y - kCardTap && duel_.battleStyle != 1 && duel_.canPlace) pullDown();
}

// The first own field card under the touch's start goes back to the hand, unless it has fought
// or carries a treasure.
void DuelTouchPanel::pullDown() {
    const std::vector<int> field = duel_.model().own.field;
    for (int id : field) {
        // Tested at the start of the touch, because by now the finger has moved down off the card.
        if (!hits(true, id, touchStart_)) continue;
        const DuelCard* card = duel_.model().own.card(id);
        if (!card || card->roundsOnField > 0 || duel_.carriesTreasure(id)) {
            message("此张卡牌已战斗过，不可当逃兵");
            // Goes on to the next field card, since another one may overlap the same point.
            continue;
        }
        duel_.withdrawCard(id);
        return;
    }
}

void DuelTouchPanel::rivalCardEnded(const eng::Point& point) {
    touchedCard_ = kHandled;
    if (!isTap(touchStart_, point, kCardTap)) return;
    if (duel_.usingPropId != 0) {
        duel_.aimedTap(false, false, cardAt(false, point, true));
        return;
    }
    pressFace(duel_.cardNode(false, cardAt(false, point, false)));
}

void DuelTouchPanel::backToHand(int typeId, float duration, bool thenTouchOn) const {
    BattleCardLayer* face = duel_.cardNode(true, typeId);
    const DuelCard* card = duel_.model().own.card(typeId);
    // Ids that have left the hand are skipped, so callers can run through a list that may be out
    // of date.
    if (!face || !card || duel_.model().own.zoneOf(typeId) != DuelZone::Hand) return;
    // Stops the growth begun when the card was lifted, which would otherwise compete with the
    // shrink below.
    face->stopAllActions();
    eng::FiniteTimeAction* back = eng::Spawn::create(eng::ScaleTo::create(duration, kHandScale),
                                                     eng::MoveTo::create(duration, duel_.slotPoint(card->slot)));
    if (!thenTouchOn) {
        face->runAction(back);
        return;
    }
    PVPBattleLayer* duel = &duel_;
    face->runAction(eng::Sequence::create(back, eng::CallFunc::create([duel] { duel->touchCallback(nullptr); })));
}
