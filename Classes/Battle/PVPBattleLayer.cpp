/*
 * Runs a real-time duel on screen: it turns the set-up dictionary into a model of two sides,
 * builds the panels that draw them, and creates and lays out the cards. Control goes from create
 * through initDate, which reads room, seats and maxima before initLayer builds panels from them;
 * initCards later fills the draw piles and deals the opening hands. Model and screen are kept
 * apart: records sit in each side of model_, faces in ownCards_ and rivalCards_, and the two are
 * matched by card type id. Leaving goes through runAwayCallback, which exits the room and then
 * shows the duel hall.
 */
#include "Battle/PVPBattleLayer.h"

#include <algorithm>
#include <cstdlib>

#include "Battle/BattleBackdropPanel.h"
#include "Battle/BattleHeroPanel.h"
#include "Battle/DuelControlPanel.h"
#include "Battle/DuelPlayback.h"
#include "Battle/DuelFieldPanel.h"
#include "Battle/DuelHeadPanel.h"
#include "Battle/DuelSetupReader.h"
#include "Battle/DuelTouchPanel.h"
#include "Battle/DuelTreasureIcons.h"
#include "Battle/DuelTexts.h"
#include "City/WholeNumber.h"
#include "Frame/BarPercent.h"
#include "Frame/Globals.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/RuleFormulas.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "Other/BattleCardLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/WaitingLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "engine/services/SoundEngine.h"

namespace {

constexpr const char* kMusicKey = "gameMusicSwitch_bool_key";
constexpr const char* kDuelMusic = "Music/VelaBattle.mp3";
constexpr const char* kBoardMusic = "Music/VelaContext.mp3";
// The first mover's mark starts above the window's middle and flies to that side's head.
const layout::Row kFirstMarkRow =
    layout::picture("battle/PVP/firstIcon.png", {0, 180}, PVPBattleLayer::kFirstMarkTag).fromCentre();
constexpr int kWaterBackground = 30;
constexpr int kNoticeZ = 99;
constexpr int kWheelZ = 999;
constexpr int kPopupZ = 101;
constexpr int kFieldCardZ = 2;
constexpr float kFieldScale = 0.89f;
constexpr float kHandScale = 0.73f;
constexpr int kBattleWon = 2;
constexpr int kOwnGraveTag = 50;
constexpr int kRivalGraveTag = 60;
const eng::Point kOwnDrawStart{718, -10};
// A soul card comes in from beyond the field's right edge.
const eng::Point kSoulCardStart{750, 150};

// Counts as on while the player has never touched the switch, because the default passed here is
// true.
bool musicOn() { return eng::UserDefault::instance().getBoolForKey(kMusicKey, true); }
VelaSFSListener* realtime() { return VelaSFSListener::sharedListener(); }

// The side's hand slot of a hand place (0-based): 21-25 own, 31-35 rival.
int handSlot(bool own, std::size_t place) { return (own ? 21 : 31) + static_cast<int>(place); }

// Removes the popup that holds a pressed button (button -> menu -> popup).
void closeHolder(eng::Object* sender) {
    // The cast gives null for a null sender or one that is not a node, and a button outside a menu
    // or a menu outside a popup also ends here without removing anything.
    auto* button = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = button ? button->getParent() : nullptr;
    if (menu && menu->getParent()) menu->getParent()->removeFromParent();
}

}  // namespace

// If the layer cannot be created the scene is still returned, only empty, so the caller gets a
// scene either way.
eng::Scene* PVPBattleLayer::scene(eng::Dictionary* setup) {
    eng::Scene* scene = eng::Scene::create();
    if (PVPBattleLayer* layer = create(setup)) scene->addChild(layer);
    return scene;
}

