/*
 * Builds the board layer with its locks and marks, and keeps one card face for each battle card
 * instance. Locks and marks are not stored: the constructor gives them tags by box number, and
 * later calls look them up by tag. Faces are kept in a map instead, made by faceFor on first
 * request, refreshed through showValues and hidden by retire.
 */
#include "Battle/BattleBoardPanel.h"

#include <vector>

#include "Battle/BattleActions.h"
#include "Battle/BattlePlayback.h"
#include "Battle/Rules/BattleCard.h"
#include "Other/CardLayer.h"
#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

namespace {

// Card type 12 gets detail tag 12 on the player's side and 5012 on the opponent's. The two ranges
// stay apart as long as card types are below 5000.
constexpr int kOppDetailOffset = 5000;
constexpr int kLockTag = 700;  // + box tag
const eng::Color3B kRaisedAttack(54, 173, 195);
// A lock or the tutorial's frame over a box lies on the card the box holds, not on its slot
// position (the card's corner): there its middle falls inside the box's drop area.
const eng::Point kOverBox{80, 100};

// Locks over every box that opens after round 1, and a hidden one over the cloud deck.
const int kLockedBoxes[] = {2, 4, 5, 6, 12, 14, 15, 16};

// Tags are the base number plus the box: 501 to 506 for the marks on the player's boxes, 511 to
// 516 for the opponent's, whose boxes are numbered 10 higher, and 712 for the lock of box 12.
std::vector<layout::Row> rows(const BattleActions& at) {
    std::vector<layout::Row> list = {layout::picture("battle/battleLayerBg.png", {0, 0}, 0, layout::kNoTag, {0, 0})};
    for (int box : kLockedBoxes)
        list.push_back(layout::picture("battle/lock.png", at.getCardPos(box) + kOverBox, 5, kLockTag + box));
    list.push_back(layout::picture("battle/lock.png", at.getCardPos(1) + kOverBox, 5, kLockTag + 1));
    for (int box = 1; box <= 6; ++box) {
        list.push_back(layout::picture("battle/ke_me.png", at.getCardPos(box), 999, 500 + box));
        list.push_back(layout::picture("battle/ke_other.png", at.getCardPos(box + 10), 999, 510 + box));
    }
    const struct {
        int box;
        int tag;
    } marks[] = {{2, 600}, {3, 601}, {4, 602}, {6, 603}};
    for (const auto& mark : marks)
        list.push_back(layout::picture("battle/chooseBox.png", at.getCardPos(mark.box) + kOverBox, 10, mark.tag));
    return list;
}

}  // namespace

BattleBoardPanel::BattleBoardPanel(eng::Node* layer, eng::MenuItem::Callback onCardTap) : onCardTap_(std::move(onCardTap)) {
    const eng::Size window = eng::Director::instance().winSize();
    board_ = eng::Layer::create();
    board_->setPosition(layout::designPoint(2, 173));
    layer->addChild(board_, kBoardZ);
    const BattleActions positions(window);
    const layout::Placed placed = layout::place(board_, rows(positions));
    for (eng::Node* node : placed.nodes) {
        if (!node) continue;
        const int tag = node->getTag();
        // Hidden at the start are the lock with tag 701, the counter marks and the tutorial marks.
        // The other locks stay visible until openLocks fades them.
        if (tag == kLockTag + 1 || (tag > 500 && tag < 520) || (tag >= 600 && tag <= 603)) node->setVisible(false);
        if (tag >= 600 && tag <= 603) node->setScale(1.2f);
    }
}

eng::Node* BattleBoardPanel::board() const { return board_; }

CardLayer* BattleBoardPanel::face(int instance) const {
    const auto found = faces_.find(instance);
    return found == faces_.end() ? nullptr : found->second;
}

// A known face comes back as it is, without new values, so call showValues to refresh it. isUser
// matters just when the face is made.
CardLayer* BattleBoardPanel::faceFor(const battle::BattleCard& card, bool isUser) {
    if (CardLayer* known = face(card.instance)) return known;
    const int detailTag = isUser ? card.cardId : card.cardId + kOppDetailOffset;
    CardLayer* made = CardLayer::battleCreate(card.cardId, card.level, card.hierarchy, detailTag, 1, 1, false);
    made->cardItem->setCallback(onCardTap_);
    made->setAnchorPoint({0.5f, 0.5f});
    made->setScale(kHandScale);
    board_->addChild(made, 1);
    faces_[card.instance] = made;
    showValues(*made, card);
    return made;
}

void BattleBoardPanel::showValues(CardLayer& face, const battle::BattleCard& card) {
    face.attack = card.attack;
    face.baseAttack = card.baseAttack;
    face.shownAttack = card.shownAttack;
    face.originalAttack = card.initialAttack;
    face.hp = card.hp;
    face.baseHp = card.baseHp;
    face.shownHp = card.shownHp;
    face.originalHp = card.initialHp;
    face.cost = card.cost;
    face.isFlying = card.flying ? 1 : 0;
    // Attack is tinted when the shown value is above the initial one: 120 against 100 is tinted,
    // 100 or 80 is white.
    face.setAtkColor(card.shownAttack > card.initialAttack ? kRaisedAttack : eng::Color3B::white());
    face.setDefColor(BattlePlayback::hpColour(card.shownHp, card.initialHp));
    face.attAndHpSet();
}

// The face stays in the map and on the board, so face() still returns it. Clearing the tag keeps
// it from being found under its old place.
void BattleBoardPanel::retire(int instance) {
    CardLayer* gone = face(instance);
    if (!gone) return;
    gone->stopAllActions();
    gone->setTag(0);
    gone->setVisible(false);
}

// The two lists together cover the boxes in kLockedBoxes. Other rounds open nothing, so this has
// to be called for both round 2 and round 3.
void BattleBoardPanel::openLocks(int round) {
    const std::vector<int> opening = round == 2 ? std::vector<int>{2, 4, 12, 14}
                                   : round == 3 ? std::vector<int>{5, 6, 15, 16}
                                                : std::vector<int>{};
    for (int box : opening)
        if (eng::Node* lock = board_->getChildByTag(kLockTag + box)) lock->runAction(eng::FadeOut::create(1.0f));
}

// Shows the mark over box 3 for steps from 129 on. Earlier steps change nothing and do not hide
// it.
void BattleBoardPanel::showTutorialMarks(int step) {
    if (step <= 128) return;
    if (eng::Node* mark = board_->getChildByTag(601)) mark->setVisible(true);
}

// Takes the full node tag, such as 513 for the opponent's box 3, and does nothing if no node has
// it.
void BattleBoardPanel::showMark(int tag, bool shown) {
    if (eng::Node* mark = board_->getChildByTag(tag)) mark->setVisible(shown);
}
