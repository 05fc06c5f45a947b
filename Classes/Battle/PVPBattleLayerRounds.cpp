// The duel screen's round cycle: the round messages, the placing phase with its countdowns,
// the buttons, the ready message, the end of a round and of the duel, the redraw reply.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Battle/BattleBackdropPanel.h"
#include "Battle/DuelControlPanel.h"
#include "Battle/DuelFieldPanel.h"
#include "Battle/DuelHeadPanel.h"
#include "Battle/DuelRoundMessage.h"
#include "Battle/PVPBattleLayer.h"
#include "Frame/MyListener.h"
#include "Frame/VelaSFSListener.h"
#include "Other/BattleCardLayer.h"
#include "Other/GainBoxLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace {

// The scheduler key of the one-second tick; scheduling and unscheduling must use the same key to
// meet the same timer.
constexpr const char* kTick = "readyUpdate";
// The readyState values of a side: still placing, or done with this round's placement.
constexpr int kPlacing = 2;
constexpr int kReady = 3;
constexpr int kResultZ = 101;
constexpr int kVictory = 8;
constexpr int kDuelDefeat = 99;
constexpr int kAdvancedDefeat = 9;
constexpr int kRedrawTreasure = 460;
constexpr float kFieldScale = 0.89f;
constexpr float kHandScale = 0.73f;
const eng::Color3B kRaisedAttack(54, 173, 195);
const eng::Color3B kRaisedHp(77, 215, 40);

VelaSFSListener* realtime() { return VelaSFSListener::sharedListener(); }
void message(const std::string& text) { MyListener::sharedListener()->addPopBox(text); }

}  // namespace

// ---- round messages ----

void PVPBattleLayer::getBattleDateFromServer(eng::Dictionary* params) {
    if (params == nullptr) return;
    // A snapshot is taken before the checks below, so it gets through while the screen is waiting
    // for one or refusing rounds.
    if (params->hasKey("embattleInfo")) {
        reconnect(params);
        return;
    }
    if (model_.isReconnect || !acceptsRound) return;
    // A message without "cards" closes the door behind itself: a repeat is dropped until
    // setDateToNormalStauts opens it again. One with "cards" leaves it open.
    if (!params->hasKey("cards")) acceptsRound = false;
    const DuelRoundMessage peek = DuelRoundMessage::read(params, model_.mySeat);
    // At round 3 a message for round 4 is the expected one, while round 5 means one was missed and
    // asks for a snapshot instead. At round 0 the check is skipped.
    if (peek.round && model_.round != 0 && *peek.round > model_.round + 1) {
        sendReconnectRequire();
        return;
    }
    // Allows one ready message again; packageEmbattleDateToServer takes the permission back once
    // it has sent.
    mayReady = true;
    unpackEmbattleDateFromServer(params);
}

void PVPBattleLayer::unpackEmbattleDateFromServer(eng::Dictionary* params) {
    const DuelRoundMessage m = DuelRoundMessage::read(params, model_.mySeat);
    if (m.round) model_.round = *m.round;
    // Read after the round was taken over, so it tells whether this message itself belongs to
    // round 0.
    const bool opening = model_.round == 0;
    if (m.time) {
        model_.own.countdown = model_.rival.countdown = *m.time;
        restartCountdown();
        if (opening) {
            setProgressTimerStatus(true, model_.own.countdown);
            setProgressTimerStatus(false, model_.rival.countdown);
        } else {
            // In later rounds the heads get -1 for now while the model's countdown already ticks;
            // roundAgain shows what is left of it when the replay has ended.
            setProgressTimerStatus(true, -1);
            setProgressTimerStatus(false, -1);
        }
    }
    // The same field has two formats: start bonuses in round 0, accepted placements afterwards.
    if (m.handleCard) {
        if (opening) applyStartBonuses(*m.handleCard);
        else applyPlacements(*m.handleCard);
    }
    if (m.cards) initCards(params);
    if (m.battleOver) {
        // The result is only stored here. No further ready message goes out, and battleOver shows
        // the result after the replay or when the next ready attempt finds it.
        mayReady = false;
        duelResult->removeAllObjects();
        duelResult->setDouble(m.battleOver->winner, "winner");
        if (m.battleOver->addedScore) duelResult->setDouble(*m.battleOver->addedScore, "addedScore");
        else if (m.battleOver->addedGold) duelResult->setDouble(*m.battleOver->addedGold, "addedGold");
    }
    // The record must be in place before startReplay below, which passes it to the round player.
    if (m.battle) roundRecord_ = duel::strtokBattleDetailToArray(*m.battle);
    if (m.embattle) embattleText = *m.embattle;
    // Round 0 has nothing to replay, and a replay already running is not started a second time;
    // the data above has been taken over in both cases.
    if (opening || isPlaying) return;
    startReplay();
}

