/*
 * Turns touches on the battle board into card moves, taps and treasure targets. ccTouchBegan
 * records what lies under the finger in selection_ and selectedInstance_, ccTouchMoved drags a
 * picked hand card, and ccTouchEnded hands the release to the handler for that selection.
 * HandPlacement decides and changes the battle model first; the card faces follow afterwards. A
 * face's tag repeats the place of its card in the model, so both have to change together. Ending
 * or cancelling a touch also clears the highlight, the lock and the counter marks.
 */
#include "Battle/BattleTouchPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Battle/BattleActions.h"
#include "Battle/BattleBoardPanel.h"
#include "Battle/BattleControlPanel.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/ElementCounter.h"
#include "Battle/Rules/HandPlacement.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Other/CardLayer.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"

namespace {

using battle::HandPlacement;

// Where a released hand card lands, in board points: x from left to right (both ends), y from
// bottom (included) to top (excluded).
struct DropArea {
    // The box number must equal the entry's position in the table plus one, because areaOf indexes
    // by it.
    int box;
    float left, right, bottom, top;
    const char* logText;
};
// The areas leave gaps that belong to no box: a release at (120, 200) falls between boxes 2 and 3,
// and the card goes back to the hand.
const DropArea kDropAreas[] = {
    {1, 5, 115, 0, 170, "int cloudDeck"},
    {2, 5, 115, 185, 360, "int begin"},
    {3, 130, 240, 185, 360, "in left"},
    {4, 255, 365, 185, 360, "int mid"},
    {5, 380, 490, 185, 360, "int right"},
    {6, 505, 615, 185, 360, "int advei"},
};
// These repeat the bottom and top of boxes 2 to 6 in the table above, for a quick test of the
// whole row. Change both together, or the row test will cut off part of an area.
constexpr float kFieldRowBottom = 185;
constexpr float kFieldRowTop = 360;

// The highlight over a box the picked card may enter: a blinking light, offset from the box's
// slot position.
const layout::Row kLightRow = layout::picture("battle/lightBox.png", {80, 104});
constexpr float kLightScale = 0.68f;
constexpr unsigned char kLightDim = 80;
constexpr unsigned char kLightBright = 250;

constexpr int kCloudLockTag = 701;
constexpr int kOwnMarkTag = 500;
constexpr int kOtherMarkTag = 510;
constexpr int kLiftedZ = 100;
constexpr float kLiftedScale = 1.0f;
constexpr float kDragStart = 20;  // a hand card is dragged once it is this far from the start
constexpr float kCardTap = 15;    // a tap on a standing card stays this close
constexpr float kTakeBackDrop = 15;
constexpr int kOwnHandTag = 20;

// The tutorial's marks of the boxes and the menus it enables as its placements are made.
constexpr int kMarkForward = 600;
constexpr int kMarkLeft = 601;
constexpr int kMarkMid = 602;
constexpr int kMarkAdviser = 603;

bool inArea(const DropArea& area, const eng::Point& point) {
    return point.x >= area.left && point.x <= area.right && point.y >= area.bottom && point.y < area.top;
}

// The box must be from 1 to 6; there is no range check.
const DropArea& areaOf(int box) { return kDropAreas[box - 1]; }

}  // namespace

BattleTouchPanel::BattleTouchPanel(Screen screen) : screen_(std::move(screen)) {}

// ---- Hit-testing ----

eng::Point BattleTouchPanel::boardPoint(const eng::Touch* touch) const {
    return screen_.board->convertToNodeSpace(touch->getLocation());
}

// A card whose face is missing or hidden cannot be touched, even if the model still lists it. The
// point is in board coordinates, so the face's bounding box has to be in them too.
bool BattleTouchPanel::hits(int instance, const eng::Point& point) const {
    const CardLayer* face = screen_.face(instance);
    return face && face->isVisible() && face->boundingBox().containsPoint(point);
}

int BattleTouchPanel::seenCardAt(bool isUser, const eng::Point& point) const {
    // Each entry's second value is the card instance. The result 0 means no card, which is why
    // callers can test the id directly.
    for (const auto& seen : screen_.battle->side(isUser).seen)
        if (hits(seen.second, point)) return seen.second;
    return 0;
}