PVPBattleLayer* PVPBattleLayer::create(eng::Dictionary* setup) {
    auto* layer = new PVPBattleLayer();
    // The set-up data is read only after the base init succeeded. On failure the layer is deleted
    // directly, since autorelease has not been called yet and no pool owns it.
    if (!layer->init() || !layer->initDate(setup)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PVPBattleLayer::~PVPBattleLayer() {
    MyListener* listener = MyListener::sharedListener();
    // initDate put this layer into the shared registry, so it has to leave before it dies;
    // otherwise the registry would keep pointing at a freed layer.
    ScreenRegistry::leave(listener->registry.pvpBattleLayer, this);
    listener->removeTexturesScheduler();
}

// ---- set-up ----

bool PVPBattleLayer::initDate(eng::Dictionary* setup) {
    // A null set-up becomes an empty dictionary, so the readers below need no null check and
    // simply find no values. The member holds the dictionary for the layer's lifetime.
    setup_ = setup ? setup : eng::Dictionary::create();
    MyListener* listener = MyListener::sharedListener();
    listener->registry.pvpBattleLayer = this;
    InfoScrollbar::addTo(this, kNoticeZ);
    if (musicOn()) eng::SoundEngine::instance().playBackgroundMusic(kDuelMusic, true);
    listener->registry.coinAnGoldLayer = nullptr;
    playSpeed = kPlaySpeed;

    readSetup(setup_.get());
    eng::Dictionary* opponent = opponentOf(setup_.get());
    const DuelSetupValues values = DuelSetupReader::read(setup_.get());
    // The whole set-up travels inside the opponent dictionary under "gameRound". initLayer looks
    // for that key as its last step and plays the round from it, once the panels exist. A general
    // or resumed duel takes no round this way.
    if (!model_.isReconnect && !model_.isGeneral() && values.hasRound) opponent->setObject(setup_.get(), "gameRound");
    if (!model_.isReconnect && model_.isGeneral()) {
        if (eng::Node* wheel = listener->links.firstMoverWheel("game.takingPos", model_.roomId)) {
            wheel->setAnchorPoint({0, 0});
            wheel->setPosition({0, 0});
            addChild(wheel, kWheelZ);
        }
    }
    if (model_.isGeneral()) takeGeneralLevels(opponent);
    // Both sides start with full bars. This must follow readSetup and takeGeneralLevels, because
    // those two set the maxima copied here: a bloodMax of 1000 gives blood, bloodShown and
    // bloodSetupMax of 1000 as well.
    for (DuelSide* side : {&model_.own, &model_.rival}) {
        side->blood = side->bloodShown = side->bloodMax;
        side->bloodSetupMax = side->bloodMax;
        side->power = side->powerShown = side->powerMax;
    }
    rivalBloodStart = model_.rival.bloodMax;
    initLayer(opponent);
    // The request to go on with a resumed duel is sent only after initLayer, so the panels are
    // there before an answer can arrive.
    if (model_.isReconnect) realtime()->sendSFSExtensionRoomMessage("game.toContinueFight", model_.roomId, nullptr);
    touch_ = std::make_unique<DuelTouchPanel>(*this);
    setTouchEnabled(true);
    return true;
}

// Steps 3 to 6: room, mode, seats and the maxima the set-up gives.
void PVPBattleLayer::readSetup(eng::Dictionary* setup) {
    const DuelSetupValues values = DuelSetupReader::read(setup);
    model_.roomId = values.roomId;
    // The mode is derived from the group of the room, so roomId has to be set first. opponentOf
    // and initDate both branch on this mode afterwards.
    model_.duelMode = DuelModel::modeOfGroup(realtime()->getSFSRoomGroupId(model_.roomId));
    model_.isReconnect = values.isReconnect;
    if (values.fightFirst) model_.fightFirst = *values.fightFirst;
    if (values.level) model_.own.level = model_.rival.level = *values.level;
    const int reported = realtime()->getMySeatId(model_.roomId);
    model_.mySeat = DuelModel::seatOf(reported);
    if (model_.mySeat == 0) eng::log("duel room %d is broken: own seat %d", model_.roomId, reported);
    // Any own seat other than 1 puts the rival on seat 1, including the broken seat 0 logged
    // above.
    model_.rivalSeat = model_.mySeat == 1 ? 2 : 1;
    const std::optional<int> blood1 = values.totalBlood1, blood2 = values.totalBlood2;
    if (blood1 || blood2) {
        // The totals are given by seat, not by side. With own seat 2, totalBlood1 900 and
        // totalBlood2 1000, the own maximum becomes 1000 and the rival's 900. With own seat 0
        // there is no own value, and a side without a value keeps the maximum it already had.
        const std::optional<int>& ownBlood = model_.mySeat == 1 ? blood1 : model_.mySeat == 2 ? blood2 : std::nullopt;
        const std::optional<int>& rivalBlood = model_.rivalSeat == 1 ? blood1 : blood2;
        if (ownBlood) model_.own.bloodMax = *ownBlood;
        if (rivalBlood) model_.rival.bloodMax = *rivalBlood;
    }
    if (values.magic) model_.own.powerMax = model_.rival.powerMax = *values.magic;
}

// Step 7: the rival's variables of the room, then the set-up's own opponent data.
eng::Dictionary* PVPBattleLayer::opponentOf(eng::Dictionary* setup) {
    eng::Dictionary* opponent = eng::Dictionary::create();
    realtime()->roomIdGetBattleRivalInfo(model_.roomId, opponent);
    const DuelSetupValues values = DuelSetupReader::read(setup);
    // Outside general duels a level in the set-up counts for both players, so it replaces whatever
    // level the opponent's data carries. readSetup has already stored it in own.level, which is
    // why it must run before this.
    const bool takeOwnLevel = values.level.has_value() && !model_.isGeneral();
    auto copyFrom = [&](const eng::Dictionary* source, const char* levelKey) {
        opponent->setString(source->stringForKey("nickname"), "nickname");
        if (auto head = DuelSetupReader::number(source, "head")) opponent->setDouble(*head, "head");
        const std::optional<int> level = takeOwnLevel ? std::optional<int>(model_.own.level)
                                                      : DuelSetupReader::number(source, levelKey);
        if (level) opponent->setDouble(*level, "level");
    };
    // The two sources name the level differently: "lv" in the nested dictionary of a resumed duel,
    // "level" in the set-up itself. If neither source is there, the opponent keeps just what the
    // room's variables gave.
    if (model_.isReconnect) {
        if (const auto* resumed = setup->get<eng::Dictionary>("opponent")) copyFrom(resumed, "lv");
        else eng::log("duel set-up: the resumed duel has no \"opponent\" dictionary");
    } else if (values.hasNickname) {
        copyFrom(setup, "level");
    }
    // Read last, so a first mover found in the opponent dictionary wins over the one readSetup
    // took from the set-up.
    if (auto first = DuelSetupReader::number(opponent, "fightFirst")) model_.fightFirst = *first;
    return opponent;
}

// Step 10: a general duel's levels come from the opponent (50 without), and its maxima from
// the level rules.
void PVPBattleLayer::takeGeneralLevels(const eng::Dictionary* opponent) {
    int level = kGeneralLevelDefault;
    // "Lv" is read after "level" and wins when both are present: level 40 with Lv 45 makes both
    // sides level 45, and blood and power maxima are then worked out from 45.
    if (auto given = DuelSetupReader::number(opponent, "level")) level = *given;
    if (auto given = DuelSetupReader::number(opponent, "Lv")) level = *given;
    model_.rival.level = model_.own.level = level;
    model_.own.bloodMax = model_.rival.bloodMax = backBlood(level);
    model_.own.powerMax = model_.rival.powerMax = backPower(level);
}

// The order matters. The playback needs the backdrop's banners, the head panels need the head
// nodes of the hero panels, and the first-mover mark, the bars and the counters draw on panels
// made before them. The stored round is played last for the same reason.
void PVPBattleLayer::initLayer(eng::Dictionary* opponent) {
    const UserInfo* player = UserInfo::shareSingleton();
    icons_ = std::make_unique<DuelTreasureIcons>(this);
    backdrop_ = std::make_unique<BattleBackdropPanel>(this, kWaterBackground);
    field_ = std::make_unique<DuelFieldPanel>(this);
    playback_ = std::make_unique<DuelPlayback>(*this, backdrop_->bannerLeft(), backdrop_->bannerRight());
    roundPlayer_ = playback_.get();
    const int rivalHead = DuelSetupReader::number(opponent, "head").value_or(kOpponentHeadDefault);
    const std::string rivalName = opponent->hasKey("nickname") ? opponent->stringForKey("nickname") : "Star";
    rivalHero_ = std::make_unique<BattleHeroPanel>(this, false, rivalHead, model_.rival.level, rivalName);
    ownHero_ = std::make_unique<BattleHeroPanel>(this, true, player->head, model_.own.level,
                                                 player->nickname ? player->nickname->str() : "");
    rivalHead_ = std::make_unique<DuelHeadPanel>(rivalHero_->head());
    ownHead_ = std::make_unique<DuelHeadPanel>(ownHero_->head());
    controls_ = std::make_unique<DuelControlPanel>(this, model_.isGeneral(),
                                                   [this](eng::Object* sender) { menuCallback(sender); });
    if (battleStyle == 1) {
        menuEnbale(DuelControlPanel::kAutoMenu, false);
        menuEnbale(DuelControlPanel::kReadyMenu, false);
    }
    // Here the first mover is already known from the set-up, so the mark goes straight to its
    // head. A later answer through the one-argument getFightFirst flies it there instead.
    if (!model_.isGeneral() && !model_.isReconnect) placeFirstMark(model_.fightFirst, true);
    refreshBlood();
    updateStackCount(true);
    updateStackCount(false);
    updateGraveCardCount(-1, true);
    setRoundDataAndDisplay(model_.round);
    if (auto* round = opponent->get<eng::Dictionary>("gameRound")) getBattleDateFromServer(round);
}

void PVPBattleLayer::getFightFirst(eng::Dictionary* params) { getFightFirst(params, false); }

void PVPBattleLayer::getFightFirst(eng::Dictionary* params, bool atOnce) {
    const std::optional<int> first = DuelSetupReader::number(params, "fightFirst");
    // An answer without "fightFirst" changes neither the model nor the mark.
    if (!first) return;
    model_.fightFirst = *first;
    placeFirstMark(*first, atOnce);
}

// One mark only: a second first-mover answer moves the mark instead of adding another.
void PVPBattleLayer::placeFirstMark(int seat, bool atOnce) {
    if (firstMark_) firstMark_->removeFromParent();
    eng::Node* mark = layout::place(this, {kFirstMarkRow}).at(0);
    firstMark_ = mark;
    eng::Node* head = (seat == model_.mySeat ? ownHero_ : rivalHero_)->head();
    // A missing head leaves the mark at its starting point. In the animated case the mark waits 3
    // seconds and flies for 1, so it arrives 4 seconds after being placed.
    const eng::Point target = head ? head->getPosition() : mark->getPosition();
    if (atOnce) mark->setPosition(target);
    else mark->runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::MoveTo::create(1.0f, target)));
}