// Round 0: per seat "_,_,hpBoost,cardHp,cardAttack"; a boosted hero has 1.5 times its maximum.
void PVPBattleLayer::applyStartBonuses(const std::string& handleCard) {
    const std::vector<duel::Item> seats = duel::strtokToArray(handleCard, "@", ",");
    // Text after the second seat is ignored, and fewer seats are handled as far as they are
    // present.
    for (std::size_t seat = 1; seat <= seats.size() && seat <= 2; ++seat) {
        const bool own = static_cast<int>(seat) == model_.mySeat;
        if (!own && static_cast<int>(seat) != model_.rivalSeat) continue;
        DuelSide& side = model_.side(own);
        side.hpBoost = duel::field(seats[seat - 1], 2);
        side.cardHpBonus = duel::field(seats[seat - 1], 3);
        side.cardAtkBonus = duel::field(seats[seat - 1], 4);
        // Raises the current maximum and fills the hero up to it: 1001 becomes 3003 / 2 = 1501.
        // Unlike rebuildSide, it starts from bloodMax, not from the set-up value.
        if (side.hpBoost == 1) side.blood = side.bloodShown = side.bloodMax = side.bloodMax * 3 / 2;
    }
    refreshBlood();
}

// Later rounds: per seat, group 1 holds the accepted placements [card id, box].
void PVPBattleLayer::applyPlacements(const std::string& handleCard) {
    const std::vector<duel::Section> seats = duel::strtokHandleCardToArray(handleCard);
    for (std::size_t seat = 1; seat <= seats.size() && seat <= 2; ++seat) {
        const bool own = static_cast<int>(seat) == model_.mySeat;
        if (!own && static_cast<int>(seat) != model_.rivalSeat) continue;
        std::vector<std::pair<int, int>> placed;
        // Without group 1 the list stays empty, which for the own side in manual play means that
        // no card placed this round was accepted.
        if (seats[seat - 1].size() > 1)
            for (const duel::Item& item : seats[seat - 1][1])
                if (!item.empty() && !item[0].empty()) placed.push_back({duel::field(item, 0), duel::field(item, 1)});
        // In manual play the cards already stand on the field and must be compared with the
        // server's list. The rival's cards, and the own ones under auto fight, are simply placed
        // from it.
        if (own && battleStyle != 1) {
            checkBattleCard(placed);
            continue;
        }
        for (const auto& [id, box] : placed)
            if (model_.side(own).zoneOf(id) != DuelZone::Field) placeCard(own, id, box);
    }
}

void PVPBattleLayer::startReplay() {
    styleChangeable = true;
    menuEnbale(DuelControlPanel::kAutoMenu, true);
    setDateToBattleStatus();
    if (handMoved) {
        layOutHands();
        handMoved = false;
    }
    isPlaying = true;
    acceptsRound = false;
    // Cleared after the placements were settled, because placeCard and returnToHand price cards
    // with costCut; clearing it earlier would change what they charge and refund.
    model_.own.costCut = model_.rival.costCut = 0;
    // The player is expected to end the round itself; without one the next round begins at once.
    if (roundPlayer_) roundPlayer_->play(*this, roundRecord_);
    else roundAgain();
}

// ---- placing ----

