// The duel screen's placing by hand: the touch panel's calls back into the screen, the hand
// layout of a round, the server's placements and the card detail.
#include <algorithm>

#include "Battle/DuelFieldPanel.h"
#include "Battle/DuelTouchPanel.h"
#include "Battle/PVPBattleLayer.h"
#include "Cards/CardDetailLayer.h"
#include "Other/BattleCardLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/MenuItem.h"

namespace {

// Tag offset that tells the two sides' card buttons apart: base id 37 is tagged 37 on the own side
// and 5037 on the rival's. introduceCard undoes it, so own base ids have to stay below this
// number.
constexpr int kRivalButtonBase = 5000;
constexpr int kSoulCardFirst = 1000;
constexpr int kSoulCardDetail = 424;
constexpr int kDetailZ = 101;
constexpr float kHandScale = 0.73f;
const eng::Color3B kRaisedAttack(54, 173, 195);
const eng::Color3B kRaisedHp(77, 215, 40);

}  // namespace

bool PVPBattleLayer::onTouchBegan(eng::Touch* touch) { return touch_->ccTouchBegan(touch); }
void PVPBattleLayer::onTouchMoved(eng::Touch* touch) { touch_->ccTouchMoved(touch); }
void PVPBattleLayer::onTouchEnded(eng::Touch* touch) { touch_->ccTouchEnded(touch); }
void PVPBattleLayer::onTouchCancelled(eng::Touch* touch) { touch_->ccTouchCancelled(touch); }

void PVPBattleLayer::touchCallback(eng::Object*) { setTouchEnabled(true); }

eng::Point PVPBattleLayer::slotPoint(int tag) const { return field_->slotPoint(tag); }

void PVPBattleLayer::wireFaceButton(BattleCardLayer* face, bool own) {
    // A face without a button is left alone; its card then has no detail to open through
    // introduceCard.
    if (!face->cardItem) return;
    face->cardItem->setTag(face->baseId + (own ? 0 : kRivalButtonBase));
    face->cardItem->setCallback(eng::bindWeak(this, &PVPBattleLayer::introduceCard));
}

// The price depends on the place in the hand, counted from 1: with a hand of {12, 7, 30}, id 7 is
// priced as place 2. A card that is unknown or not in the hand gives 0, so 0 does not prove that a
// card is free.
int PVPBattleLayer::handCostOf(int typeId) const {
    const DuelSide& own = model_.own;
    const DuelCard* card = own.card(typeId);
    const auto place = std::find(own.hand.begin(), own.hand.end(), typeId);
    if (!card || place == own.hand.end()) return 0;
    return DuelModel::handCost(card->star, own.costCut, static_cast<int>(place - own.hand.begin()) + 1);
}

// Box 2 (forward) raises attack by a tenth, box 4 (middle) hit points by 15 hundredths.
void PVPBattleLayer::placeByTouch(int typeId, int box) {
    // The bonuses below follow only an accepted placement, so a refused one leaves the card's
    // figures untouched.
    if (!placeCard(true, typeId, box)) return;
    DuelCard* card = model_.own.card(typeId);
    BattleCardLayer* face = cardNode(true, typeId);
    if (!card || !face) return;
    face->setCardShade(false);
    face->setFlyVisible(false);
    if (box == 2) {
        // Whole-number division rounds the bonus down: 125 becomes 125 + 12 = 137. The face's base
        // attack is not raised with it.
        card->attack = card->attackShown = card->attack + card->attack / 10;
        face->attack = face->shownAttack = card->attack;
        face->setAtkColor(kRaisedAttack);
    } else if (box == 4) {
        // Multiplying before dividing matters with integers: 130 * 15 / 100 gives 19, so 149,
        // while 15 / 100 taken first would give 0.
        card->hp = card->hpShown = card->hp + card->hp * 15 / 100;
        face->hp = face->shownHp = card->hp;
        face->setDefColor(kRaisedHp);
    }
    face->attAndHpSet();
}

