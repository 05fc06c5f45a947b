/*
 * Runs what happens when the player's walk ends on a square. eventFired finds the square under the
 * player, maps its type to an event and calls the matching handler from a table, leaving the
 * monster and the city as separate branches. The handlers read the map's arrivalEvent, which has
 * to be filled before eventFired is called, and many return quietly when the key they need is
 * absent. The outcome is a popup or box added to the map, a fade to another scene, or an encounter
 * whose data goes into globals. Several handlers also move the tutorial on when its current step
 * matches.
 */
#include "Map/SquareEventsPanel.h"

#include <string>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/SceneCode.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Map/BoardCityPanel.h"
#include "Map/BoardGeometry.h"
#include "Map/BoardSquares.h"
#include "Map/EventBox.h"
#include "Map/HotelInn.h"
#include "Map/HudDicePanel.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/SquareEventRules.h"
#include "Map/WildCase.h"
#include "Other/GainBoxLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Reward popups: title and text ----
constexpr int kVillageTitle = 1, kScenicTitle = 3, kBoundaryTitle = 4, kFairyCaveTitle = 5;
const char* const kVillageText = "\t路过村庄,受到村民热情款待。";
const char* const kScenicText = "\t名山胜境,风景清幽,仿佛步入人间仙境。";
const char* const kFairyTreasureText = "\t偶遇鸿钧老祖,赠送法宝一件,助你斩妖除魔。";
const char* const kFairyElementText = "\t神仙老爷今天不在家,在洞口捡到一个元素。";
const char* const kTeleportText = "\t随机传送至  【";
const char* const kTeleportTextEnd = "】";
const char* const kLotteryClosed = "想进福临轩？ 可惜【没门】";

// ---- Tutorial steps that pass through a square's event ----
constexpr int kTutorialVillage = 2, kTutorialFairyCave = 5, kTutorialMonster = 28, kTutorialScenic = 37;
// Replaces step 37 as soon as the scenic popup is prepared, so a second scenic event no longer
// matches that step.
constexpr int kTutorialScenicClosed = 370;

// ---- Codes ----
constexpr int kBattleStarted = 1;
constexpr float kCrossFade = 0.2f;

using Handler = void (SquareEventsPanel::*)();
// Pairs an event with a member function, which eventFired calls on its own panel. A new event
// needs a row here, or it falls through to the city.
struct EventRow {
    SquareEvent event;
    Handler handler;
};
// One row an event; the monster and the city take the square and are handled in eventFired.
const EventRow kHandlers[] = {
    {SquareEvent::Village, &SquareEventsPanel::hamletEvent},
    {SquareEvent::WildLand, &SquareEventsPanel::wildlandEvent},
    {SquareEvent::ScenicSpot, &SquareEventsPanel::fukuchiEvent},
    {SquareEvent::BoundaryStone, &SquareEventsPanel::boundaryEvent},
    {SquareEvent::FairyCave, &SquareEventsPanel::fairyCaveEvent},
    {SquareEvent::Inn, &SquareEventsPanel::hotelInnEvent},
    {SquareEvent::TravelShop, &SquareEventsPanel::travelShopEvent},
    {SquareEvent::Lottery, &SquareEventsPanel::bigLotteryEvent},
    {SquareEvent::BlackMarket, &SquareEventsPanel::blackMarketEvent},
    {SquareEvent::GoddessTemple, &SquareEventsPanel::goddessTempleEvent},
    {SquareEvent::Divination, &SquareEventsPanel::divinationEvent},
    {SquareEvent::Prefecture, &SquareEventsPanel::tooPrefectureEvent},
    {SquareEvent::CaveMaze, &SquareEventsPanel::fanCentsCaveEvent},
    {SquareEvent::DeerMesa, &SquareEventsPanel::deerMesaEvent},
};

// Ends each place handler. A scene factory that returns null leaves the player on the map, and in
// that case the textures are not purged either.
void openPlaceScene(eng::Scene* next) {
    if (!next) return;
    listener()->removeMyUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}

// A missing overlay counts as hidden, so the tutorial branches can go on to use the overlay
// without another null check.
bool overlayShown(const eng::Node* overlay) { return overlay && overlay->isVisible(); }
}  // namespace