bool PVPBattleLayer::placeCard(bool own, int typeId, int box) {
    DuelSide& side = model_.side(own);
    DuelCard* card = side.card(typeId);
    // Own boxes are slots 1 to 6, the rival's 11 to 16: box 3 is slot 3 or 13.
    const int slot = box + (own ? 0 : 10);
    if (card == nullptr || side.zoneOf(typeId) != DuelZone::Hand || box < 1 || box > 6 || side.cardAtSlot(slot)) {
        eng::log("duel: card %d cannot be placed at box %d", typeId, box);
        return false;
    }
    // The cost depends on the card's place in the hand, counted from 1, so it is looked up before
    // put takes the card out of the hand.
    const auto place = std::find(side.hand.begin(), side.hand.end(), typeId) - side.hand.begin();
    side.power = std::max(0, side.power - DuelModel::handCost(card->star, side.costCut, static_cast<int>(place) + 1));
    side.put(typeId, DuelZone::Field);
    card->handSlot = card->slot;
    card->slot = slot;
    // Zero marks a card placed this round. embattleOfRound sends just these cards and
    // checkBattleCard takes back just these; roundAgain raises the count.
    card->roundsOnField = 0;
    if (BattleCardLayer* face = cardNode(own, typeId)) {
        face->setTag(slot);
        face->costSet(false);
        // A move back to a hand slot may still be running and would pull against the move to the
        // box.
        face->stopAllActions();
        face->runAction(eng::Spawn::create(eng::MoveTo::create(0.2f, field_->slotPoint(slot)),
                                           eng::ScaleTo::create(0.2f, kFieldScale)));
    }
    return true;
}

void PVPBattleLayer::returnToHand(DuelCard& card) {
    DuelSide& own = model_.own;
    // The card goes back into the hand first, since the refund is priced by the place it takes
    // there.
    own.put(card.typeId, DuelZone::Hand);
    const auto place = std::find(own.hand.begin(), own.hand.end(), card.typeId) - own.hand.begin();
    own.power += DuelModel::handCost(card.star, own.costCut, static_cast<int>(place) + 1);
    // Falls back to the base values, which drops whatever was added on top of them while the card
    // stood in its box.
    card.attack = card.attackShown = card.baseAttack;
    card.hp = card.hpShown = card.baseHp;
    if (BattleCardLayer* face = cardNode(true, card.typeId)) {
        face->attack = face->shownAttack = card.attack;
        face->hp = face->shownHp = card.hp;
        // An attack above the start value stays coloured as raised, equal or lower turns white; hp
        // follows the same rule.
        face->setAtkColor(card.attack > card.startAttack ? kRaisedAttack : eng::Color3B::white());
        face->setDefColor(card.hp > card.startHp ? kRaisedHp : eng::Color3B::white());
        face->setFlyVisible(face->isFlying != 0);
        face->attAndHpSet();
    }
}

// The own placements the server accepted: refused cards come back, cards the server placed
// for the player are shown and mean it played for the player (auto fight).
void PVPBattleLayer::checkBattleCard(const std::vector<std::pair<int, int>>& accepted) {
    DuelSide& own = model_.own;
    auto listed = [&accepted](int id) {
        return std::any_of(accepted.begin(), accepted.end(), [id](const auto& p) { return p.first == id; });
    };
    // Works on a copy because returnToHand changes own.field during the loop.
    const std::vector<int> field = own.field;
    for (int id : field) {
        DuelCard* card = own.card(id);
        // Cards from earlier rounds stay even if the list does not name them. With 12 and 15
        // placed this round and 12 and 9 accepted, 15 goes back to the hand and 9 is placed below.
        if (card && card->roundsOnField == 0 && !listed(id)) returnToHand(*card);
    }
    // Refused cards have gone back by now, so their boxes and their power are free for the cards
    // the server placed.
    bool serverPlaced = false;
    for (const auto& [id, box] : accepted)
        if (own.zoneOf(id) != DuelZone::Field && placeCard(true, id, box)) serverPlaced = true;
    layOutHands();
    // The server played for the player: auto fight, whether the style may change now or not.
    if (serverPlaced) {
        // Set directly, because changeBattleStyle does nothing while styleChangeable is false, as
        // it is after a ready message.
        battleStyle = 1;
        autoShown = true;
        setAutoMenuDisplay(true);
    }
}