void PVPBattleLayer::withdrawCard(int typeId) {
    DuelCard* card = model_.own.card(typeId);
    BattleCardLayer* face = cardNode(true, typeId);
    if (!card || !face || model_.own.zoneOf(typeId) != DuelZone::Field) return;
    // The hand place it left must still be free.
    const int handTag = card->handSlot;
    // Hand places carry the tags 21 to 25. A child of the battlefield that already has the tag
    // means the place is taken, and the card stays where it is.
    if (handTag < 21 || handTag > 25 || battleField()->getChildByTag(handTag)) return;
    // The refund is what the card cost when it was laid out, whatever place it takes now.
    const int powerBefore = model_.own.power;
    card->slot = handTag;
    face->setTag(handTag);
    returnToHand(*card);
    // The total is rebuilt from the power read before returnToHand, so it does not depend on what
    // that call does to it: 3 power and a cost of 4 give 7.
    model_.own.power = powerBefore + face->cost;
    face->costSet(true, model_.own.power);
    // A movement still running would pull against the flight back to the hand.
    face->stopAllActions();
    face->runAction(eng::Spawn::create(eng::MoveTo::create(0.2f, slotPoint(handTag)), eng::ScaleTo::create(0.2f, kHandScale)));
    // The hand list must be in order again before the side is refreshed, because handCostOf prices
    // a card by its position in that list.
    resetCardPosInCamp();
    ownSideChanged();
}

bool PVPBattleLayer::carriesTreasure(int typeId) const {
    const BattleCardLayer* face = cardNode(true, typeId);
    return face && face->duelArray && face->duelArray->count() > 0;
}

void PVPBattleLayer::ownSideChanged() {
    powerUpdate();
    updateCampCardEnable();
    updateStackCount(true);
}

// Rebuilds the hand list in the order of the cards' slot tags: ids 7, 12 and 30 on slots 23, 21
// and 22 become {12, 30, 7}. An id without a card in the model drops out.
void PVPBattleLayer::resetCardPosInCamp() {
    std::vector<std::pair<int, int>> byTag;
    for (int id : model_.own.hand)
        if (const DuelCard* card = model_.own.card(id)) byTag.emplace_back(card->slot, id);
    std::sort(byTag.begin(), byTag.end());
    model_.own.hand.clear();
    for (const auto& [tag, id] : byTag) model_.own.hand.push_back(id);
}

// In auto fight the round's placement goes as soon as the hands are laid out.
void PVPBattleLayer::addCard() {
    // The flying marks are set after the layout, from the model's flag, so a flying effect used
    // earlier shows on the faces again.
    layOutHands();
    for (int id : model_.own.hand) {
        BattleCardLayer* face = cardNode(true, id);
        const DuelCard* card = model_.own.card(id);
        if (face && card) face->setFlyVisible(card->flying);
    }
    if (battleStyle == 1) packageEmbattleDateToServer();
}

void PVPBattleLayer::addCardToBattleField(int cardId, int slot, bool own) {
    // Only the six field boxes are accepted. Unlike placeByTouch, this path adds no box bonus to
    // the card.
    if (slot < 1 || slot > 6) {
        eng::log("duel: placement of card %d at slot %d ignored", cardId, slot);
        return;
    }
    if (placeCard(own, cardId, slot)) ownSideChanged();
}

eng::RefPtr<eng::Dictionary> PVPBattleLayer::emBattleDicSet(int player, int cardId, int cardTag) {
    eng::RefPtr<eng::Dictionary> record = eng::Dictionary::create();
    record->setObject(eng::Integer::create(player), "player");
    record->setObject(eng::Integer::create(cardId), "cardId");
    record->setObject(eng::Integer::create(cardTag), "cardTag");
    return record;
}

// The detail of the pressed card; a soul card shows the soul picture's card.
void PVPBattleLayer::introduceCard(eng::Object* sender) {
    const auto* item = dynamic_cast<const eng::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    // The tag alone gives the side: 5037 is the rival's card 37, 37 is the own one.
    const bool own = tag < kRivalButtonBase;
    const BattleCardLayer* face = cardNode(own, own ? tag : tag - kRivalButtonBase);
    if (!face) return;
    const int shownId = own && face->baseId >= kSoulCardFirst ? kSoulCardDetail : face->baseId;
    if (CardDetailLayer* detail = CardDetailLayer::create(shownId, face->level, face->hierarchy)) addChild(detail, kDetailZ);
}