// ---- leaving ----

void PVPBattleLayer::runAwayCallback(eng::Object* sender) {
    // Only a button carrying the popup tag has its popup removed. Other senders, and the null
    // passed by emptyBack, skip this, so the control menu's own buttons do not take their menu's
    // parent away.
    if (auto* node = dynamic_cast<eng::Node*>(sender); node && node->getTag() == kPopupSenderTag) closeHolder(sender);
    playBoardMusic();
    eng::TextureCache::instance().removeUnusedTextures();
    if (battleStatus_int == kBattleWon && enemyInfoGlobal_dic) enemyInfoGlobal_dic->removeAllObjects();
    // Holds a reference until the function returns, so that leaving the room or replacing the
    // scene cannot free the layer while its members are still in use.
    eng::KeepAlive alive(this);
    realtime()->byRoomIdExitCurrentRoom(model_.roomId);
    if (eng::Scene* hall = MyListener::sharedListener()->links.duelHallScene())
        eng::Director::instance().replaceScene(hall);
}

void PVPBattleLayer::emptyBack(eng::Object* sender) {
    if (sender) closeHolder(sender);
    // Passes null because the popup is already closed above; handing the sender on could make
    // runAwayCallback try to close it a second time.
    runAwayCallback(nullptr);
}

void PVPBattleLayer::playBoardMusic() {
    if (musicOn()) eng::SoundEngine::instance().playBackgroundMusic(kBoardMusic, true);
}