// Refused once this round's placement has gone (until the replay starts).
void PVPBattleLayer::changeBattleStyle(int style) {
    if (!styleChangeable) return;
    battleStyle = style;
    idleRounds = 0;
    // Any other style is stored, but the auto button keeps its present look.
    if (style != 0 && style != 1) return;
    autoShown = style == 1;
    setAutoMenuDisplay(autoShown);
}

void PVPBattleLayer::restartCountdown() {
    eng::Scheduler& scheduler = eng::Director::instance().scheduler();
    // Removing the old timer first keeps a single tick a second and lets the new countdown begin
    // with a full one.
    scheduler.unschedule(this, kTick);
    scheduler.schedule(this, kTick, [this](float dt) { readyUpdate(dt); }, 1.0f);
}

void PVPBattleLayer::readyUpdate(float) {
    DuelSide& own = model_.own;
    DuelSide& rival = model_.rival;
    // A countdown comes to rest at -1, so a count of 2 runs 1, 0, -1 and passes the 0 that sends
    // the placement once.
    if (own.countdown >= 0) --own.countdown;
    if (rival.countdown >= 0) --rival.countdown;
    if (own.countdown == 0) {
        canPlace = false;
        menuEnbale(DuelControlPanel::kReadyMenu, false);
        packageEmbattleDateToServer();
        ownHead_->showReady(true);
    } else if (own.readyState != kReady) {
        bool playable = false;
        for (int id : own.hand)
            if (BattleCardLayer* face = cardNode(true, id); face && face->touchEnable()) playable = true;
        setBattleLightStatus(!playable);
    }
    if (rival.countdown == 0) rivalHead_->showReady(true);
    // One timer serves both sides, so it runs on until neither has time left.
    if (own.countdown < 1 && rival.countdown < 1) eng::Director::instance().scheduler().unschedule(this, kTick);
}

// Builds for example "5,3!8,0@12,2!15,6": treasures as id and index, then cards as id and slot.
// With nothing used or placed the text is just "@".
std::string PVPBattleLayer::embattleOfRound() const {
    std::string treasures, cards;
    for (const auto& entry : *usedProps) {
        const auto* used = dynamic_cast<const eng::Dictionary*>(entry.get());
        if (!used) continue;
        if (!treasures.empty()) treasures += "!";
        treasures += std::to_string(used->intForKey("propId")) + "," + std::to_string(used->intForKey("index"));
    }
    for (int id : model_.own.field) {
        const DuelCard* card = model_.own.card(id);
        if (!card || card->roundsOnField != 0) continue;
        if (!cards.empty()) cards += "!";
        cards += std::to_string(card->typeId) + "," + std::to_string(card->slot);
    }
    return treasures + "@" + cards;
}

void PVPBattleLayer::packageEmbattleDateToServer() {
    // Without the room there is nobody to send to, so the screen takes the way out instead.
    if (!realtime()->checkRoomById(model_.roomId)) {
        runAwayCallback(nullptr);
        return;
    }
    // Either this round's message has gone already or the duel is decided; in the second case a
    // waiting result is shown now.
    if (!mayReady) {
        if (duelResult->hasKey("winner")) battleOver();
        return;
    }
    eng::Dictionary* params = eng::Dictionary::create();
    params->setString(embattleOfRound(), "embattle");
    params->setObject(eng::Integer::create(model_.round), "round");
    // Only style 1 counts as auto fight for the server; style 2 is sent as false.
    params->setObject(eng::Bool::create(battleStyle == 1), "isAutoFight");
    realtime()->sendSFSExtensionRoomMessage("game.bReady", model_.roomId, params);
    // The placement is final from here: the tick stops for both sides, and the style stays locked
    // until startReplay unlocks it.
    eng::Director::instance().scheduler().unschedule(this, kTick);
    mayReady = false;
    styleChangeable = false;
    menuEnbale(DuelControlPanel::kAutoMenu, false);
    model_.own.readyState = kReady;
    if (handMoved) {
        layOutHands();
        handMoved = false;
    }
}