void SquareEventsPanel::eventFired(eng::Object* sender) {
    if (!isEventFired) return;
    // Stays in scope until the function returns, and so covers both the removal of the sender's
    // popup and the handler called from the return statements below.
    eng::KeepAlive alive(&map_);
    if (sender) map_.removeSendersPopup(sender);
    eng::Dictionary* square = BoardSquares(posGlobal_array.get()).squareAt(UserInfo::shareSingleton()->position);
    if (!square) {
        map_.infoLabel->setString(MainMapLayer::kMissingSquareText);
        return;
    }
    const int type = square->intForKey("type");
    bool known = false;
    const SquareEvent event = SquareEventRules::eventOf(type, &known);
    // The monster handler needs the raw type code as well as the event, because five codes share
    // this one event. That is why it has no row in the handler table.
    if (event == SquareEvent::WildMonster) return wildMonsterEvent(type);
    for (const EventRow& row : kHandlers) {
        if (row.event == event) return (this->*row.handler)();
    }
    // Reached by real city codes too, so only a code absent from the rules' table is logged. Both
    // kinds then go to the city panel.
    if (!known) eng::log("地图格类型 %d 没有自己的事件，按城市处理", type);
    map_.city().cityEvent(square);
}

// ---- Reward popups ----

namespace {
// The popup of a square's gains, at z 101 over the map; `onClose` only in the tutorial.
void showRewardPopup(MainMapLayer* map, int title, eng::Dictionary* gains, const std::string& text,
                     eng::MenuItem::Callback onClose) {
    GainBoxLayer* popup = GainBoxLayer::create(title, gains, eng::String::create(text), std::move(onClose));
    if (!popup) return;
    // Starts the box at scale 0 before the popup joins the map, so it is not drawn at full size
    // first.
    popup->getBoxLayer()->setScale(0);
    map->addChild(popup, MainMapLayer::kEventPopupZ);
}

// Closing the popup moves the tutorial on.
eng::MenuItem::Callback tutorialNext(eng::Node* overlay) {
    // The popup can outlive the tutorial overlay. With a weak reference the callback finds null in
    // that case, closes the popup and leaves the tutorial alone.
    eng::WeakRef<eng::Node> weak(overlay);
    return [weak](eng::Object* sender) {
        MainMapLayer::removeSendersPopup(sender);
        if (eng::Node* shown = weak.get()) listener()->links.tutorialNextLayout(shown);
    };
}
}  // namespace

void SquareEventsPanel::hamletEvent() {
    // An empty reply means there is no gain to show, so no popup opens and the tutorial does not
    // move.
    if (map_.arrivalEvent->empty()) return;
    eng::MenuItem::Callback onClose;
    if (newbieLayoutId_int == kTutorialVillage && overlayShown(map_.newbieLayer)) {
        // The tutorial text gets the name of the card just won. An id without a row in the card
        // table gives an empty name, and the step still continues when the popup closes.
        const eng::Dictionary* card = findRow(cardGlobal_array.get(), map_.arrivalEvent->intForKey("card"));
        listener()->links.tutorialSetText(map_.newbieLayer, card ? card->stringForKey("name") : std::string());
        onClose = tutorialNext(map_.newbieLayer);
    }
    showRewardPopup(&map_, kVillageTitle, map_.arrivalEvent.get(), kVillageText, std::move(onClose));
}

void SquareEventsPanel::fukuchiEvent() {
    eng::MenuItem::Callback onClose;
    if (newbieLayoutId_int == kTutorialScenic && overlayShown(map_.newbieLayer)) {
        newbieLayoutId_int = kTutorialScenicClosed;
        onClose = tutorialNext(map_.newbieLayer);
    }
    showRewardPopup(&map_, kScenicTitle, map_.arrivalEvent.get(), kScenicText, std::move(onClose));
}

void SquareEventsPanel::fairyCaveEvent() {
    eng::MenuItem::Callback onClose;
    if (newbieLayoutId_int == kTutorialFairyCave && overlayShown(map_.newbieLayer)) onClose = tutorialNext(map_.newbieLayer);
    // The reply's treasureId decides the wording: present means a treasure was given, absent means
    // an element was picked up.
    const char* text = map_.arrivalEvent->objectForKey("treasureId") ? kFairyTreasureText : kFairyElementText;
    showRewardPopup(&map_, kFairyCaveTitle, map_.arrivalEvent.get(), text, std::move(onClose));
}