void PVPBattleLayer::getResultCallBack(eng::Dictionary* reply) {
    // A filled reply opens the gain box, whose button leads out of the duel through emptyBack. A
    // null or empty one puts a waiting box on the running scene, and the tag check keeps repeated
    // empty replies from stacking more of them.
    if (reply && !reply->empty()) {
        GainBoxLayer* popup = GainBoxLayer::create(9, reply, eng::String::create(""), this, &PVPBattleLayer::emptyBack);
        if (popup) addChild(popup, kPopupZ);
        return;
    }
    eng::Scene* running = eng::Director::instance().runningScene();
    if (running && !running->getChildByTag(kWaitingTag))
        if (WaitingLayer* waiting = WaitingLayer::create()) running->addChild(waiting, 0, kWaitingTag);
}

// Seeds the drand48 family only; numbers drawn with rand() are not affected.
void PVPBattleLayer::randReset() { srand48(static_cast<long>(eng::Clock::nowMs())); }

// ---- buttons, heads, counters ----

void PVPBattleLayer::menuEnbale(int menuTag, bool on) { controls_->enableMenu(menuTag, on); }

void PVPBattleLayer::setProgressTimerStatus(bool own, int seconds) {
    (own ? ownHead_ : rivalHead_)->setProgressTimerStatus(seconds);
}

