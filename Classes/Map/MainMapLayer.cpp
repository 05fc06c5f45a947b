// The board map's life: building the content, what each entry brings back, the touch-blocking
// menu, and leaving.
#include "Map/MainMapLayer.h"

#include <cstdio>
#include <vector>

#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/PendingReceipt.h"
#include "Frame/PlatformManagement.h"
#include "Frame/RetryStore.h"
#include "Frame/SceneCode.h"
#include "Frame/SensitiveCharacter.h"
#include "Frame/UserInfo.h"
#include "Map/BoardCityPanel.h"
#include "Map/BoardGeometry.h"
#include "Map/BoardGodsPanel.h"
#include "Map/BoardTreasuresPanel.h"
#include "Map/BoardWalkPanel.h"
#include "Map/BoardSquares.h"
#include "Map/MainInterface.h"
#include "Map/MapGodTexts.h"
#include "Map/SquareEventsPanel.h"
#include "Map/WildCase.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout (points; the window is the 640x960 design screen) ----
// The map's own nodes besides the board: the notice line 60 below the top edge, centred.
enum MapRow { kInfoLabelRow };
// Rows are fetched by their index, so the order here must match MapRow. The text starts empty;
// placePlayer() writes to this label when the player's square is missing from the table.
const std::vector<layout::Row> kMapRows = {
    layout::label("", "Arial", 30, {320, 960 - 60}, MainMapLayer::kInfoLabelZ).inDesign(),
};
const char* const kStepFont = "battle/costFont.png";
constexpr unsigned kStepGlyphWidth = 30, kStepGlyphHeight = 44;
// The atlas finds a glyph by its distance from this character: '/' is cell 0, so '0' is cell 1 and
// begins 30 pixels into the strip.
constexpr char kStepFirstGlyph = '/';
constexpr float kStepLabelScale = 1.8f;
const eng::Point kStepLabelFromPlayer{36, 170};
// Filled with the god's id, then the facing.
const char* const kGodAtSideFrame = "God%dD%d.png";
const char* const kNoGodFrame = "GodNull.png";
// Bottom centre, so the god's position is the point its feet stand on, whatever the size of the
// picture.
const eng::Point kGodAnchor{0.5f, 0};
// The god beside the player bobs for ever: 1.5 s up by 3, 1.5 s down by 3.
constexpr float kGodBobSeconds = 1.5f;
constexpr float kGodBobHeight = 3;

// ---- Files ----
const char* const kBoardSheet = "WorldUI/MainUI%d";
// The sheets are numbered from 1 to this value, both included.
constexpr int kBoardSheets = 7;
const char* const kMaleFigure = "WorldUI/PlayerActionMan";
const char* const kFemaleFigure = "WorldUI/PlayerActionWoman";
const char* const kTile = "WorldUI/MapBg/map%d.pvr.ccz";
const char* const kWordFilterFile = "UnlegalCharacter.txt";

// ---- Timing ----
constexpr float kUseingPropDelay = 0.3f;
constexpr float kFarewellGodDelay = 0.1f;
const char* const kUseingPropTimer = "MainMapLayer::initUseingProp";
const char* const kFarewellGodTimer = "MainMapLayer::battleFarewellGod";

// ---- Screen contexts the entry reads ----
constexpr int kBattleWon = 2;
constexpr int kBattleLost = 3;
constexpr int kBattleStarted = 1;
// Tutorial steps that steer the city dialog on entry: 41 and 37 close it, 32 opens it.
constexpr int kTutorialCityCleared = 41;
constexpr int kTutorialCityClosed = 37;
constexpr int kTutorialCityOpened = 32;

// The attached god's picture beside the player faces up for directions 1 and 2, down for 3 and 4.
int godPictureFacing(int direction) { return direction == 2 ? 1 : direction == 3 ? 4 : direction; }

// God ids that are sent off after a city battle, whether it was won or lost; see
// showCityContext().
bool leavesAfterCityBattle(int god) { return god == 60 || god == 70 || god == 90 || god == 100; }

}  // namespace