int BattleTouchPanel::fieldCardAt(bool isUser, const eng::Point& point) const {
    for (int id : screen_.battle->side(isUser).field)
        if (hits(id, point)) return id;
    return 0;
}

int BattleTouchPanel::tutorialStep() const { return newbieLayoutId_int; }

// The allowed area is a square with its edge included: within 15, an offset of (15, 15) is still a
// tap, while (16, 0) is not.
bool BattleTouchPanel::isTap(const eng::Point& from, const eng::Point& to, float within) {
    return std::fabs(to.x - from.x) <= within && std::fabs(to.y - from.y) <= within;
}

// ---- Touch began ----

bool BattleTouchPanel::ccTouchBegan(eng::Touch* touch) {
    const eng::Point point = boardPoint(touch);
    touchStart_ = point;
    // A touch that begins on nothing must not act on the card an earlier touch picked.
    selection_ = kNothing;
    selectedInstance_ = 0;
    dragged_ = false;
    // Passes the current tutorial step to the model before this touch asks it for any placement.
    screen_.battle->setTutorialStep(tutorialStep());
    const std::vector<int>& hand = screen_.battle->side(true).hand;
    for (std::size_t place = 0; place < hand.size(); ++place) {
        if (!hits(hand[place], point)) continue;
        CardLayer* face = screen_.face(hand[place]);
        dragActive_ = true;
        cardPlaceArea(true, screen_.battle->card(hand[place])->flying);
        // Lifts the face above its neighbours so that it is not covered while being dragged across
        // them.
        face->getParent()->reorderChild(face, kLiftedZ);
        face->runAction(eng::ScaleTo::create(0.1f, kLiftedScale));
        // Hand places are stored counting from 1, so the third card gives 3. Values up to
        // kHandLimit therefore mean a hand card, and the markers for standing cards have to lie
        // above that.
        selection_ = static_cast<int>(place) + 1;
        selectedInstance_ = hand[place];
        return true;
    }
    // The seen cards keep one card of each type, the last drawn; a field card of a type drawn
    // again later is still a card under the finger (a treasure may be aimed at it).
    if (seenCardAt(true, point) || fieldCardAt(true, point))
        selection_ = kOwnCard;
    else if (seenCardAt(false, point) || fieldCardAt(false, point))
        selection_ = kOpponentCard;
    return true;
}

// ---- Touch moved ----

bool BattleTouchPanel::mayDrag(const battle::BattleCard& card) const {
    // Every condition must hold at each move, so a drag stops following the finger as soon as the
    // player may no longer act. dragActive_ is set when a hand card is picked and cleared when the
    // touch ends or is cancelled.
    const CardLayer* face = screen_.face(card.instance);
    return dragActive_ && face && face->touchEnable() && screen_.mayAct() &&
           HandPlacement::dragAllowed(tutorialStep(), card.tag);
}

void BattleTouchPanel::ccTouchMoved(eng::Touch* touch) {
    const battle::Battle& fight = *screen_.battle;
    // In mode 1 no card follows the finger. dragged_ then stays false, so a release cannot place a
    // card either.
    if (fight.mode() == 1 || selection_ > battle::Battle::kHandLimit || selectedInstance_ == 0) return;
    const battle::BattleCard* card = fight.card(selectedInstance_);
    CardLayer* face = screen_.face(selectedInstance_);
    if (!card || !face || !mayDrag(*card)) return;
    const eng::Point point = boardPoint(touch);
    // moved_ and dragged_ differ: any accepted move sets dragged_, but moved_ needs more than 20
    // points on one axis. Once set, moved_ lasts until the release, so a card dragged 30 points
    // out and brought back near its start is treated as a drop, not as a tap.
    const bool far = std::fabs(point.x - touchStart_.x) > kDragStart || std::fabs(point.y - touchStart_.y) > kDragStart;
    // In the tutorial only its first placing step counts a drag as moved.
    if (far && (tutorialStep() == 0 || tutorialStep() == 133)) moved_ = true;
    if (!card->flying) showCloudLock(true);
    // Adding the finger's last step, instead of jumping to the touch point, keeps the spot where
    // the card was grabbed under the finger.
    face->setPosition(face->getPosition() + touch->getLocation() - touch->getPreviousLocation());
    dragged_ = true;
    if (tutorialStep() == 0) showCounterMarks(*card, point);
}