// ---- buttons ----

void PVPBattleLayer::menuCallback(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (button == nullptr) return;
    switch (button->getTag()) {
        case DuelControlPanel::kReady:
            readyPressedThisRound = true;
            idleRounds = 0;
            // Placing is closed before the message is built, so no card can be placed after it has
            // been sent.
            inPlacing = false;
            canPlace = false;
            setBattleLightStatus(false);
            menuEnbale(DuelControlPanel::kReadyMenu, false);
            packageEmbattleDateToServer();
            break;
        case DuelControlPanel::kAuto:
            if (autoShown) {
                changeBattleStyle(0);
                if (inPlacing) {
                    canPlace = false;
                    menuEnbale(DuelControlPanel::kReadyMenu, true);
                }
            } else {
                changeBattleStyle(1);
                // Turning auto fight on during placing also ends the placing and sends what stands
                // on the field so far; outside placing just the style changes.
                if (inPlacing) {
                    inPlacing = false;
                    canPlace = false;
                    menuEnbale(DuelControlPanel::kReadyMenu, false);
                    packageEmbattleDateToServer();
                }
            }
            break;
        case DuelControlPanel::kTreasure:
            if (inPlacing) {
                openTreasureChooser();
            } else {
                message("回合结束时才能使用法宝!");
            }
            break;
        case DuelControlPanel::kLeave:
            MyListener::sharedListener()->addWarnBox("退出战斗将进入托管状态，是否退出？",
                                                     eng::bindWeak(this, &PVPBattleLayer::runAwayCallback));
            break;
        default: break;
    }
}

void PVPBattleLayer::getReadyDate(eng::Dictionary* params) {
    if (params == nullptr) return;
    const int first = params->intForKey("p1");
    const int second = params->intForKey("p2");
    // "p1" and "p2" are the states by seat, so a player in seat 2 reads them the other way round.
    model_.own.readyState = model_.mySeat == 2 ? second : first;
    model_.rival.readyState = model_.mySeat == 2 ? first : second;
    lastTType = params->intForKey("tType");
    // During a replay the states are kept but the clocks stay untouched, since they already belong
    // to the next placing phase.
    if (isPlaying) return;
    for (bool own : {true, false}) {
        DuelSide& side = model_.side(own);
        if (side.readyState == kPlacing) continue;
        // The next tick takes this 0 straight to -1, so readyUpdate does not enter its zero branch
        // and sends no second placement.
        side.countdown = 0;
        setProgressTimerStatus(own, 0);
    }
}

// ---- phases ----

void PVPBattleLayer::setBattleLightStatus(bool on) { controls_->setLight(on); }

void PVPBattleLayer::setDateToNormalStauts() {
    model_.own.readyState = model_.rival.readyState = kPlacing;
    isPlaying = false;
    acceptsRound = true;
    // Under auto fight the round is open for messages again, but placing and its buttons stay as
    // they were.
    if (battleStyle == 1) return;
    canPlace = true;
    inPlacing = true;
    for (int menu : {DuelControlPanel::kAutoMenu, DuelControlPanel::kReadyMenu, DuelControlPanel::kTreasureMenu})
        menuEnbale(menu, true);
}

void PVPBattleLayer::setDateToBattleStatus() {
    canPlace = false;
    inPlacing = false;
    menuEnbale(DuelControlPanel::kTreasureMenu, false);
    menuEnbale(DuelControlPanel::kReadyMenu, false);
    setBattleLightStatus(false);
    model_.own.readyState = model_.rival.readyState = kReady;
    // A treasure still being aimed must not reach into the replay, so its aiming ends here unused.
    endAimingUnused();
}