// If the map cannot be made, the scene is still returned, but empty.
eng::Scene* MainMapLayer::scene(Hud withHud) {
    eng::Scene* scene = eng::Scene::create();
    if (MainMapLayer* map = create(withHud)) scene->addChild(map);
    return scene;
}

// The panels only get a reference to this map here. Board, player and HUD do not exist until
// init() has run, so a panel must not reach for them in its constructor.
MainMapLayer::MainMapLayer(Hud withHud)
    : withHud_(withHud),
      gods_(std::make_unique<BoardGodsPanel>(*this)),
      city_(std::make_unique<BoardCityPanel>(*this)),
      squares_(std::make_unique<SquareEventsPanel>(*this)),
      walk_(std::make_unique<BoardWalkPanel>(*this)),
      treasures_(std::make_unique<BoardTreasuresPanel>(*this)) {}

MainMapLayer* MainMapLayer::create(Hud withHud) {
    auto* map = new MainMapLayer(withHud);
    if (!map->init()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

// The panels are still alive while this body runs, since members are destroyed after it. It also
// runs for a map whose init() failed and which was therefore never registered.
MainMapLayer::~MainMapLayer() {
    ScreenRegistry::leave(listener()->registry.mainMapLayer, this);
    listener()->removeTexturesScheduler();
}

// The board comes first because it also registers the map. The pending purchase is replayed last,
// so whatever answers it finds a complete, registered map.
bool MainMapLayer::init() {
    if (!eng::Layer::init()) return false;
    initMainMapLayer();
    SensitiveCharacter::createInstance(kWordFilterFile);
    addNoticeBar();
    replayPendingPurchase();
    return true;
}

// The bar is added hidden and shown only while unread notices remain: with 3 notices an index of 2
// shows it and an index of 3 does not. A missing or empty list leaves it hidden.
void MainMapLayer::addNoticeBar() {
    InfoScrollbar* bar = InfoScrollbar::create();
    if (!bar) return;
    bar->setVisible(false);
    addChild(bar, kNoticeBarZ);
    const UserInfo* info = UserInfo::shareSingleton();
    const eng::Array* notices = info->broadcast.get();
    if (notices && !notices->empty() && info->shownNoticeIndex < static_cast<int>(notices->count()))
        bar->setVisible(true);
}

// A purchase whose confirmation never arrived is confirmed now; one already on its way (a
// map entered again before the reply) is not sent a second time.
void MainMapLayer::replayPendingPurchase() {
    const std::string receipt = PendingReceipt::read();
    if (receipt.empty()) return;
    if (listener()->retryStore().entryFor("")) {
        eng::log("the pending purchase is already being confirmed");
        return;
    }
    listener()->buyGlodComplete(receipt);
}

// The order matters, as the steps share members. The board layer must exist before the player, god
// and step label are added to it; the notice label before addPlayer(), which may write to it; the
// player before the step label and the scroll view, which are placed from its position; the god
// sprite before its bob starts.
void MainMapLayer::initMainMapLayer() {
    buildings = eng::Array::create();
    // jiemi() gets the raw pointer, so the array has to be created first.
    jiemi(DataTableFiles::kCityBuildings, buildings.get());
    tileSprites = eng::Array::create();
    arrivalEvent = eng::Dictionary::create();

    loadSpriteSheets();
    makeTileSprites();
    makeBoardLayer();
    initBuild();
    addInfoLabel();
    // Runs before the player, the god sprite, the scroll view and the HUD are made, so refresh()
    // must not rely on them at this point.
    gods_->refresh();
    addPlayer();
    addGodSprite();
    // The player and the god sprite exist by now, but the step label, the scroll view and the HUD
    // do not; playerStop() has to work without them.
    walk_->playerStop();
    startGodBob();
    addStepLabel();
    addScrollView();
    addHud();
    // Comes after addHud(), which creates treasureIconMenu; on a map without a HUD that menu is
    // not made.
    treasures_->refreshUseingProp(0);
    // Registered last, so a lookup during the build still gets what the registry held before,
    // never this half-built map.
    listener()->registry.mainMapLayer = this;
}

// Loads the numbered board sheets and just one of the two player figures. The frames must be in
// the cache before sprites are created by frame name, as addGodSprite() does.
void MainMapLayer::loadSpriteSheets() const {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (int i = 1; i <= kBoardSheets; ++i) {
        const std::string sheet = numberedName(kBoardSheet, i);
        frames.addSpriteFramesWithFile(sheet + ".plist", sheet + ".pvr.ccz");
    }
    // Only 1 selects the male figure; every other value gets the female one.
    const std::string figure = UserInfo::shareSingleton()->sex == 1 ? kMaleFigure : kFemaleFigure;
    frames.addSpriteFramesWithFile(figure + ".plist", figure + ".pvr.ccz");
}

// The sprites are made here but not added to a parent; tileSprites keeps them alive until they are
// put on the board. They are stored in tile order, so tile 1 is at index 0 and tile n at n - 1.
void MainMapLayer::makeTileSprites() {
    for (int tile = 1; tile <= BoardGeometry::kTileCount; ++tile) {
        eng::Sprite* sprite = eng::Sprite::create(numberedName(kTile, tile));
        // Anchored at the lower left, so the point from posTransformPoint() is the tile's corner,
        // not its centre.
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(posTransformPoint(tile));
        // The tag carries the tile number: subtracting kTileTagBase gives it back.
        sprite->setTag(kTileTagBase + tile);
        tileSprites->addObject(sprite);
    }
}

// The layer is not added to the map here; addScrollView() hands it to the scroll view as its
// content. Its size is that of the whole board, not of the window, which gives the scroll view its
// range.
void MainMapLayer::makeBoardLayer() {
    boardLayer = eng::Layer::create();
    // Layers commonly ignore their anchor when positioned; switching that off makes the lower-left
    // anchor set next count.
    boardLayer->ignoreAnchorPointForPosition(false);
    boardLayer->setAnchorPoint(eng::Point(0, 0));
    boardLayer->setPosition(eng::Point(0, 0));
    boardLayer->setContentSize(eng::Size(BoardGeometry::kBoardWidth, BoardGeometry::kBoardHeight));
}

void MainMapLayer::addInfoLabel() { infoLabel = layout::place(this, kMapRows).get<eng::LabelTTF>(kInfoLabelRow); }

// The sprite starts without a picture. It has to be a child of the board before placePlayer() is
// called, because that method reorders it among the board's children.
void MainMapLayer::addPlayer() {
    player = eng::Sprite::create();
    player->setAnchorPoint(eng::Point(0, 0));
    boardLayer->addChild(player);
    placePlayer(UserInfo::shareSingleton()->position);
}

// Handles two kinds of bad position differently. One off the board leaves the piece where it is;
// one on the board but absent from the square table is reported in the notice line, and the piece
// is still moved there, since the point comes from BoardGeometry and not from the table. Needs
// infoLabel, player and boardLayer.
void MainMapLayer::placePlayer(int position) {
    if (!BoardGeometry::isOnBoard(position)) {
        // The piece stays where it was; the board still opens.
        eng::log("玩家位置 %d 不在地图上", position);
        return;
    }
    if (posTransformIndex(position) < 0) {
        eng::log("地图格 %d 不在格子表中", position);
        infoLabel->setString(kMissingSquareText);
    }
    const eng::Point at = BoardGeometry::playerPoint(position);
    player->setPosition(at);
    // The drawing order follows from the height on the board, so it has to be renewed whenever the
    // piece changes place.
    boardLayer->reorderChild(player, BoardGeometry::zOrderForHeight(at.y));
}

// A player without a god (id 0) still gets a sprite, with the empty frame, so startGodBob() can
// use godSprite without a check. Otherwise the name is built from id and facing: god 60 with
// direction 3 shows the picture for 4 and gives God60D4.png.
void MainMapLayer::addGodSprite() {
    const UserInfo* info = UserInfo::shareSingleton();
    godSprite = info->god != 0
                    ? eng::Sprite::createWithSpriteFrameName(
                          numberedName(kGodAtSideFrame, info->god, godPictureFacing(info->direction)))
                    : eng::Sprite::createWithSpriteFrameName(kNoGodFrame);
    godSprite->setAnchorPoint(kGodAnchor);
    boardLayer->addChild(godSprite);
}

// Each jump has no displacement and ends where it began: the first arcs up to 3 at 0.75 s and is
// back at 1.5 s, the second dips by 3 in the same way. A round of 3 s therefore leaves no drift,
// however often it repeats.
void MainMapLayer::startGodBob() {
    godSprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::JumpBy::create(kGodBobSeconds, eng::Point(0, 0), kGodBobHeight, 1),
                              eng::JumpBy::create(kGodBobSeconds, eng::Point(0, 0), -kGodBobHeight, 1))));
}