void BattleTouchPanel::showCounterMarks(const battle::BattleCard& card, const eng::Point& point) const {
    // Clearing all marks on every move removes the mark of a box the card has just left.
    setKeSpVisible(false, 0, 0);
    const battle::Battle& fight = *screen_.battle;
    if (inArea(areaOf(1), point) && !fight.cardAt(1)) {
        setKeSpVisible(true, card.element, 1);
        return;
    }
    if (point.y < kFieldRowBottom || point.y >= kFieldRowTop) return;
    for (int box = 2; box <= battle::Battle::kBoxes; ++box) {
        if (inArea(areaOf(box), point) && !fight.cardAt(box) && fight.boxOpen(box)) {
            setKeSpVisible(true, card.element, box);
            return;
        }
    }
}

void BattleTouchPanel::setKeSpVisible(bool show, int element, int boxTag) const {
    const auto mark = [&](int tag, bool shown) {
        if (eng::Node* node = screen_.board->getChildByTag(tag)) node->setVisible(shown);
    };
    if (!show) {
        for (int box = 1; box <= battle::Battle::kBoxes; ++box) {
            mark(kOwnMarkTag + box, false);
            mark(kOtherMarkTag + box, false);
        }
        return;
    }
    // The opponent's box has the same number plus ten. Over box 3 the facing card is cardAt(13),
    // and the two marks have tags 503 and 513. With no facing card there is nothing to compare, so
    // both are hidden.
    const int box = boxTag % 10;
    const battle::BattleCard* facing = screen_.battle->cardAt(box + 10);
    if (!facing) {
        mark(kOwnMarkTag + box, false);
        mark(kOtherMarkTag + box, false);
        return;
    }
    switch (battle::ElementCounter::marker(element, facing->element)) {
        case battle::ElementCounter::Marker::Counters: mark(kOwnMarkTag + box, true); break;
        case battle::ElementCounter::Marker::Countered: mark(kOtherMarkTag + box, true); break;
        case battle::ElementCounter::Marker::None: break;
    }
}

void BattleTouchPanel::showCloudLock(bool shown) const {
    if (eng::Node* lock = screen_.board->getChildByTag(kCloudLockTag)) lock->setVisible(shown);
}

// ---- The box highlight ----

void BattleTouchPanel::cardPlaceArea(bool show, bool canFly) {
    // Removing the old layer first keeps repeated calls from stacking highlights; hiding needs no
    // more than this.
    if (screen_.board->getChildByTag(kHighlightTag)) screen_.board->removeChildByTag(kHighlightTag);
    if (!show) return;
    const battle::Battle& fight = *screen_.battle;
    const BattleActions positions(eng::Director::instance().winSize());
    std::vector<layout::Row> rows;
    for (int box = 1; box <= battle::Battle::kBoxes; ++box) {
        if (fight.cardAt(box)) continue;
        // Box 1 lights up for flying cards and box 3 whenever it is free. Boxes 2 and 4 follow the
        // state of box 2, and 5 and 6 that of box 5. The light is only a hint: on release dropBox
        // asks boxOpen about the very box under the card.
        const bool open = box == 1   ? canFly
                          : box == 3 ? true
                          : box <= 4 ? fight.boxOpen(2)
                                     : fight.boxOpen(5);
        if (!open) continue;
        layout::Row light = kLightRow;
        light.at = light.at + positions.getCardPos(box);
        rows.push_back(light);
    }
    eng::Layer* highlight = eng::Layer::create();
    screen_.board->addChild(highlight, -1, kHighlightTag);
    for (eng::Node* node : layout::place(highlight, rows).nodes) {
        if (!node) continue;
        node->setScale(kLightScale);
        // Starting at the dim value makes the loop seamless: one second up from 80 to 250, one
        // second back to 80.
        node->setOpacity(kLightDim);
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(1.0f, kLightBright), eng::FadeTo::create(1.0f, kLightDim))));
    }
}

// ---- Touch ended ----