void PVPBattleLayer::roundAgain() {
    // A side with no cards left and none on the field ends the duel before anything is prepared
    // for another round.
    if (model_.own.cardsLeft() + model_.own.field.size() == 0 ||
        model_.rival.cardsLeft() + model_.rival.field.size() == 0) {
        battleOver();
        return;
    }
    setDateToNormalStauts();
    for (bool own : {true, false})
        if (model_.side(own).readyState == kReady) model_.side(own).countdown = 0;
    // Two rounds in a row without a press of the ready button hand the duel to auto fight.
    if (battleStyle == 0) {
        // A press sets the count back to 0; two rounds without one make it 2 and switch to auto
        // fight.
        idleRounds = readyPressedThisRound ? 0 : idleRounds + 1;
        if (idleRounds >= 2) changeBattleStyle(1);
    }
    readyPressedThisRound = false;
    if (model_.round >= DuelModel::kLastRound) {
        battleOver();
        return;
    }
    // Only the display moves on; model_.round changes when the next round message arrives.
    setRoundDataAndDisplay(model_.round + 1);
    backdrop_->resetBanners();
    for (DuelSide* side : {&model_.own, &model_.rival}) {
        // The maximum grows by one each round and the power is refilled to it: with a maximum of
        // 5, a side that spent 3 starts the next round with 6.
        ++side->powerMax;
        side->power = side->powerMax;
        side->powerShown += 1;
    }
    refreshBlood();
    for (int tag = 71; tag <= 89; ++tag)
        if (tag != 80)
            while (eng::Node* node = battleField()->getChildByTag(tag)) node->removeFromParent();
    // Cards facing each other across the same box gain 30 base attack each round, and it adds up:
    // 100, 130, 160. This comes before the loop below, which derives the current attack from the
    // base.
    for (int box = 1; box <= 6; ++box) {
        DuelCard* mine = model_.own.cardAtSlot(box);
        DuelCard* theirs = model_.rival.cardAtSlot(box + 10);
        if (mine && theirs) {
            mine->baseAttack += 30;
            theirs->baseAttack += 30;
        }
    }
    for (bool own : {true, false}) {
        DuelSide& side = model_.side(own);
        for (int id : side.field) {
            DuelCard* card = side.card(id);
            BattleCardLayer* face = cardNode(own, id);
            if (!card) continue;
            ++card->roundsOnField;
            card->dazed = false;
            if (card->halved) {
                // Subtracting the rounded-down half leaves the larger part: 75 becomes 75 - 37 =
                // 38. The flag is cleared so that it happens once.
                card->baseAttack -= card->baseAttack / 2;
                card->baseHp -= card->baseHp / 2;
                card->halved = false;
            }
            const int box = card->slot - (own ? 0 : 10);
            // Box 2 adds a tenth of the start attack, cut to a whole number: base 130 and start
            // 125 give 130 + 12 = 142. The base is not touched, so the extra does not pile up over
            // the rounds.
            card->attack = card->attackShown =
                card->baseAttack + (box == 2 ? static_cast<int>(card->startAttack * 0.1) : 0);
            // Box 4 adds 15 percent of the start hp in the same way: a start of 110 gives 16 more.
            card->hp = card->hpShown = card->baseHp + (box == 4 ? static_cast<int>(card->startHp * 0.15) : 0);
            if (!face) continue;
            face->attack = face->shownAttack = card->attack;
            face->hp = face->shownHp = card->hp;
            face->setAtkColor(card->attack > card->startAttack ? kRaisedAttack : eng::Color3B::white());
            face->setDefColor(box == 4 ? kRaisedHp : eng::Color3B::white());
            face->attAndHpSet();
        }
        for (int id : side.hand) {
            DuelCard* card = side.card(id);
            BattleCardLayer* face = cardNode(own, id);
            if (!card) continue;
            // Cards in the hand go back to their start values, so nothing gained or lost on the
            // field stays with them.
            card->attack = card->attackShown = card->baseAttack = card->startAttack;
            card->hp = card->hpShown = card->baseHp = card->startHp;
            if (!face) continue;
            face->setFlyVisible(face->isFlying != 0);
            face->attack = face->shownAttack = face->baseAttack = card->attack;
            face->hp = face->shownHp = face->baseHp = card->hp;
            face->setAtkColor(eng::Color3B::white());
            face->setDefColor(eng::Color3B::white());
            face->attAndHpSet();
        }
    }
    addCardToCampField();
    expireIcons();
    // The next ready message must not name this round's treasures again; pickedProps keeps the
    // picks of the whole duel.
    usedProps->removeAllObjects();
    addCard();
    playSpeed = kPlaySpeed;
    setProgressTimerStatus(true, model_.own.countdown);
    setProgressTimerStatus(false, model_.rival.countdown);
}