// Starts empty and is placed once, from where the player stands now: a player at (100, 200) puts
// it at (136, 370). As a child of the board it scrolls along with it.
void MainMapLayer::addStepLabel() {
    stepLabel = eng::LabelAtlas::create("", kStepFont, kStepGlyphWidth, kStepGlyphHeight, kStepFirstGlyph);
    stepLabel->setAnchorPoint(eng::Point(0.5f, 0.5f));
    stepLabel->setScale(kStepLabelScale);
    stepLabel->setPosition(player->getPosition() + kStepLabelFromPlayer);
    boardLayer->addChild(stepLabel, kStepLabelZ);
}

// The view is as large as the window and shows a part of the board layer. The board becomes its
// content here, so it must be complete enough to have its size and the player's position.
void MainMapLayer::addScrollView() {
    scrollView = MyScrollView::create(eng::Director::instance().winSize(), boardLayer);
    scrollView->setPosition(eng::Point(0, 0));
    scrollView->setDelegate(this);
    // Without bounce, a drag stops at the board's edge instead of pulling past it.
    scrollView->setBounceable(false);
    centreOnPlayer();
    addChild(scrollView, kScrollViewZ);
}

// The offset moves the board, not the view, hence the minus signs. In a 640x960 window a player at
// (1000, 1500) gives (-680, -1020), which brings that point to (320, 480), the middle of the
// window.
void MainMapLayer::centreOnPlayer() {
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Point at = player->getPosition();
    scrollView->setContentOffset(eng::Point(-(at.x - window.width / 2), -(at.y - window.height / 2)));
}

