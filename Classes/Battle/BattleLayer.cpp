/*
 * Sets up a card battle and drives its rounds, with the rules engine computing and the panels
 * showing. Opening runs initDate, initLayer and initCards in that order, since each uses what the
 * one before created. A round then goes from showRoundStart through placements and fight to the
 * playback, whose end reports to the rules and leads back to showRoundStart. That loop stops when
 * ended_ is set, by a decided battle or a surrender. The battle's mode picks the path: 0 is manual
 * play, 1 auto play and 2 skip.
 */
#include "Battle/BattleLayer.h"

#include "Battle/BattleActions.h"
#include "Battle/BattleBackdropPanel.h"
#include "Battle/BattleBoardPanel.h"
#include "Battle/BattleControlPanel.h"
#include "Battle/BattleHeroPanel.h"
#include "Battle/BattlePlacementAi.h"
#include "Battle/BattlePlayback.h"
#include "Battle/BattleResultSubmission.h"
#include "Battle/BattleTouchPanel.h"
#include "Battle/BattleTreasureShow.h"
#include "Battle/BattleSetupReader.h"
#include "Battle/BattleSkills.h"
#include "Battle/BattleTableReader.h"
#include "Battle/EngineBattleClock.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/BattleGoal.h"
#include "Battle/Rules/TreasureEffects.h"
#include "Frame/Globals.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/InfoScrollbar.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "engine/services/SoundEngine.h"

namespace {
constexpr const char* kMusicKey = "gameMusicSwitch_bool_key";
constexpr const char* kBattleMusic = "Music/VelaBattle.mp3";
constexpr const char* kMainMusic = "Music/VelaContext.mp3";
// The values battleStatus_int takes when a battle is decided; emptyBack and the repeat check in
// battleOver read them back.
constexpr int kWon = 2;
constexpr int kLost = 3;
constexpr int kPopupSenderTag = 789;
// An x position far to the right of the window, used to hide the own hand after a skipped battle.
constexpr int kOwnHandAway = 10000;
constexpr float kCrossFade = 0.2f;
constexpr int kNoticeZ = 99;
// Drawn own cards start here, with the anchor just below the bottom edge of the screen.
constexpr int kOwnDrawStartX = 613;
constexpr int kOwnDrawStartY = -10;

// Returns a reference to the static pointer, so the same function both sets and reads it. The
// policy is not owned here and has to outlive the battles that use it.
battle::PlacementPolicy*& installedPolicy() {
    static battle::PlacementPolicy* policy = nullptr;
    return policy;
}

// A player who has never touched the switch has no stored value and gets music.
bool musicOn() { return eng::UserDefault::instance().getBoolForKey(kMusicKey, true); }
}  // namespace

// Read once in initDate, so a change reaches only battles opened afterwards. Passing null brings
// back the game's own AI.
void BattleLayer::setPlacementPolicy(battle::PlacementPolicy* policy) { installedPolicy() = policy; }

eng::Scene* BattleLayer::scene(eng::Dictionary* setup) {
    eng::Scene* scene = eng::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, but an empty one.
    if (BattleLayer* layer = create(setup)) scene->addChild(layer);
    return scene;
}