void BattleTouchPanel::ccTouchEnded(eng::Touch* touch) {
    const eng::Point point = boardPoint(touch);
    showCloudLock(false);
    setKeSpVisible(false, 0, 0);
    cardPlaceArea(false, false);
    dragActive_ = false;
    // The order matters only while kOwnCard and kOpponentCard are greater than kHandLimit;
    // otherwise this first branch would take their touches.
    if (selection_ <= battle::Battle::kHandLimit)
        handCardEnded(point);
    else if (selection_ == kOwnCard)
        ownCardEnded(point);
    else if (selection_ == kOpponentCard)
        opponentCardEnded(point);
    // Cleared last because handCardEnded reads it to tell a drop from a mere release.
    dragged_ = false;
}

// A cancelled touch places nothing: the picked card goes back to its place.
void BattleTouchPanel::ccTouchCancelled(eng::Touch*) {
    showCloudLock(false);
    setKeSpVisible(false, 0, 0);
    cardPlaceArea(false, false);
    dragActive_ = false;
    dragged_ = false;
    moved_ = false;
    // Sends the whole hand back, not just the picked card, so a face caught halfway through a move
    // also ends at its place.
    for (int id : screen_.battle->side(true).hand)
        if (CardLayer* face = screen_.face(id)) backToHand(*screen_.battle->card(id), *face, 0.2f, true);
    selection_ = kNothing;
    selectedInstance_ = 0;
}

void BattleTouchPanel::handCardEnded(const eng::Point& point) {
    battle::Battle& fight = *screen_.battle;
    const std::vector<int> hand = fight.side(true).hand;  // placing changes the hand
    for (int id : hand) {
        CardLayer* face = screen_.face(id);
        if (!face) continue;
        const battle::BattleCard& card = *fight.card(id);
        // Every hand card other than the picked one is sent to its place, and so is the picked one
        // if the finger is no longer over its face.
        if (id != selectedInstance_ || !hits(id, point)) {
            backToHand(card, *face, 0.2f, false);
            continue;
        }
        selection_ = kNothing;
        if (isTap(touchStart_, point, kDragStart) && !moved_) {
            // False means the card's own item was activated. The rest of the hand and
            // ownSideChanged are then skipped; moved_ needs no reset, as it is already false on
            // this path.
            if (!handCardTapped(*face)) return;
            continue;
        }
        // A release places the card only after it was dragged there.
        if (!dragged_) {
            backToHand(card, *face, 0.2f, true);
            continue;
        }
        dropHandCard(card, *face, point);
    }
    screen_.ownSideChanged();
    moved_ = false;
}

bool BattleTouchPanel::handCardTapped(CardLayer& face) {
    const battle::BattleCard& card = *screen_.battle->card(selectedInstance_);
    // With no treasure in use a tap activates the card's item. Otherwise the tap offers this card
    // as the treasure's target, and the return value tells handCardEnded to finish its loop.
    if (treasureInUse() == 0) {
        if (face.cardItem) face.cardItem->activate();
        backToHand(card, face, 0.1f, false);
        return false;
    }
    // Chosen, the picked card goes back to its place at once; refused, as any other refusal.
    if (chooseTarget(face.getTag(), true))
        backToHand(card, face, 0.1f, false);
    else
        backToHand(card, face, 0.2f, true);
    return true;
}

void BattleTouchPanel::dropHandCard(const battle::BattleCard& card, CardLayer& face, const eng::Point& point) {
    const int box = dropBox(point);
    if (box == 0) {
        backToHand(card, face, 0.2f, true);
        return;
    }
    eng::log("%s", areaOf(box).logText);
    // Flying is tested separately before place, because this is the one refusal that shows the
    // player a message. Nothing in the model has changed yet, so returning the face is enough.
    if (box == 1 && !HandPlacement::mayFly(*screen_.battle, card)) {
        eng::log("the card can't fly!");
        backToHand(card, face, 0.2f, true);
        MyListener::sharedListener()->addPopBox("该卡牌没有飞行技能，不能放置于云台");
        return;
    }
    // Closed, taken, kept free by the tutorial or too dear: the card goes back without a word.
    if (HandPlacement::place(*screen_.battle, card.instance, box) != HandPlacement::Refusal::None) {
        backToHand(card, face, 0.2f, true);
        return;
    }
    placed(card, face, box);
}