// The HUD is optional: with Hud::None, or when it cannot be made, the map carries on without it,
// and neither the HUD nor the treasure icon menu is created. Code that uses either has to allow
// for that.
void MainMapLayer::addHud() {
    if (withHud_ == Hud::None) return;
    hud = MainInterface::create();
    if (!hud) return;
    // Set only after create() has returned, so the HUD's init() cannot use it yet.
    hud->mapLayer = this;
    hud->setPosition(eng::Point(0, 0));
    addChild(hud, kHudZ);
    treasureIconMenu = eng::Menu::create();
    treasureIconMenu->setPosition(eng::Point(0, 0));
    treasureIconMenu->setTouchPriority(0);
    // Hung on the HUD and not on the board, so the icons stay in place on screen while the board
    // scrolls.
    hud->addChild(treasureIconMenu);
}

// Runs on every entry, not just after the build. What it reopens depends on globals left by the
// previous screen: the scene code, the battle status, the tutorial step and the treasure in use.
void MainMapLayer::onEnter() {
    eng::Layer::onEnter();
    if (useingPropId_int != 0) {
        // Deferred by 0.3 s, so the treasure's use begins after the rest of this entry has been
        // set up.
        scheduleOnce(kUseingPropTimer, [this](float) { treasures_->initUseingProp(0); }, kUseingPropDelay);
    }
    showCityContext();
    // A won map fight leaves nothing to reopen, so its status is cleared and a later entry does
    // not read it again. A lost or merely started fight keeps its value, and so does a city
    // battle, which has another scene code.
    if (battleStatus_int == kBattleWon && currentScene_int == SceneCode::kMapEventBattle) battleStatus_int = 0;
    // Coming from kCityEvent, showCityContext() has already opened the dialog, so this step must
    // not open it a second time.
    if (currentScene_int != SceneCode::kCityEvent && newbieLayoutId_int == kTutorialCityOpened) {
        isCityInto_bool = true;
        showPlayersCityDialog();
    }
    showTutorialStep();
    showNewAchievements();
    PlatformManagement::getStaticListener()->submitRoleData(nullptr);
}