// Shows the stone's text with a copper amount that comes from one of two places. If the reply has
// boundCopper, that sum is credited here and shown. Otherwise the copper was credited during the
// walk and must not be added again, so only a share is worked out: 300 copper over 2 stones shows
// 150. With no HUD or no stones passed the amount stays 0.
void SquareEventsPanel::boundaryEvent() {
    const UserInfo* info = UserInfo::shareSingleton();
    const std::string text = SquareEventRules::boundaryText(info->position, info->direction);
    int copper = 0;
    if (map_.arrivalEvent->objectForKey("boundCopper")) {
        copper = map_.arrivalEvent->intForKey("boundCopper");
        listener()->gainCopper(copper);
    } else if (MainInterface* headUp = map_.hud) {
        // The walk already added the copper of the stones it passed; the popup shows one share.
        const HudDicePanel& dice = headUp->dice();
        const int passed = dice.bonusSteps() ? static_cast<int>(dice.bonusSteps()->count()) : 0;
        if (passed > 0) copper = dice.bonusCopper() / passed;
    }
    // The popup takes its gains as a dictionary, so the computed amount is put in a new one, and
    // the arrival store keeps the server's values unchanged.
    eng::RefPtr<eng::Dictionary> gains(eng::Dictionary::create());
    gains->setDouble(copper, "addedCopper");
    showRewardPopup(&map_, kBoundaryTitle, gains.get(), text, nullptr);
}

// ---- Wild land ----

void SquareEventsPanel::wildlandEvent() {
    if (!map_.arrivalEvent->objectForKey("event")) return;
    eng::KeepAlive alive(&map_);
    const int event = map_.arrivalEvent->intForKey("event");
    UserInfo* info = UserInfo::shareSingleton();
    std::string text;
    if (event == SquareEventRules::kRandomTeleport) {
        // The player's position and direction are changed before the marker is placed and the map
        // centred, as both steps follow the new square. Without a direction key nobody moves, and
        // the text below names the square where the player already stands.
        if (map_.arrivalEvent->objectForKey("direction")) {
            info->direction = map_.arrivalEvent->intForKey("direction");
            info->position = map_.arrivalEvent->intForKey("pos");
            map_.placePlayer(info->position);
            map_.arrivalDirection = info->direction;
            map_.centreOnPlayer();
            map_.playerStop();
        }
        const eng::Dictionary* square = BoardSquares(posGlobal_array.get()).squareAt(info->position);
        if (!square) {
            map_.infoLabel->setString(MainMapLayer::kMissingSquareText);
            return;
        }
        text = std::string(kTeleportText) + square->stringForKey("name") + kTeleportTextEnd;
    } else {
        SquareEventRules::WildLandText entry;
        // A false result means that this event has nothing to tell, so no box opens and the
        // specialty list is left as it is.
        if (!SquareEventRules::wildLandText(event, *map_.arrivalEvent, productGlobal_array.get(), &entry)) return;
        // Formatted once with the server's values; the result is only ever shown.
        text = langWithArgs(entry.key, entry.args);
        if (SquareEventRules::replacesSpecialties(event)) {
            if (const eng::Array* collected = map_.arrivalEvent->get<eng::Array>("getTeChan")) {
                if (!info->specials) info->specials.reset(eng::Array::create());
                // Copies the new list before the old one is cleared. If both pointers led to the
                // same array, clearing first would empty the source as well. Refilling the
                // existing array, not swapping it for another, also keeps it valid for other
                // holders.
                eng::RefPtr<eng::Array> fresh(eng::Array::create());
                fresh->addObjectsFromArray(collected);
                info->specials->removeAllObjects();
                info->specials->addObjectsFromArray(fresh.get());
            }
        }
    }
    EventBox* box = EventBox::create(map_.arrivalEvent.get(), eng::String::create(text), event);
    if (box) map_.addChild(box, MainMapLayer::kEventPopupZ);
}

// ---- Place screens ----