void PVPBattleLayer::setAutoMenuDisplay(bool autoOn) { controls_->showAuto(autoOn); }

void PVPBattleLayer::setRoundDataAndDisplay(int round) {
    backdrop_->showRound(round);
    for (int box : model_.openBoxes(round)) field_->openLock(box);
}

void PVPBattleLayer::updateStackCount(bool own) { backdrop_->showStackCount(own, model_.side(own).cardsLeft()); }

// A count of -1 shows both graves as the model has them. Any other count replaces the number of
// the given side alone: with 3 own and 2 rival cards in the graves, count 5 for the own side shows
// 5 and 2. The model itself is not changed.
void PVPBattleLayer::updateGraveCardCount(int count, bool own) {
    const int ownCount = static_cast<int>(model_.own.grave.size());
    const int rivalCount = static_cast<int>(model_.rival.grave.size());
    if (count == -1) backdrop_->showGraveCounts(ownCount, rivalCount);
    else backdrop_->showGraveCounts(own ? count : ownCount, own ? rivalCount : count);
}

void PVPBattleLayer::updateCampCardEnable() {
    const DuelSide& own = model_.own;
    for (std::size_t place = 0; place < own.hand.size(); ++place) {
        BattleCardLayer* face = cardNode(true, own.hand[place]);
        const DuelCard* card = own.card(own.hand[place]);
        if (!face || !card) continue;
        // The cost depends on the card's place in the hand, counted from 1, as well as on its
        // stars and the side's cost cut. It therefore has to be worked out again whenever the hand
        // changes order, as layOutHands does at its end.
        face->cost = DuelModel::handCost(card->star, own.costCut, static_cast<int>(place) + 1);
        face->costSet(true, own.power);
    }
}

void PVPBattleLayer::refreshBlood() {
    for (bool own : {true, false}) {
        DuelSide& side = model_.side(own);
        // The percentages come from the shown values, not from blood and power themselves, so the
        // bars follow what the player has been shown so far while the model may already be ahead.
        side.bloodPercent = BarPercent::clamped(side.bloodShown, side.bloodMax);
        side.powerPercent = BarPercent::clamped(side.powerShown, side.powerMax);
        (own ? ownHero_ : rivalHero_)
            ->show(side.bloodShown, side.bloodMax, side.bloodPercent, side.powerShown, side.powerMax, side.powerPercent);
    }
}

void PVPBattleLayer::powerUpdate() { refreshBlood(); }

eng::Node* PVPBattleLayer::battleField() const { return field_ ? field_->layer() : nullptr; }

// ---- cards ----

BattleCardLayer* PVPBattleLayer::cardNode(bool own, int typeId) const {
    // Relies on a side having one face per type id, since the first match is returned. The result
    // is null when the type has no face, and callers check for that.
    for (const auto& entry : *(own ? ownCards_ : rivalCards_)) {
        auto* face = dynamic_cast<BattleCardLayer*>(entry.get());
        if (face && face->baseId == typeId) return face;
    }
    return nullptr;
}