// Back from a city visit or a city battle the dialog of the square opens again at once; back
// from a lost wild fight the encounter does.
void MainMapLayer::showCityContext() {
    if (newbieLayoutId_int == kTutorialCityCleared || newbieLayoutId_int == kTutorialCityClosed) {
        city_->closeCityDialog(nullptr);
        return;
    }
    const bool fromCity = currentScene_int == SceneCode::kCityEvent || currentScene_int == SceneCode::kCityTrade ||
                          currentScene_int == SceneCode::kCityAttack;
    if (fromCity) {
        showPlayersCityDialog();
        // A battle that was only started does not count: the god leaves after a win or a loss. The
        // short delay moves the farewell out of onEnter(), after the dialog is up.
        if ((battleStatus_int == kBattleWon || battleStatus_int == kBattleLost) &&
            leavesAfterCityBattle(UserInfo::shareSingleton()->god)) {
            scheduleOnce(kFarewellGodTimer, [this](float) { battleFarewellGod(0); }, kFarewellGodDelay);
        }
        return;
    }
    // The encounter returns after a fight that was lost or started but not finished, and only
    // outside the tutorial, where the step id is 0 or less.
    if ((battleStatus_int == kBattleLost || battleStatus_int == kBattleStarted) &&
        currentScene_int == SceneCode::kMapEventBattle && newbieLayoutId_int <= 0)
        addWildCaseLayer();
}

// The city dialog of the player's square, shown at once (without its opening).
void MainMapLayer::showPlayersCityDialog() {
    const int position = UserInfo::shareSingleton()->position;
    eng::Dictionary* square = BoardSquares(posGlobal_array.get()).squareAt(position);
    if (!square) {
        eng::log("城市对话框：地图格 %d 不在格子表中", position);
        return;
    }
    city_->cityDialogBox(square, false);
}

// The overlay comes from a link that may be unset or may return null; in both cases newbieLayer
// keeps its previous value and the entry goes on. A step id of 0 or less means no tutorial is
// running.
void MainMapLayer::showTutorialStep() {
    if (newbieLayoutId_int <= 0) return;
    ScreenLinks& links = listener()->links;
    eng::Node* overlay = links.tutorialOverlay ? links.tutorialOverlay(newbieLayoutId_int) : nullptr;
    if (!overlay) return;
    newbieLayer = overlay;
    addChild(overlay, kTutorialZ);
}

// New achievements are shown once: the list empties when their box is up.
void MainMapLayer::showNewAchievements() {
    eng::Array* completed = UserInfo::shareSingleton()->awardTasks.get();
    MainMapLayer* registered = listener()->registry.mainMapLayer;
    if (!completed || completed->empty() || !registered) return;
    ScreenLinks& links = listener()->links;
    eng::Node* box = links.achievementList ? links.achievementList(completed) : nullptr;
    if (!box) return;
    // The box goes on the registered map, which need not be this one.
    registered->addChild(box, kAchievementListZ);
    // This is the same array the box was built from, so the box must have taken what it needs by
    // now.
    completed->removeAllObjects();
}