// The layer is handed to the autorelease pool only after both steps succeed; until then this
// function owns it and deletes it on failure. The scene's addChild is what keeps it alive
// afterwards.
BattleLayer* BattleLayer::create(eng::Dictionary* setup) {
    auto* layer = new BattleLayer();
    if (!layer->init() || !layer->initDate(setup)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Also runs for a layer that create() deletes after a failed init, which has not yet registered
// itself in initDate.
BattleLayer::~BattleLayer() {
    MyListener* listener = MyListener::sharedListener();
    ScreenRegistry::leave(listener->registry.battleLayer, this);
    listener->removeTexturesScheduler();
}

bool BattleLayer::initDate(eng::Dictionary* setup) {
    setup_ = setup;
    // The global is copied once, so the goal, the submission and the way out all follow the same
    // scene code even if the global changes during the battle.
    sceneCode_ = currentScene_int;
    InfoScrollbar* notices = InfoScrollbar::create();
    addChild(notices, kNoticeZ);
    const UserInfo* player = UserInfo::shareSingleton();
    // The bar shows only while notices are left: with 3 in the list, index 2 shows it and index 3
    // hides it.
    notices->setVisible(player->broadcast && player->shownNoticeIndex < static_cast<int>(player->broadcast->count()));

    MyListener* listener = MyListener::sharedListener();
    listener->registry.battleLayer = this;
    if (musicOn()) eng::SoundEngine::instance().playBackgroundMusic(kBattleMusic, true);
    listener->registry.coinAnGoldLayer = nullptr;

    // The tutorial steps that the battle itself moves on as it opens.
    if (newbieLayoutId_int == 29) newbieLayoutId_int = 110;
    // Both moves have to happen before context.tutorialStep is filled below, or the battle would
    // start with the old step. Step 31 becomes 129 and step 29 becomes 110, which is how emptyBack
    // later tells the two lessons apart.
    if (newbieLayoutId_int == 31) newbieLayoutId_int = 129;

    // Tables and clock come before the battle because it is constructed with both of them; the
    // layer keeps ownership.
    tables_ = std::make_unique<battle::BattleTables>(BattleTableReader::fromLoadedTables());
    clock_ = std::make_unique<EngineBattleClock>();
    BattleSetupReader::Context context;
    context.sceneCode = sceneCode_;
    context.attachedGod = player->god;
    // City attacks share one scene code, so the second global is needed to tell a training fight
    // from a real one.
    context.trainingFight = sceneCode_ == SceneCode::kCityAttack && lianBingOrZhenXing_int == 1;
    context.tutorialStep = newbieLayoutId_int;
    // The opening time in milliseconds serves as the seed, so it is not the same fixed number for
    // each battle.
    context.seed = static_cast<long>(eng::Clock::nowMs());
    battle_ = std::make_unique<battle::Battle>(BattleSetupReader::read(setup, *player, *tables_, context), *tables_, *clock_);
    battle_->setSkillHook(&BattleSkills::engine());
    // Hooks, policy and observer are all set before initCards calls start(), so they are in place
    // from the first round on.
    battle_->setPlacementPolicy(installedPolicy() ? installedPolicy() : &BattlePlacementAi::policy());
    goal_ = std::make_unique<battle::BattleGoal>(sceneCode_, battle_->setup().randomGoal);
    effects_ = std::make_unique<battle::TreasureEffects>();
    battle_->setObserver(goal_.get());
    battle_->setTreasureHook(effects_.get());
    // Gets references to the layer, the battle and the goal, so it can only be built once those
    // exist.
    submission_ = std::make_unique<BattleResultSubmission>(*this, *battle_, *goal_, sceneCode_);
    initLayer();
    initCards();
    return true;
}

// Builds the panels and wires them together with callbacks that capture this and look up the
// members when called. Playback, treasure show and touch panel come last because they are handed
// the board, and the treasure show also reaches into the playback.
void BattleLayer::initLayer() {
    const battle::BattleSetup& setup = battle_->setup();
    const UserInfo* player = UserInfo::shareSingleton();
    backdrop_ = std::make_unique<BattleBackdropPanel>(this, setup.backgroundType);
    board_ = std::make_unique<BattleBoardPanel>(this, [this](eng::Object* sender) { introduceCard(sender); });
    oppHero_ = std::make_unique<BattleHeroPanel>(this, false, setup.opponent.head, setup.opponent.level, setup.opponent.name);
    ownHero_ = std::make_unique<BattleHeroPanel>(this, true, setup.own.head, setup.own.level, setup.own.name);
    // Level decides whether the skip button exists, ableEndFight whether it may be used. With
    // level 30, endFightLevel 25 and ableEndFight 0, the button is built but skipAllowed_ stays
    // false.
    const bool withSkip = player->level >= player->endFightLevel;
    skipAllowed_ = withSkip && player->ableEndFight > 0;
    controls_ = std::make_unique<BattleControlPanel>(this, withSkip, [this](eng::Object* sender) { menuCallback(sender); });
    // Comes before the playback is built, which is given speed_ further down.
    readSpeed();
    // In auto play the computer plans the own side too, so the buttons for acting by hand are off.
    if (battle_->mode() == 1) {
        menuEnbale(BattleControlPanel::kSideMenu, false);
        menuEnbale(BattleControlPanel::kStartMenu, false);
    }
    // Runs after the mode check so that the tutorial has the last word on the buttons. Of the
    // three only the side menu can be on, and only in step 110.
    if (newbieLayoutId_int > 0) {
        menuEnbale(BattleControlPanel::kSpeedMenu, false);
        menuEnbale(BattleControlPanel::kStartMenu, false);
        menuEnbale(BattleControlPanel::kSideMenu, newbieLayoutId_int == 110);
        board_->showTutorialMarks(newbieLayoutId_int);
        showTutorialOverlay();
    }

    BattlePlayback::Stage stage;
    stage.layer = this;
    stage.board = board_->board();
    stage.bannerLeft = backdrop_->bannerLeft();
    stage.bannerRight = backdrop_->bannerRight();
    stage.window = eng::Director::instance().winSize();
    stage.face = [this](int instance) { return faceOf(instance); };
    // Hands out a copy of the four values, so the playback holds no pointer into the battle. An
    // unknown instance id gives nullopt.
    stage.card = [this](int instance) -> std::optional<BattlePlayback::CardValues> {
        const battle::BattleCard* card = battle_->card(instance);
        if (!card) return std::nullopt;
        return BattlePlayback::CardValues{card->hp, card->attack, card->initialHp, card->initialAttack};
    };
    stage.refreshCounters = [this] {
        updateStackCount(true);
        updateStackCount(false);
    };
    // Uses the moving form of the MP display, unlike showHeroes, which sets the bars at once.
    stage.refreshPower = [this](bool isUser) { (isUser ? ownHero_ : oppHero_)->showPower(battle_->side(isUser)); };
    playback_ = std::make_unique<BattlePlayback>(stage);
    playback_->setSpeed(speed_);

    BattleTreasureShow::Stage treasureStage;
    treasureStage.board = board_->board();
    treasureStage.face = [this](int instance) { return faceOf(instance); };
    treasureStage.hpLabel = [this](bool ownHero) { return (ownHero ? ownHero_ : oppHero_)->hpLabel(); };
    treasureStage.head = [this](bool ownHero) { return (ownHero ? ownHero_ : oppHero_)->head(); };
    treasureStage.graveTarget = [this](bool own) { return playback_->graveTarget(own); };
    // Asked anew each time, so a change of speed_ during the battle reaches the treasure show
    // without further wiring; the playback instead has to be told through setSpeed.
    treasureStage.speed = [this] { return speed_; };
    treasureShow_ = std::make_unique<BattleTreasureShow>(treasureStage);

    BattleTouchPanel::Screen touchScreen;
    touchScreen.battle = battle_.get();
    touchScreen.layer = this;
    touchScreen.board = board_->board();
    touchScreen.face = [this](int instance) { return faceOf(instance); };
    touchScreen.mayAct = [this] { return mayAct_; };
    // Called when the player has changed the own side. powerUpdate has to come first, because the
    // MP bar, the playback's shown power and the affordable cards are all taken from the side's MP
    // after it.
    touchScreen.ownSideChanged = [this] {
        battle_->powerUpdate(true);
        const battle::BattleSide& own = battle_->side(true);
        ownHero_->showPower(own);
        playback_->setShownPower(true, own.mp, own.mpMax);
        updateCampCardEnable();
        updateStackCount(true);
    };
    touchScreen.enableMenu = [this](int menuTag, bool enable) { menuEnbale(menuTag, enable); };
    touchScreen.showMark = [this](int tag, bool shown) { board_->showMark(tag, shown); };
    touchScreen.treasureInUse = [this] { return treasureInUse_; };
    touchScreen.chooseTarget = [this](int tag, bool pickedHandCard) { return chooseTreasureTarget(tag, pickedHandCard); };
    touch_ = std::make_unique<BattleTouchPanel>(touchScreen);
    // Touches are switched on last because the handlers below use touch_ without checking it.
    setTouchEnabled(true);
}

bool BattleLayer::onTouchBegan(eng::Touch* touch) { return touch_->ccTouchBegan(touch); }
void BattleLayer::onTouchMoved(eng::Touch* touch) { touch_->ccTouchMoved(touch); }
void BattleLayer::onTouchEnded(eng::Touch* touch) { touch_->ccTouchEnded(touch); }
void BattleLayer::onTouchCancelled(eng::Touch* touch) { touch_->ccTouchCancelled(touch); }

// The rules start first, so the panels have real values to show.
void BattleLayer::initCards() {
    battle_->start();
    showHeroes();
    // Gives the playback its starting hero HP; battleOver later asks it for the HP as shown on
    // screen.
    playback_->setShownHeroHp(battle_->side(true).hp, battle_->side(false).hp);
    showRoundStart();
}

// Returns null while the board is not built yet, as well as for a card that has no face, so
// callers have to check.
CardLayer* BattleLayer::faceOf(int instance) const { return board_ ? board_->face(instance) : nullptr; }

// ---- The flow of a round ----

void BattleLayer::showRoundStart() {
    // The end is checked before anything of a new round is drawn. A surrender has set ended_
    // already, so then nothing is submitted from here and the round does not open.
    finishIfOver();
    if (ended_) return;
    backdrop_->showRound(battle_->round());
    backdrop_->resetBanners();
    board_->openLocks(battle_->round());
    // Has to precede syncFaces, because showHand lights a card according to the tutorial step set
    // here.
    if (battle_->mode() == 0) guideRoundStart();
    syncFaces();
    showHeroes();
    // The playback keeps its own record of shown power; it is set to the rules' values so that the
    // round's playback starts from the right numbers.
    for (bool isUser : {true, false}) playback_->setShownPower(isUser, battle_->side(isUser).mp, battle_->side(isUser).mpMax);
    if (battle_->mode() == 0) {
        // Manual play stops here and waits for the player. During the tutorial the buttons are
        // left as its steps have set them.
        mayAct_ = true;
        if (newbieLayoutId_int == 0) {
            menuEnbale(BattleControlPanel::kSideMenu, true);
            menuEnbale(BattleControlPanel::kStartMenu, true);
        }
        return;
    }
    // Skip mode shows no placements and no fight, so nothing more is started from here.
    if (battle_->mode() == 2) return;
    runPlacements();
}

// The tutorial's steps of a new round: the mid boxes are pointed at in turn.
void BattleLayer::guideRoundStart() {
    // The first round's state comes from initLayer, so steps move on from round 2. Step 135
    // becomes 136 with mark 600, and step 137 becomes 138 with mark 602 and both buttons off.
    if (battle_->round() == 1) return;
    if (newbieLayoutId_int == 135) {
        newbieLayoutId_int = 136;
        showTutorialOverlay();
        board_->showMark(600);
    } else if (newbieLayoutId_int == 137) {
        board_->showMark(602);
        menuEnbale(BattleControlPanel::kSideMenu, false);
        menuEnbale(BattleControlPanel::kStartMenu, false);
        newbieLayoutId_int = 138;
        showTutorialOverlay();
    }
    // The battle holds its own copy of the step, given at setup, and has to be told whenever the
    // global may have moved.
    battle_->setTutorialStep(newbieLayoutId_int);
}

void BattleLayer::showTutorialOverlay() {
    ScreenLinks& links = MyListener::sharedListener()->links;
    if (!links.tutorialOverlay) return;
    eng::Node* overlay = links.tutorialOverlay(newbieLayoutId_int);
    if (!overlay) return;
    // The old overlay is removed only once a new one is there, so a step without an overlay leaves
    // the previous one on screen.
    if (tutorialOverlay_) tutorialOverlay_->removeFromParent();
    tutorialOverlay_ = overlay;
    addChild(overlay, kTutorialOverlayZ);
}

// The fight is started from the callback, so it is computed only after the cards have been shown
// reaching their places.
void BattleLayer::runPlacements() {
    playback_->playPlacements(battle_->placements(), [this] {
        touch_->setCardFront(true);
        touch_->setCardFront(false);
        startFight();
    });
}

// fight() computes the whole fight at once; the playback then shows it step by step. The Playback
// phase means that there is something to show.
void BattleLayer::startFight() {
    battle_->fight();
    if (battle_->phase() == battle::Battle::Phase::Playback) {
        playback_->play(battle_->playback(), [this](BattlePlayback::End end) { afterPlayback(static_cast<int>(end)); });
        return;
    }
    // Nobody stood on the field: the next round began at once.
    showRoundStart();
}

// Tells the rules how the showing ended, so the battle moves on only when the player has seen it.
// After OwnHeroFell, for instance, heroFellInPlayback(true) runs and showRoundStart then finds the
// battle over. Stopped starts nothing further, which is what a surrender needs.
void BattleLayer::afterPlayback(int end) {
    switch (static_cast<BattlePlayback::End>(end)) {
        case BattlePlayback::End::Finished: battle_->playbackDone(); break;
        case BattlePlayback::End::OwnHeroFell: battle_->heroFellInPlayback(true); break;
        case BattlePlayback::End::OpponentHeroFell: battle_->heroFellInPlayback(false); break;
        case BattlePlayback::End::Stopped: return;
    }
    showRoundStart();
}

// The ended_ check keeps the result from being submitted a second time when showRoundStart is
// reached again.
void BattleLayer::finishIfOver() {
    if (!ended_ && battle_->over()) battleOver(battle_->won());
}

// Reached once per battle, when the fight that ended it has been shown (at once in skip
// mode): the outcome is recorded and the result submitted. A surrendered battle sends nothing.
void BattleLayer::battleOver(bool win) {
    // Input is shut off first, also for a surrendered battle, which returns before any outcome is
    // recorded.
    ended_ = true;
    mayAct_ = false;
    menuEnbale(BattleControlPanel::kSideMenu, false);
    menuEnbale(BattleControlPanel::kStartMenu, false);
    if (submission_->surrendered()) return;
    // Nothing of a skipped battle was shown: the board shows where it ended, the own hand
    // out of sight.
    if (battle_->mode() == 2) syncFaces();
    // Must follow syncFaces, which puts the hand back in its normal places and would undo the
    // move.
    if (battle_->mode() == 2)
        for (int id : battle_->side(true).hand)
            if (CardLayer* face = faceOf(id)) face->setPositionX(kOwnHandAway);
    // The fight repeats a lost one of this wild-monster case: read before the outcome is set.
    const bool repeatAfterLoss = battleStatus_int == kLost && sceneCode_ == SceneCode::kMapEventBattle;
    eng::log(win ? "YOU WIN!!!" : "YOU LOSE!!!");
    battleStatus_int = win ? kWon : kLost;
    showHeroes();
    // A skipped battle has no playback that could have followed the HP, so the rules' value is
    // taken. Otherwise the value last shown is used, so the submitted HP matches the screen.
    const int ownHeroHp = battle_->mode() == 2 ? battle_->side(true).hp : playback_->shownHeroHp(true);
    submission_->battleOver(win, repeatAfterLoss, ownHeroHp);
}

void BattleLayer::getResultCallBack(eng::Dictionary* reply) { submission_->getResultCallBack(reply); }
void BattleLayer::createOpenBoxLayer(eng::Object* sender) { submission_->createOpenBoxLayer(sender); }
void BattleLayer::touchBoxCallback(eng::Object* sender) { submission_->touchBoxCallback(sender); }
void BattleLayer::sendOpenBoxRequire() { submission_->sendOpenBoxRequire(); }

void BattleLayer::defeatCallback(eng::Object* sender) {
    // Holds on to the sender until the function returns, in case the work below removes its menu
    // from the screen.
    eng::KeepAlive keep(sender);
    // Set before the playback is stopped, so that a showRoundStart reached from then on returns
    // early and the battle is not ended a second time as a normal loss.
    ended_ = true;
    mayAct_ = false;
    playback_->stop();
    submission_->defeatCallback(sender);
}

// ---- Faces ----

void BattleLayer::syncFaces() {
    // Brings the faces in line with the rules' state: field, hands, then cards that have left,
    // then the counters. Safe to repeat, since it sets full values instead of changes.
    const BattleActions positions(eng::Director::instance().winSize());
    for (bool isUser : {true, false}) {
        const battle::BattleSide& side = battle_->side(isUser);
        for (int id : side.field) {
            const battle::BattleCard& card = *battle_->card(id);
            // Shown field places end at 16. Drawing a higher-tagged card now would reveal it
            // before its placement is played.
            if (card.tag > 16) continue;  // placed, shown by the placement playback
            CardLayer* face = board_->faceFor(card, isUser);
            face->setVisible(true);
            // Rotation, tag, position and scale are all set again because earlier actions may have
            // left the face in another state.
            face->setRotation(0);
            face->setTag(card.tag);
            face->setPosition(positions.getCardPos(card.tag));
            face->setScale(BattleBoardPanel::kFieldScale);
            face->costSet(false);
            BattleBoardPanel::showValues(*face, card);
        }
        showHand(isUser);
    }
    // Faces of cards that left the board (grave, stack) keep no tag.
    for (std::size_t id = 1; id <= battle_->cardCount(); ++id) {
        // Instance ids run from 1 to cardCount(). Tag 0 or a tag above 50 marks a card off the
        // board; tags from 1 to 50 are left alone.
        const battle::BattleCard* card = battle_->card(static_cast<int>(id));
        if (card->tag == 0 || card->tag > 50) board_->retire(card->instance);
    }
    updateStackCount(true);
    updateStackCount(false);
    updateGraveCardCount();
    updateCampCardEnable();
}

void BattleLayer::showHand(bool isUser) {
    const BattleActions positions(eng::Director::instance().winSize());
    for (int id : battle_->side(isUser).hand) {
        const battle::BattleCard& card = *battle_->card(id);
        // Has to be read before faceFor, which provides the face; afterwards a newly drawn card
        // could not be told from an old one.
        const bool fresh = faceOf(id) == nullptr;
        CardLayer* face = board_->faceFor(card, isUser);
        // Ends a flight still running from an earlier call, which would otherwise pull the card
        // away from the position set below.
        face->stopAllActions();
        face->setVisible(true);
        face->setRotation(0);
        face->setTag(card.tag);
        BattleBoardPanel::showValues(*face, card);
        const eng::Point place = positions.getCardPos(card.tag);
        // Only new own cards fly in. The opponent's cards, cards already in hand and the hands of
        // a skipped battle go straight to their places.
        if (isUser && fresh && battle_->mode() != 2) {
            // In manual play the move and the scaling take 0.2 s each, one after the other; at
            // speed 1.5 the 0.4 s become about 0.27 s.
            face->setPosition({kOwnDrawStartX, kOwnDrawStartY});
            // In manual play the drawn card flies to its place at once; in auto play the
            // placement playback flies it.
            if (battle_->mode() == 0)
                face->runAction(eng::Speed::create(eng::Sequence::create(eng::MoveTo::create(0.2f, place),
                                                                         eng::ScaleTo::create(0.2f, BattleBoardPanel::kHandScale)),
                                                   speed_));
        } else {
            face->setPosition(place);
            face->setScale(BattleBoardPanel::kHandScale);
        }
        // The own MP is passed along so that the face can show whether the card is affordable; the
        // opponent's cards get no such call.
        if (isUser) face->costSet(true, battle_->side(true).mp);
        // The tutorial lights the card it asks for.
        const int handPlace = card.tag - 20;
        // Hand tags start at 21, so tag 21 is place 1, lit in step 136, and tag 22 is place 2, lit
        // in step 138.
        if (isUser && ((newbieLayoutId_int == 136 && handPlace == 1) || (newbieLayoutId_int == 138 && handPlace == 2)))
            face->setCardLight(true);
    }
}

void BattleLayer::showHeroes() {
    ownHero_->show(battle_->side(true));
    oppHero_->show(battle_->side(false));
}

// Needed after each change of the own MP, since the faces do not follow it by themselves. Hand
// cards without a face are passed over.
void BattleLayer::updateCampCardEnable() {
    for (int id : battle_->side(true).hand)
        if (CardLayer* face = faceOf(id)) face->costSet(true, battle_->side(true).mp);
}

// Hand cards count as part of the stack number: 12 in the stack and 3 in hand show 15. Drawing a
// card therefore leaves the number as it is.
void BattleLayer::updateStackCount(bool isUser) {
    const battle::BattleSide& side = battle_->side(isUser);
    backdrop_->showStackCount(isUser, static_cast<int>(side.stack.size() + side.hand.size()));
}

void BattleLayer::updateGraveCardCount() {
    backdrop_->showGraveCounts(static_cast<int>(battle_->side(true).grave.size()),
                               static_cast<int>(battle_->side(false).grave.size()));
}

// ---- Card details and leaving ----

void BattleLayer::introduceCard(eng::Object* sender) {
    // The button's tag carries the card, so a sender that is not a node has nothing to tell and is
    // ignored.
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    // Opponent cards have 5000 added to their id: tag 5123 is the opponent's card 123, tag 123 the
    // own one.
    const bool opponent = tag > 4999;
    const int cardId = opponent ? tag - 5000 : tag;
    // Only cards recorded as seen on that side open a popup, so an id not found there gives
    // nothing away.
    const auto& seen = battle_->side(!opponent).seen;
    const auto found = seen.find(cardId);
    if (found == seen.end()) return;
    const battle::BattleCard& card = *battle_->card(found->second);
    // Own cards with ids of 1000 and up share the detail page of card 424; the opponent's keep
    // their own id.
    const int shownId = !opponent && card.cardId > 999 ? 424 : card.cardId;
    const auto& detail = MyListener::sharedListener()->links.cardDetail;
    if (eng::Node* popup = detail(shownId, card.level, card.hierarchy)) addChild(popup, 999);
}

void BattleLayer::emptyBack(eng::Object* sender) {
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) {
        // Disabled at once, so that a second tap during the fade cannot leave the battle twice.
        item->setEnabled(false);
        // With tag 789 the button sits in a menu inside a popup, so its grandparent is the popup
        // to remove. Both levels are checked first.
        if (item->getTag() == kPopupSenderTag && item->getParent() && item->getParent()->getParent())
            item->getParent()->getParent()->removeFromParent();
    }
    // Closes the lesson that initDate opened: one that went from 29 to 110 ends at 30, one that
    // went from 31 to 129 or later ends at 32. Zero means no tutorial and stays zero.
    if (newbieLayoutId_int > 0) newbieLayoutId_int = newbieLayoutId_int > 128 ? 32 : 30;
    if (musicOn()) eng::SoundEngine::instance().playBackgroundMusic(kMainMusic, true);
    eng::TextureCache::instance().removeUnusedTextures();
    ScreenLinks& links = MyListener::sharedListener()->links;
    eng::Scene* next = nullptr;
    // The first three screens drop the enemy data whatever the outcome, while the default branch
    // keeps it after a loss.
    switch (sceneCode_) {
        case SceneCode::kArenaFight:
            if (enemyInfoGlobal_dic) enemyInfoGlobal_dic->removeAllObjects();
            next = links.arenaScene();
            break;
        case SceneCode::kMonsterFight:
            if (enemyInfoGlobal_dic) enemyInfoGlobal_dic->removeAllObjects();
            next = links.monsterInfestedScene();
            break;
        case SceneCode::kZhuXianZhen:
            if (enemyInfoGlobal_dic) enemyInfoGlobal_dic->removeAllObjects();
            // The vigour from the result reply travels as an argument, because this layer goes
            // away with its scene.
            next = links.zhuXianZhenScene(returnedVigour);
            break;
        default:
            if (battleStatus_int == kWon && enemyInfoGlobal_dic) enemyInfoGlobal_dic->removeAllObjects();
            next = links.boardMapScene();
            break;
    }
    // Without a next scene nothing is replaced and the battle screen stays up.
    if (next) eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}