// A card can only come out of the side's draw pile: an id that is not there yields null and leaves
// the side's records as they were. Otherwise the pile entry gives level and hierarchy, the new
// face gives the type's own values, and both are merged into one record that is shown, stored and
// put into its zone.
BattleCardLayer* PVPBattleLayer::createCard(int cardId, int where, bool own, int slot) {
    DuelSide& side = model_.side(own);
    const auto taken = side.takeFromPile(cardId);
    if (!taken) {
        eng::log("duel: card %d is not in the %s draw pile, not created", cardId, own ? "own" : "rival");
        return nullptr;
    }
    const auto& [pileCard, position] = *taken;
    BattleCardLayer* face =
        BattleCardLayer::battleCreate(pileCard.id, pileCard.level, pileCard.hierarchy, position, 1, 1, false);
    if (face == nullptr) {
        eng::log("duel: card %d has no face", cardId);
        return nullptr;
    }
    DuelCard card;
    card.typeId = pileCard.id;
    card.level = pileCard.level;
    card.hierarchy = pileCard.hierarchy;
    card.pilePosition = position;
    card.star = face->star;
    card.element = face->type;
    card.group = face->group;
    card.flying = face->isFlying != 0;
    // A bonus flag of 1 adds 20 points: a face with 100 hp gives a record with 120. The sum goes
    // into the current, shown, base and starting values alike, so later comparisons with the base
    // do not see the bonus as a change.
    const int hpBonus = side.cardHpBonus == 1 ? 20 : 0;
    const int attackBonus = side.cardAtkBonus == 1 ? 20 : 0;
    card.hp = card.hpShown = card.baseHp = card.startHp = face->hp + hpBonus;
    card.attack = card.attackShown = card.baseAttack = card.startAttack = face->attack + attackBonus;
    // Any destination other than hand or field means the grave.
    const DuelZone zone = where == kIntoHand ? DuelZone::Hand : where == kOntoField ? DuelZone::Field : DuelZone::Grave;
    // The hand's size is read before put adds the card, so it is the next free place: an own card
    // joining a hand of two gets 21 + 2 = 23. On the field the rival's boxes lie 10 higher, so box
    // 3 becomes slot 13.
    card.slot = zone == DuelZone::Hand    ? handSlot(own, side.hand.size())
                : zone == DuelZone::Field ? slot + (own ? 0 : 10)
                                          : (own ? kOwnGraveTag : kRivalGraveTag);
    if (zone == DuelZone::Field) card.roundsOnField = 1;
    showCard(face, card, zone, own);

    // The card replaces any earlier one of its type.
    if (BattleCardLayer* earlier = cardNode(own, card.typeId)) {
        (own ? ownCards_ : rivalCards_)->removeObject(earlier);
        // The search for an earlier face must come before the new one joins the list; afterwards a
        // type without an earlier face would find the new one and remove it.
        earlier->removeFromParent();
    }
    // The old record goes before the new one is added, as the test is by type id and would match
    // both. This keeps one record per type on a side.
    side.cards.erase(std::remove_if(side.cards.begin(), side.cards.end(),
                                    [&card](const DuelCard& c) { return c.typeId == card.typeId; }),
                     side.cards.end());
    side.cards.push_back(card);
    side.put(card.typeId, zone);
    (own ? ownCards_ : rivalCards_)->addObject(face);
    updateStackCount(own);
    return face;
}

// Where a new card shows: off screen for an own hand card, on its box, or hidden in the grave
// (tag 50 or 60, which the end-of-round clean-up of the effect tags leaves alone).
void PVPBattleLayer::showCard(BattleCardLayer* face, const DuelCard& card, DuelZone zone, bool own) {
    face->setAnchorPoint({0.5f, 0.5f});
    // The record's values already include any bonus, so they overwrite what the face was created
    // with. They are set before attAndHpSet so that it works with the new numbers.
    face->hp = face->shownHp = face->baseHp = face->originalHp = card.hp;
    face->attack = face->shownAttack = face->baseAttack = face->originalAttack = card.attack;
    face->attAndHpSet();
    if (zone == DuelZone::Field) {
        face->setPosition(field_->slotPoint(card.slot));
        face->setScale(kFieldScale);
        face->setFlyVisible(false);
    } else if (zone == DuelZone::Grave) {
        // A card in the grave still gets a face and stays in the side's list, so cardNode can find
        // it although nothing is visible.
        face->setScale(0);
        face->setVisible(false);
    } else {
        face->setScale(kHandScale);
        // An own card waits at its off-screen start until layOutHands moves it to its slot, while
        // a rival card appears directly on its slot.
        face->setPosition(own ? kOwnDrawStart : field_->slotPoint(card.slot));
    }
    // The slot doubles as the node's tag, so a change of slot has to change the tag too, as in
    // layOutHands.
    battleField()->addChild(face, kFieldCardZ, card.slot);
    wireFaceButton(face, own);
}