// Covers the window with one menu item that has no action, so touches end there instead of
// reaching what lies below. The tag keeps it single: calling this twice adds one menu, and one
// removeNullMenu() takes it away. Calls are not counted, so the first removal unblocks everyone.
void MainMapLayer::addNullMenu() {
    if (getChildByTag(kNullMenuTag)) return;
    eng::MenuItem* item = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    item->setAnchorPoint(eng::Point(0, 0));
    item->setPosition(eng::Point(0, 0));
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setPosition(eng::Point(0, 0));
    addChild(menu, kNullMenuZ, kNullMenuTag);
}

// Does nothing when the blocking menu is not there, so it may be called without a matching
// addNullMenu().
void MainMapLayer::removeNullMenu() {
    if (getChildByTag(kNullMenuTag)) removeChildByTag(kNullMenuTag, true);
}

// If the encounter cannot be made, the map simply stays as it is.
void MainMapLayer::addWildCaseLayer() {
    if (WildCase* encounter = WildCase::create()) addChild(encounter, kWildCaseZ);
}

void MainMapLayer::closeMy(eng::Object* sender) { removeSendersPopup(sender); }

// Climbs two levels from the tapped button: item, menu, popup. A button that uses this must
// therefore sit directly in a menu that is a direct child of the popup; one level more would
// remove the wrong node. A null sender, or one that is not a node, does nothing.
void MainMapLayer::removeSendersPopup(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = item ? item->getParent() : nullptr;
    eng::Node* popup = menu ? menu->getParent() : nullptr;
    // The sender lies inside the popup and may be freed with it, so it must not be used after
    // this.
    if (popup) popup->removeFromParent();
}

// ---- The gods panel's names ----

void MainMapLayer::refreshMapGods() { gods_->refresh(); }

void MainMapLayer::removeMapGod(int godId) { gods_->remove(godId); }

// The text comes from MapGodTexts by id alone, so the god need not be on the map.
std::string MainMapLayer::godInfo(int godId) { return MapGodTexts::description(godId); }

// The cast yields null for a sender that is not a node, and that null is passed on to the panel.
void MainMapLayer::selectorMapGod(eng::Object* sender) { gods_->showTapped(dynamic_cast<const eng::Node*>(sender)); }

eng::Point MainMapLayer::godPoint(int direction) { return gods_->besidePlayer(direction); }

void MainMapLayer::selectGodIcon(eng::Object*) { gods_->showAttachedStatus(); }

// The unused float lets this serve as a timer callback; showCityContext() passes 0.
void MainMapLayer::battleFarewellGod(float) { listener()->farewellGod(); }

// ---- The city panel's names ----

void MainMapLayer::cityEvent(eng::Dictionary* square) { city_->cityEvent(square); }

// With animated false the dialog appears without its opening, as showPlayersCityDialog() wants
// when the player returns from another screen.
void MainMapLayer::cityDialogBox(eng::Dictionary* square, bool animated) { city_->cityDialogBox(square, animated); }

// The sender can be null: showCityContext() closes the dialog without a button having been tapped.
void MainMapLayer::closeCityDialog(eng::Object* sender) { city_->closeCityDialog(sender); }

void MainMapLayer::enterCity(eng::Object* sender) { city_->enterCity(sender); }

void MainMapLayer::cityTrade(eng::Object* sender) { city_->cityTrade(sender); }

void MainMapLayer::intoFSB(eng::Object* sender) { city_->intoFSB(sender); }

void MainMapLayer::lbZxGcButtonAfter(eng::Object* sender) { city_->lbZxGcButtonAfter(sender); }

void MainMapLayer::offensiveCity(eng::Object* sender) { city_->offensiveCity(sender); }

// This and the other reply methods of the panels pass the dictionary on unchecked, so a null or
// failed reply has to be handled in the panel.
void MainMapLayer::enemyInfoCallBack(eng::Dictionary* reply) { city_->enemyInfoCallBack(reply); }