// Once per duel, whichever end comes first.
void PVPBattleLayer::battleOver() {
    if (resultShown) return;
    // resultShown is still false here, so a later call can show the result once a winner has been
    // stored.
    if (!duelResult->hasKey("winner")) {
        message("error, battle over dic is empty");
        return;
    }
    resultShown = true;
    eng::Director::instance().scheduler().unschedule(this, kTick);
    const bool won = duelResult->intForKey("winner") == model_.mySeat;
    // A win has one title for both kinds of duel; a defeat has its own for a general and for an
    // advanced one.
    const int title = won ? kVictory : model_.isGeneral() ? kDuelDefeat : kAdvancedDefeat;
    if (GainBoxLayer* popup = GainBoxLayer::create(title, duelResult.get(), eng::String::create(""), this,
                                                   &PVPBattleLayer::runAwayCallback))
        addChild(popup, kResultZ);
}

// ---- the redraw treasure ----

void PVPBattleLayer::userBattlePropsCallBack(eng::Dictionary* params) {
    if (params == nullptr || params->empty() || !params->hasKey("useInfo")) {
        message("网络异常,请重新操作");
        return;
    }
    const std::string useInfo = params->stringForKey("useInfo");
    // An empty text, "0" and "-1" are answers without cards; anything else is the list of card ids
    // for the new hand.
    if (useInfo.empty()) return message("如意乾坤袋使用成功,但手牌数量不足！");
    if (useInfo == "0") return message("身上没有此法宝!");
    if (useInfo == "-1") return message("法宝使用次数达到上限!");
    const bool own = params->intForKey("act") == model_.mySeat;
    DuelSide& side = model_.side(own);
    // A copy, since put changes side.hand while the loop below runs over the old cards.
    std::vector<int> oldHand = side.hand;
    // Shuffles from the back, swapping each place with a random one at or before it, so the old
    // hand returns to the pile in random order.
    for (std::size_t i = oldHand.size(); i > 1; --i) std::swap(oldHand[i - 1], oldHand[static_cast<std::size_t>(lrand48()) % i]);
    for (int id : oldHand) {
        const DuelCard* card = side.card(id);
        // The old cards go back to the pile before the new ones are created, as createCard draws
        // from it; a card just returned can therefore come up again.
        if (card) side.stack.push_back({card->typeId, card->level, card->hierarchy});
        if (BattleCardLayer* face = cardNode(own, id)) {
            (own ? ownCards_ : rivalCards_)->removeObject(face);
            face->removeFromParent();
        }
        // The id leaves its zone before its record is erased, so no hand list points to a card
        // that no longer exists.
        side.put(id, DuelZone::None);
        side.cards.erase(std::remove_if(side.cards.begin(), side.cards.end(), [id](const DuelCard& c) { return c.typeId == id; }),
                         side.cards.end());
    }
    for (const std::string& id : duel::strtokToArray(useInfo, ",")) createCard(std::atoi(id.c_str()), kIntoHand, own, 0);
    layOutHands();
    updateStackCount(own);
    // The rival's redraw ends with the cards and the count; the message and the record of the used
    // treasure concern the own side.
    if (!own) return;
    message("如意乾坤袋使用成功！");
    usingPropId = 0;
    addPropIdToArray(kRedrawTreasure, 0);
}