// Both piles must be filled before addCardToCampField, because createCard takes the opening hands
// out of them. Clearing each pile first keeps a second call from doubling the cards. Without a
// picked deck the own pile stays empty and no own card can be created.
void PVPBattleLayer::initCards(eng::Dictionary* params) {
    model_.own.stack.clear();
    if (const eng::Array* deck = UserInfo::shareSingleton()->duelPickList.get()) {
        for (const auto& entry : *deck) {
            const auto* card = dynamic_cast<const eng::Dictionary*>(entry.get());
            if (card) model_.own.stack.push_back({card->intForKey("Id"), card->intForKey("Lv"), card->intForKey("Hie")});
        }
    }
    model_.rival.stack.clear();
    // Cards are split by "!" and their fields by ",": "12,5,1!30,4,0" gives two cards, id 12 at
    // level 5 with hierarchy 1 and id 30 at level 4 with hierarchy 0. Empty items are skipped.
    for (const duel::Item& item : duel::strtokToArray(params->stringForKey("cards"), "!", ","))
        if (!item.empty()) model_.rival.stack.push_back({duel::field(item, 0), duel::field(item, 1), duel::field(item, 2)});
    embattleText = params->stringForKey("embattle");
    addCardToCampField();
    if (auto time = DuelSetupReader::number(params, "time")) model_.own.countdown = *time;
    addCard();
    updateStackCount(true);
    updateStackCount(false);
}

void PVPBattleLayer::addCardToCampField() {
    // Each "!" group holds the opening hand of one seat, in seat order. For "12,30!7,9" and own
    // seat 2, the own hand gets 7 and 9 and the rival's gets 12 and 30. Groups after the second
    // are ignored.
    const std::vector<duel::Item> groups = duel::strtokToArray(embattleText, "!", ",");
    for (std::size_t seat = 1; seat <= groups.size() && seat <= 2; ++seat) {
        const bool own = static_cast<int>(seat) == model_.mySeat;
        // A group that belongs to neither side is passed over; this happens with the broken own
        // seat 0, where the rival has seat 1 and nobody has seat 2.
        if (!own && static_cast<int>(seat) != model_.rivalSeat) continue;
        for (const std::string& id : groups[seat - 1]) createCard(std::atoi(id.c_str()), kIntoHand, own, 0);
    }
}

// Each hand card to its place in 0.2 s at the hand scale.
void PVPBattleLayer::layOutHands() {
    for (bool own : {true, false}) {
        DuelSide& side = model_.side(own);
        for (std::size_t place = 0; place < side.hand.size(); ++place) {
            BattleCardLayer* face = cardNode(own, side.hand[place]);
            DuelCard* card = side.card(side.hand[place]);
            if (!face || !card) continue;
            // Slots are renumbered from the current order, which closes gaps: when the middle of
            // three own cards has left, the card on 23 moves to 22.
            card->slot = handSlot(own, place);
            face->setTag(card->slot);
            // Ends any earlier move or scaling first, so that it cannot pull against the new one.
            face->stopAllActions();
            face->runAction(eng::Spawn::create(eng::MoveTo::create(0.2f, field_->slotPoint(card->slot)),
                                               eng::ScaleTo::create(0.2f, kHandScale)));
        }
    }
    updateCampCardEnable();
}

// The side must already have a record of this type; without one, or without a face, nothing
// happens. Unlike createCard it takes nothing from the draw pile and adds no bonus: the record
// gets the plain values of a face made with level and hierarchy 0.
void PVPBattleLayer::createSoulCard(bool own, int typeId) {
    DuelCard* card = model_.side(own).card(typeId);
    BattleCardLayer* face = BattleCardLayer::battleCreate(typeId, 0, 0, 0, 1, 1, false);
    if (!card || !face) return;
    card->hp = card->hpShown = card->baseHp = card->startHp = face->hp;
    card->attack = card->attackShown = card->baseAttack = card->startAttack = face->attack;
    face->setAnchorPoint({0.5f, 0.5f});
    face->setPosition(kSoulCardStart);
    face->setScale(kFieldScale);
    // The face carries the record's slot as its tag but still stands at the start point beyond the
    // field's edge; moving it to its box is not done here.
    battleField()->addChild(face, kFieldCardZ, card->slot);
    (own ? ownCards_ : rivalCards_)->addObject(face);
}