void SquareEventsPanel::hotelInnEvent() {
    eng::Array* cards = map_.arrivalEvent->get<eng::Array>("cards");
    if (!cards) return;
    MyListener* l = listener();
    // During the tutorial the main menu is switched off before the inn opens, so its buttons
    // cannot lead the player away from the step. A step id of 0 leaves the menu as it is.
    if (newbieLayoutId_int != 0 && l->registry.mainInterface) {
        if (eng::Menu* menu = l->registry.mainInterface->getMainMenu()) menu->setEnabled(false);
    }
    openPlaceScene(HotelInn::scene(cards));
}

void SquareEventsPanel::travelShopEvent() {
    eng::Array* specials = map_.arrivalEvent->get<eng::Array>("specials");
    if (specials) openPlaceScene(listener()->links.travelShopScene(specials));
}

void SquareEventsPanel::bigLotteryEvent() {
    if (isCheck_global()) {
        listener()->addPopBox(kLotteryClosed);
        return;
    }
    openPlaceScene(listener()->links.bigLotteryScene(map_.arrivalEvent.get()));
}

void SquareEventsPanel::blackMarketEvent() {
    eng::Array* treasures = map_.arrivalEvent->get<eng::Array>("treasures");
    if (treasures) openPlaceScene(listener()->links.blackMarketScene(treasures));
}

void SquareEventsPanel::goddessTempleEvent() { openPlaceScene(listener()->links.goddessTempleScene(map_.arrivalEvent.get())); }

void SquareEventsPanel::divinationEvent() { openPlaceScene(listener()->links.divinationScene()); }

void SquareEventsPanel::tooPrefectureEvent() {
    openPlaceScene(listener()->links.tooPrefectureScene(map_.arrivalEvent->get<eng::Array>("specialCells")));
}

void SquareEventsPanel::fanCentsCaveEvent() {
    eng::Array* poss = map_.arrivalEvent->get<eng::Array>("poss");
    if (poss) openPlaceScene(listener()->links.fanCentsCaveScene(poss));
}

void SquareEventsPanel::deerMesaEvent() {
    // Tests that the key exists, not that its value is above zero, so a rate of 0 still opens the
    // scene.
    if (!map_.arrivalEvent->objectForKey("copperPerExp")) return;
    openPlaceScene(listener()->links.deerMesaScene(map_.arrivalEvent->intForKey("copperPerExp")));
}

// ---- Wild monster ----

void SquareEventsPanel::wildMonsterEvent(int squareType) {
    eng::Object* cards = map_.arrivalEvent->objectForKey("cards");
    if (!cards) return;
    if (!enemyInfoGlobal_dic) enemyInfoGlobal_dic.reset(eng::Dictionary::create());
    // These three references are taken before the dictionary is emptied. They keep the objects
    // alive even if that dictionary was holding them, so they can be put back in afterwards.
    eng::RefPtr<eng::Object> heldCards(cards);
    eng::RefPtr<eng::Object> level(map_.arrivalEvent->objectForKey("level"));
    eng::RefPtr<eng::Object> goal(map_.arrivalEvent->objectForKey("randomGoal"));
    // Clearing first keeps the last encounter's level or goal from lingering when the new reply
    // leaves those optional keys out.
    enemyInfoGlobal_dic->removeAllObjects();
    enemyInfoGlobal_dic->setObject(heldCards.get(), "cards");
    // The remainder drops the leading hundred: square type 130 is stored as 30. Codes that reach
    // this handler run from 110 to 150, so the stored values run from 10 to 50.
    enemyInfoGlobal_dic->setDouble(squareType % 100, "type");
    if (level) enemyInfoGlobal_dic->setObject(level.get(), "level");
    if (goal) enemyInfoGlobal_dic->setObject(goal.get(), "randomGoal");
    // The enemy data, battle status and scene code are all set before the encounter is created, so
    // anything it reads from these globals is already current.
    battleStatus_int = kBattleStarted;
    currentScene_int = SceneCode::kMapEventBattle;
    if (WildCase* encounter = WildCase::create()) {
        encounter->boxLayer->setScale(0);
        encounter->opensAnimated = true;
        map_.addChild(encounter, MainMapLayer::kWildCaseZ);
    }
    // Unlike the reward popups, the tutorial advances at once here, without waiting for the
    // encounter to be closed.
    if (newbieLayoutId_int == kTutorialMonster && overlayShown(map_.newbieLayer)) listener()->links.tutorialNextLayout(map_.newbieLayer);
}