void MainMapLayer::battleAgain(eng::Object* sender) { city_->battleAgain(sender); }

void MainMapLayer::defineBuyXjz(eng::Object* sender) { city_->defineBuyXjz(sender); }

void MainMapLayer::buyXjzCallBack(eng::Dictionary* reply) { city_->buyXjzCallBack(reply); }

void MainMapLayer::offensiveWarn(eng::Object* sender) { city_->offensiveWarn(sender); }

void MainMapLayer::offensiveWarn0(eng::Object* sender) { city_->offensiveWarn0(sender); }

void MainMapLayer::offensiveWarn1(eng::Object* sender) { city_->offensiveWarn1(sender); }

eng::Node* MainMapLayer::cityDialog() const { return city_->cityDialog(); }

// ---- The square-events panel's names ----

void MainMapLayer::eventFired(eng::Object* sender) { squares_->eventFired(sender); }

void MainMapLayer::hamletEvent() { squares_->hamletEvent(); }

void MainMapLayer::wildlandEvent() { squares_->wildlandEvent(); }

void MainMapLayer::fukuchiEvent() { squares_->fukuchiEvent(); }

void MainMapLayer::boundaryEvent() { squares_->boundaryEvent(); }

void MainMapLayer::fairyCaveEvent() { squares_->fairyCaveEvent(); }

void MainMapLayer::hotelInnEvent() { squares_->hotelInnEvent(); }

void MainMapLayer::travelShopEvent() { squares_->travelShopEvent(); }

void MainMapLayer::blackMarketEvent() { squares_->blackMarketEvent(); }

void MainMapLayer::bigLotteryEvent() { squares_->bigLotteryEvent(); }

void MainMapLayer::tooPrefectureEvent() { squares_->tooPrefectureEvent(); }

void MainMapLayer::goddessTempleEvent() { squares_->goddessTempleEvent(); }

void MainMapLayer::divinationEvent() { squares_->divinationEvent(); }

void MainMapLayer::fanCentsCaveEvent() { squares_->fanCentsCaveEvent(); }

void MainMapLayer::deerMesaEvent() { squares_->deerMesaEvent(); }

void MainMapLayer::wildMonsterEvent(int squareType) { squares_->wildMonsterEvent(squareType); }

// ---- The walk panel's names ----

void MainMapLayer::playerMove(eng::Array* steps) { walk_->playerMove(steps); }

void MainMapLayer::actionTimer(float dt) { walk_->actionTimer(dt); }

void MainMapLayer::diceQtyLabel(float dt) { walk_->diceQtyLabel(dt); }

void MainMapLayer::godDirSet(eng::Object* sender) { walk_->godDirSet(sender); }

void MainMapLayer::playerMoveOver() { walk_->playerMoveOver(); }

// Also called by initMainMapLayer() while the map is still being built, not just at the end of a
// walk.
void MainMapLayer::playerStop() { walk_->playerStop(); }

void MainMapLayer::eventDic(eng::Dictionary* cityInfo, eng::Dictionary* attachGod) {
    walk_->eventDic(cityInfo, attachGod);
}

void MainMapLayer::eventAndGod(eng::Object* sender) { walk_->eventAndGod(sender); }

void MainMapLayer::takeOverArrival(eng::Dictionary* reply, bool withBoundCopper) {
    walk_->takeOverArrival(reply, withBoundCopper);
}

void MainMapLayer::manBuXueSelectDirLayer() { walk_->manBuXueSelectDirLayer(); }

void MainMapLayer::manBuXueSelectDir(eng::Object* sender) { walk_->manBuXueSelectDir(sender); }

void MainMapLayer::useManBuXuePorpCallBack(eng::Dictionary* reply) { walk_->useManBuXuePorpCallBack(reply); }

void MainMapLayer::isUserManBuXie() { walk_->isUserManBuXie(); }