// Returns the free box under the point, or 0 if there is none. For (300, 200) that is box 4,
// provided it is empty and open; (300, 360) gives 0 because the top edge is excluded. Box 1 is
// checked only for being empty, and dropHandCard tests flying afterwards.
int BattleTouchPanel::dropBox(const eng::Point& point) const {
    const battle::Battle& fight = *screen_.battle;
    if (inArea(areaOf(1), point)) return fight.cardAt(1) ? 0 : 1;
    if (point.y < kFieldRowBottom || point.y >= kFieldRowTop) return 0;
    for (int box = 2; box <= battle::Battle::kBoxes; ++box)
        if (inArea(areaOf(box), point) && !fight.cardAt(box) && fight.boxOpen(box)) return box;
    return 0;
}

void BattleTouchPanel::placed(const battle::BattleCard& card, CardLayer& face, int box) {
    const BattleActions positions(eng::Director::instance().winSize());
    // Stops the lifting animation from ccTouchBegan or an earlier return, which would otherwise
    // compete with the move into the box.
    face.stopAllActions();
    face.setTag(box);
    face.runAction(eng::Spawn::create(eng::MoveTo::create(0.2f, positions.getCardPos(box)),
                                      eng::ScaleTo::create(0.2f, BattleBoardPanel::kFieldScale)));
    // Cost and flying sign are hidden while the card stands in a box; takeBack shows them again,
    // so the two methods must stay in step.
    face.costSet(false);
    face.setFlyVisible(false);
    BattleBoardPanel::showValues(face, card);
    guideAfterPlacement(box, face);
}

void BattleTouchPanel::guideAfterPlacement(int box, CardLayer& face) {
    // Each step reacts to a single box, and any other pairing changes nothing. Steps 133 and 136
    // unlock the start menu, 139 the side menu, while 138 moves the guidance on to the next
    // placement.
    const int step = tutorialStep();
    if (box == 2 && step == 136) {
        screen_.enableMenu(BattleControlPanel::kStartMenu, true);
        screen_.showMark(kMarkForward, false);
        face.setCardLight(false);
    } else if (box == 3 && step == 133) {
        screen_.enableMenu(BattleControlPanel::kStartMenu, true);
        screen_.showMark(kMarkLeft, false);
        face.setCardLight(false);
    } else if (box == 4 && step == 138) {
        screen_.showMark(kMarkMid, false);
        screen_.showMark(kMarkAdviser, true);
        face.setCardLight(false);
        // Lights the hand card whose tag is 21, the one to be placed next on box 6.
        for (int id : screen_.battle->side(true).hand)
            if (screen_.battle->card(id)->tag == kOwnHandTag + 1)
                if (CardLayer* next = screen_.face(id)) next->setCardLight(true);
    } else if (box == 6 && step == 139) {
        screen_.showMark(kMarkAdviser, false);
        face.setCardLight(false);
        screen_.enableMenu(BattleControlPanel::kSideMenu, true);
    }
}

// Moves only the face: the target comes from card.tag, so the model must already hold the hand
// place. With thenTouchOn the layer accepts touches again once the motion has finished, not
// before.
void BattleTouchPanel::backToHand(const battle::BattleCard& card, CardLayer& face, float duration, bool thenTouchOn) {
    const BattleActions positions(eng::Director::instance().winSize());
    face.stopAllActions();
    eng::FiniteTimeAction* back = eng::Spawn::create(eng::ScaleTo::create(duration, BattleBoardPanel::kHandScale),
                                                     eng::MoveTo::create(duration, positions.getCardPos(card.tag)));
    if (!thenTouchOn) {
        face.runAction(back);
        return;
    }
    eng::Node* layer = screen_.layer;
    face.runAction(eng::Sequence::create(back, eng::CallFunc::create([layer] {
        if (auto* touchable = dynamic_cast<eng::Layer*>(layer)) touchable->setTouchEnabled(true);
    })));
}

// ---- Standing cards ----

void BattleTouchPanel::ownCardEnded(const eng::Point& point) {
    selection_ = kNothing;
    // More than 15 points on either axis makes it a drag, which can only mean taking the card
    // back.
    if (!isTap(touchStart_, point, kCardTap)) {
        takeBack(point);
        return;
    }
    eng::log("In user BattleLayerCard");
    if (treasureInUse() == 0) {
        if (const int id = seenCardAt(true, point))
            if (CardLayer* face = screen_.face(id); face && face->cardItem) face->cardItem->activate();
        return;
    }
    // A treasure may be aimed at any field card, while the plain tap above looks only through the
    // seen cards.
    if (const int id = fieldCardAt(true, point)) chooseTarget(screen_.battle->card(id)->tag, false);
}

// A card placed this round goes back to its hand place when dragged downwards from it.
void BattleTouchPanel::takeBack(const eng::Point& point) {
    battle::Battle& fight = *screen_.battle;
    // y grows upwards, so the release must be more than 15 points below the start: from 250, a
    // release at 230 counts and one at 240 does not.
    if (touchStart_.y <= point.y + kTakeBackDrop || fight.mode() == 1 || !screen_.mayAct()) return;
    // A copy, because taking a card back changes the field during the loop.
    const std::vector<int> field = fight.side(true).field;
    for (int id : field) {
        // Tested at the start of the touch, since standing cards do not follow the finger and the
        // release point lies below the card.
        if (!hits(id, touchStart_)) continue;
        const battle::BattleCard& card = *fight.card(id);
        if (card.roundsOnField != 0) {
            MyListener::sharedListener()->addPopBox("此张卡牌已战斗过，不可当逃兵");
            continue;
        }
        const HandPlacement::TakeBack result = HandPlacement::takeBack(fight, id);
        // A taken hand place ends the attempt without reporting a change; other refusals let the
        // loop look for another card under the starting point.
        if (result == HandPlacement::TakeBack::PlaceTaken) return;
        if (result != HandPlacement::TakeBack::Done) continue;
        CardLayer& face = *screen_.face(id);
        const BattleActions positions(eng::Director::instance().winSize());
        face.stopAllActions();
        // card refers to the model's entry, so after the take-back its tag is the hand place the
        // face has to return to.
        face.setTag(card.tag);
        BattleBoardPanel::showValues(face, card);
        face.costSet(true);
        face.setFlyVisible(card.flying);
        face.runAction(eng::Spawn::create(eng::MoveTo::create(0.2f, positions.getCardPos(card.tag)),
                                          eng::ScaleTo::create(0.2f, BattleBoardPanel::kHandScale)));
        break;
    }
    screen_.ownSideChanged();
}

void BattleTouchPanel::opponentCardEnded(const eng::Point& point) {
    selection_ = kNothing;
    if (!isTap(touchStart_, point, kCardTap)) return;
    eng::log("In PC BattleLayerCard");
    if (treasureInUse() == 0) {
        if (const int id = seenCardAt(false, point))
            if (CardLayer* face = screen_.face(id); face && face->cardItem) face->cardItem->activate();
        return;
    }
    if (const int id = fieldCardAt(false, point)) chooseTarget(screen_.battle->card(id)->tag, false);
}

bool BattleTouchPanel::chooseTarget(int tag, bool pickedHandCard) {
    // With no callback set the choice counts as refused, and a tapped hand card goes back as after
    // any refusal.
    return screen_.chooseTarget && screen_.chooseTarget(tag, pickedHandCard);
}

// ---- The hand's places ----

void BattleTouchPanel::setCardFront(bool isUser) {
    battle::Battle& fight = *screen_.battle;
    // Closing the gaps changes tags in the model only. A face still carrying its old tag is then
    // out of place: if a card went from 23 to 22, its face is retagged and moved, while faces with
    // matching tags are left alone. The player's cards slide for 0.1 seconds and the opponent's
    // jump at once.
    HandPlacement::closeHandGaps(fight, isUser);
    const BattleActions positions(eng::Director::instance().winSize());
    for (int id : fight.side(isUser).hand) {
        CardLayer* face = screen_.face(id);
        const battle::BattleCard& card = *fight.card(id);
        if (!face || face->getTag() == card.tag) continue;
        face->setTag(card.tag);
        if (isUser)
            face->runAction(eng::MoveTo::create(0.1f, positions.getCardPos(card.tag)));
        else
            face->setPosition(positions.getCardPos(card.tag));
    }
}