bool MainMapLayer::isDirectionChooserShown() const { return walk_->isDirectionChooserShown(); }

// ---- The treasures panel's names ----

void MainMapLayer::initUseingProp(float dt) { treasures_->initUseingProp(dt); }

void MainMapLayer::fabaoUseDFZ() { treasures_->fabaoUseDFZ(); }

// The result is the panel's own answer, handed back unchanged to the caller.
bool MainMapLayer::placeBuildingUpgrade(int building) { return treasures_->placeBuildingUpgrade(building); }

void MainMapLayer::giveUpUseQuanKunTu(eng::Object* sender) { treasures_->giveUpUseQuanKunTu(sender); }

void MainMapLayer::giveUpUseFengHuoLun(eng::Object* sender) { treasures_->giveUpUseFengHuoLun(sender); }

void MainMapLayer::giveUpUseHuiMaQiang(eng::Object* sender) { treasures_->giveUpUseHuiMaQiang(sender); }

void MainMapLayer::cancelFaBaoUse(eng::Object* sender) { treasures_->cancelFaBaoUse(sender); }

void MainMapLayer::defineUserQianKunTu(eng::Object* sender) { treasures_->defineUserQianKunTu(sender); }

void MainMapLayer::useDingFengZhu() { treasures_->useDingFengZhu(); }

void MainMapLayer::queDingUseDFZ(eng::Object* sender) { treasures_->queDingUseDFZ(sender); }

void MainMapLayer::buyDFZ(eng::Object* sender) { treasures_->buyDFZ(sender); }

void MainMapLayer::qiXiangCheSelectDiceQty(eng::Object* sender) { treasures_->qiXiangCheSelectDiceQty(sender); }

void MainMapLayer::huiMaQiangSelectDir(eng::Object* sender) { treasures_->huiMaQiangSelectDir(sender); }

void MainMapLayer::useQianKunTuPorpCallBack(eng::Dictionary* reply) { treasures_->useQianKunTuPorpCallBack(reply); }

void MainMapLayer::useFengHuoLunPorpCallBack(eng::Dictionary* reply) { treasures_->useFengHuoLunPorpCallBack(reply); }

void MainMapLayer::useDingFengZhuCallBack(eng::Dictionary* reply) { treasures_->useDingFengZhuCallBack(reply); }

void MainMapLayer::buyDFZCallBack(eng::Dictionary* reply) { treasures_->buyDFZCallBack(reply); }

void MainMapLayer::qiXiangCheCallBack(eng::Dictionary* reply) { treasures_->qiXiangCheCallBack(reply); }

void MainMapLayer::useHuiMaQiangPorpCallBack(eng::Dictionary* reply) { treasures_->useHuiMaQiangPorpCallBack(reply); }

void MainMapLayer::useSongShenCallBack(eng::Dictionary* reply) { treasures_->useSongShenCallBack(reply); }

void MainMapLayer::useQingLuanCallBack(eng::Dictionary* reply) { treasures_->useQingLuanCallBack(reply); }

void MainMapLayer::useSiBuXiangCallBack(eng::Dictionary* reply) { treasures_->useSiBuXiangCallBack(reply); }

void MainMapLayer::manBuXueChangeStatusCallBack(eng::Dictionary* reply) {
    treasures_->manBuXueChangeStatusCallBack(reply);
}

void MainMapLayer::useManBuXueCallBack(eng::Dictionary* reply) { treasures_->useManBuXueCallBack(reply); }

void MainMapLayer::removeActionSp(eng::Node* node) { treasures_->removeActionSp(node); }

void MainMapLayer::treasureUseFailed() { treasures_->treasureUseFailed(); }

// initMainMapLayer() calls this directly with 0, so dt is not always a real frame time.
void MainMapLayer::refreshUseingProp(float dt) { treasures_->refreshUseingProp(dt); }

void MainMapLayer::selectUseingPropIcon(eng::Object* sender) { treasures_->selectUseingPropIcon(sender); }
