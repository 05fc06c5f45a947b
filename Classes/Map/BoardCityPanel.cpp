/*
 * Carries a city visit from arrival to battle, with its state in globals that outlast a change of
 * scene. cityEvent copies the arrival event into them, cityDialogBox turns them into the dialog's
 * facts and buttons, and the buttons call back through the map. Battle requests go through
 * offensiveCity, which opens the set-up held in enemyInfoGlobal_dic or asks the server for one;
 * enemyInfoCallBack stores the answer there and closeCityDialog empties it. Fighting again first
 * uses up an item and then joins the same path.
 */
#include "Map/BoardCityPanel.h"

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Map/CityBattleEntry.h"
#include "Map/CityDialog.h"
#include "Map/MainMapLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

namespace {

const char* const kAttackCityTag = "city!attackCity";
const char* const kUseTreasureTag = "treasure!useTreasure";
constexpr float kCrossFade = 0.2f;

constexpr int kBattleStarted = 1;
constexpr int kChoiceAttack = 3;
constexpr int kTutorialDialogStep = 30;
constexpr int kTutorialDialogReturn = 371;
constexpr int kTutorialCityClosed = 37;

const char* const kEmptyDeck = "您当前出战卡组没有装备卡牌,请前往封神榜编组卡牌";
const char* const kNotEnoughCopper = "您的铜钱数量不够";

// The current deck (the 1-based "defaultDeck" of the decks) holds no card.
bool currentDeckEmpty() {
    const UserInfo* info = UserInfo::shareSingleton();
    const eng::Array* decks = info->decks.get();
    // defaultDeck counts from 1, so deck 2 is read at index 1, and a value below 1 has no index at
    // all. No decks, no such deck and a deck without cards all count as empty.
    if (!decks || info->defaultDeck < 1) return true;
    const auto* deck = decks->at<eng::Array>(static_cast<std::size_t>(info->defaultDeck - 1));
    return !deck || deck->empty();
}

// The "drop_cards" of the first building that covers the square.
std::vector<int> dropCardsOf(const eng::Array* buildings, int square) {
    std::vector<int> cards;
    if (!buildings) return cards;
    for (const auto& object : *buildings) {
        const auto* building = dynamic_cast<const eng::Dictionary*>(object.get());
        const eng::Array* squares = building ? building->get<eng::Array>("id") : nullptr;
        if (!squares) continue;
        bool covers = false;
        for (const auto& id : *squares) covers = covers || eng::readInt(id.get()) == square;
        if (!covers) continue;
        if (const eng::Array* drops = building->get<eng::Array>("drop_cards")) {
            for (const auto& card : *drops) cards.push_back(eng::readInt(card.get()));
        }
        // The first building covering the square settles the answer, even if it has no
        // "drop_cards" and the result stays empty.
        break;
    }
    return cards;
}

// Matches on "baseId" and not on a card's own id, so one owned copy of the card is enough.
bool ownsCard(int baseId) { return findRow(UserInfo::shareSingleton()->cards.get(), baseId, "baseId") != nullptr; }

// Expects a scene: the callers test for null first and leave the board showing if there is none.
void replaceWith(eng::Scene* next) {
    listener()->removeMyUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}

// The confirm box that holds a pressed button, its actions stopped and removed.
void removeConfirmBoxOf(eng::Object* sender) {
    // Climbs from the button through its parents, so its depth in the box does not matter. A null
    // sender, or one outside a WarnBox, changes nothing.
    for (auto* node = dynamic_cast<eng::Node*>(sender); node; node = node->getParent()) {
        if (auto* box = dynamic_cast<WarnBox*>(node)) {
            box->stopAllActions();
            box->removeFromParent();
            return;
        }
    }
}
}  // namespace

// ---- Arrival ----

void BoardCityPanel::cityEvent(eng::Dictionary* square) {
    // Read without a test, so the map must have set arrivalEvent before calling this.
    const eng::Dictionary* event = map_.arrivalEvent.get();
    // An event without "ownCity" leaves the earlier value standing, while the flags below are
    // overwritten on every arrival.
    if (event->hasKey("ownCity")) isCityInto_bool = event->intForKey("ownCity") != 0;
    isTeChan_bool = event->intForKey("ownNeedSpecial") > 0;
    isZhenXing_bool = event->intForKey("isAblePromote") > 0;
    cityHierarchy_int = event->intForKey("hierarchy");
    // Must be set before the dialog is built, because cityDialogBox passes it to the rules that
    // choose the buttons.
    currentScene_int = SceneCode::kCityEvent;
    cityDialogBox(square, true);
}

// ---- The dialog ----

void BoardCityPanel::cityDialogBox(eng::Dictionary* square, bool animated) {
    if (!square) return;
    // One dialog at a time: a dialog shown again replaces the one still up.
    if (eng::Node* shown = dialog_.get()) shown->removeFromParent();

    CityDialog::Facts facts;
    facts.name = square->stringForKey("name");
    facts.type = square->intForKey("type");
    facts.property = square->intForKey("property");
    facts.hierarchy = cityHierarchy_int;
    facts.dropCards = dropCardsOf(map_.buildings.get(), square->intForKey("id"));
    // Runs parallel to dropCards: entry i tells whether the player lacks card i.
    for (const int card : facts.dropCards) facts.dropCardIsNew.push_back(!ownsCard(card));
    const CityVisitMarks marks = listener()->links.cityVisitMarks();
    // The enter mark shows while the visit marks name no city, that is cityId 0. The trade mark
    // needs an untraded visit and isCityInto_bool, so a city that is not the player's own never
    // shows it.
    facts.enterMarked = marks.cityId == 0;
    facts.tradeMarked = !marks.tradeVisited && isCityInto_bool;

    CityDialogRules::Context context;
    context.ownCity = isCityInto_bool;
    context.canRevitalise = isZhenXing_bool;
    context.wantsSpecialties = isTeChan_bool;
    context.sceneCode = currentScene_int;
    context.battleStatus = battleStatus_int;

    // Bound to the map and not to this panel, which is a plain class outside the engine's objects.
    // Attack, training and revitalising share one handler, which tells them apart by the button's
    // tag.
    CityDialog::Handlers handlers;
    handlers.close = eng::bindWeak(&map_, &MainMapLayer::closeCityDialog);
    handlers.buttons[CityDialogRules::kEnter] = eng::bindWeak(&map_, &MainMapLayer::enterCity);
    handlers.buttons[CityDialogRules::kTrade] = eng::bindWeak(&map_, &MainMapLayer::cityTrade);
    handlers.buttons[CityDialogRules::kAttack] = eng::bindWeak(&map_, &MainMapLayer::lbZxGcButtonAfter);
    handlers.buttons[CityDialogRules::kTraining] = eng::bindWeak(&map_, &MainMapLayer::lbZxGcButtonAfter);
    handlers.buttons[CityDialogRules::kFightAgain] = eng::bindWeak(&map_, &MainMapLayer::battleAgain);
    handlers.buttons[CityDialogRules::kRevitalise] = eng::bindWeak(&map_, &MainMapLayer::lbZxGcButtonAfter);
    handlers.buttons[CityDialogRules::kDeck] = eng::bindWeak(&map_, &MainMapLayer::intoFSB);

    CityDialog* dialog = CityDialog::create(facts, CityDialogRules::plan(context), animated, std::move(handlers));
    if (!dialog) return;
    map_.addChild(dialog, MainMapLayer::kCityDialogZ);
    // The map holds the dialog as its child; this weak reference merely lets the next call find
    // one that is still up.
    dialog_ = eng::WeakRef<eng::Node>(dialog);

    if ((newbieLayoutId_int == kTutorialDialogReturn || newbieLayoutId_int == kTutorialDialogStep) && map_.newbieLayer) {
        // The step is changed before tutorialNextLayout runs, so that call already sees 37 in
        // place of 371. Step 30 is left as it is.
        if (newbieLayoutId_int == kTutorialDialogReturn) newbieLayoutId_int = kTutorialCityClosed;
        listener()->links.tutorialNextLayout(map_.newbieLayer);
    }
}

void BoardCityPanel::closeCityDialog(eng::Object* sender) {
    currentScene_int = SceneCode::kBoardMap;
    // Counts on the dialog's nesting: the button's parent is the menu, then comes the content,
    // then the dialog. With a shorter chain or a null sender nothing is removed, yet the state
    // below is still reset.
    if (auto* item = dynamic_cast<eng::Node*>(sender)) {
        eng::Node* menu = item->getParent();
        eng::Node* content = menu ? menu->getParent() : nullptr;
        eng::Node* dialog = content ? content->getParent() : nullptr;
        if (dialog) dialog->removeFromParent();
    }
    listener()->links.releaseCityData();
    // Without this, offensiveCity could take the set-up of this city for a held one at the next
    // city and skip the request.
    if (enemyInfoGlobal_dic) enemyInfoGlobal_dic->removeAllObjects();
    battleStatus_int = 0;
}

// ---- The doors ----

void BoardCityPanel::enterCity(eng::Object* sender) {
    eng::Scene* next = listener()->links.cityInScene();
    if (!next) return;
    // Disabled only once the next scene exists, so a failed attempt leaves the button usable,
    // while a second press during the fade does nothing.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    replaceWith(next);
}

void BoardCityPanel::cityTrade(eng::Object* sender) {
    eng::Scene* next = listener()->links.specialtyTradeScene();
    if (!next) return;
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    // Comes after the null test, so a trade scene that could not be made does not count as a
    // visit.
    listener()->links.markCityTradeVisited();
    currentScene_int = SceneCode::kCityTrade;
    replaceWith(next);
}

void BoardCityPanel::intoFSB(eng::Object*) {
    if (eng::Scene* next = listener()->links.cardPackageScene()) replaceWith(next);
}

// ---- Battles ----

void BoardCityPanel::lbZxGcButtonAfter(eng::Object* sender) {
    eng::log("1为练兵，2为振兴，3攻城");
    const auto* item = dynamic_cast<const eng::Node*>(sender);
    // The tag is the player's choice, 3 being attack; without a node it is 0. It is kept in a
    // global because offensiveCity needs it for the request's type.
    lianBingOrZhenXing_int = item ? item->getTag() : 0;
    // Attack passes null, so its button is neither disabled nor remembered in battleButton_;
    // training and revitalising pass theirs.
    offensiveCity(lianBingOrZhenXing_int == kChoiceAttack ? nullptr : sender);
}

void BoardCityPanel::offensiveCity(eng::Object* sender) {
    // Tested before the button is disabled, so after the message the player can mend the deck and
    // press again.
    if (currentDeckEmpty()) {
        listener()->addPopBox(kEmptyDeck);
        return;
    }
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) {
        item->setEnabled(false);
        battleButton_ = eng::WeakRef<eng::MenuItem>(item);
    }
    // A city set-up still held from a lost fight starts the battle again without a request.
    if (CityBattleEntry::isHeldCitySetup(enemyInfoGlobal_dic.get())) {
        openCityBattle();
        return;
    }
    RequestParam params;
    params.addParam("type", CityBattleEntry::attackType(isCityInto_bool, lianBingOrZhenXing_int));
    const std::string body = params.toString("&");
    eng::log("攻城请求 %s%s 参数 %s", serverUrl_str.c_str(), kAttackCityTag, body.c_str());
    sendRegistered(kAttackCityTag, body);
}

// Sets the scene code before battleScene is called. The held set-up is not cleared here, which is
// what lets a lost fight start again from it.
void BoardCityPanel::openCityBattle() {
    currentScene_int = SceneCode::kCityAttack;
    if (eng::Scene* battle = listener()->links.battleScene(enemyInfoGlobal_dic.get())) replaceWith(battle);
}

// The tag serves both as the end of the address and as the request's name. The map is registered
// first, so it is in place when the reply comes.
void BoardCityPanel::sendRegistered(const std::string& tag, const std::string& body) {
    listener()->registry.mainMapLayer = &map_;
    listener()->sendRequest(serverUrl_str + tag, tag, true, body);
}

void BoardCityPanel::enemyInfoCallBack(eng::Dictionary* reply) {
    eng::RefPtr<eng::Dictionary> setup(CityBattleEntry::setupFrom(reply));
    if (!setup) {
        // No battle came: the button that asked for it can be pressed again.
        if (eng::MenuItem* item = battleButton_.get()) item->setEnabled(true);
        battleButton_ = eng::WeakRef<eng::MenuItem>();
        return;
    }
    if (!enemyInfoGlobal_dic) enemyInfoGlobal_dic = eng::Dictionary::create();
    // Emptied first, or keys of an earlier set-up that the new one lacks would survive into this
    // battle.
    enemyInfoGlobal_dic->removeAllObjects();
    for (const auto& entry : *setup) enemyInfoGlobal_dic->setObject(entry.second.get(), entry.first);
    battleStatus_int = kBattleStarted;
    openCityBattle();
}

// ---- Fighting again with sobering items ----

void BoardCityPanel::battleAgain(eng::Object*) {
    // Checked before the offer, so that no item is spent on a fight the empty deck would then
    // stop.
    if (currentDeckEmpty()) {
        listener()->addPopBox(kEmptyDeck);
        return;
    }
    const UserInfo* info = UserInfo::shareSingleton();
    const CityBattleEntry::Offer offer =
        CityBattleEntry::offer(info->xjzUseTimes, mallGlobal_array.get(), info->userTreasures.get());
    // Kept for defineBuyXjz, which runs later, when the player confirms. Until then nothing is
    // sent.
    needsItemPurchase_ = offer.needsItemPurchase;
    listener()->addWarnBox(offer.text, eng::bindWeak(&map_, &MainMapLayer::defineBuyXjz), nullptr);
}

void BoardCityPanel::defineBuyXjz(eng::Object* sender) {
    const UserInfo* info = UserInfo::shareSingleton();
    if (needsItemPurchase_) {
        // Items and copper are counted afresh at the confirmation. If the copper falls short, the
        // confirm box stays open and no request goes out; if no purchase was needed, this check is
        // skipped.
        const int owned = CityBattleEntry::ownedItems(info->userTreasures.get());
        if (!CityBattleEntry::copperEnough(info->xjzUseTimes, owned, info->copper)) {
            listener()->addPopBox(kNotEnoughCopper);
            return;
        }
    }
    RequestParam params;
    params.addParam("proId", std::to_string(CityBattleEntry::kSoberingItem));
    const std::string body = params.toString("&");
    eng::log("醒酒毡参数 %s", body.c_str());
    currentScene_int = SceneCode::kCityAttack;
    sendRegistered(kUseTreasureTag, body);
    // Done last, since the pressed button lies inside the box being removed.
    removeConfirmBoxOf(sender);
}

void BoardCityPanel::buyXjzCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    MyListener* l = listener();
    if (reply->hasKey("addedGold")) l->gainGold(reply->intForKey("addedGold"));
    if (reply->hasKey("addedCopper")) l->gainCopper(reply->intForKey("addedCopper"));
    const int used = reply->intForKey("useNum");
    // A reply that used no items leaves the player's stock alone.
    if (used > 0) l->useProps(CityBattleEntry::kSoberingItem, used);
    // The next offer and the copper check are worked out from this count, so it has to rise with
    // each reply.
    UserInfo::shareSingleton()->xjzUseTimes += 1;
    // There is no button to disable, as the confirm box is gone. A set-up still held from the lost
    // fight opens the battle at once; otherwise a new one is requested.
    offensiveCity(nullptr);
}

// Of these three handlers, this one starts the battle and leaves the box alone, the next only
// removes the box, and the last does both.
void BoardCityPanel::offensiveWarn(eng::Object*) { offensiveCity(nullptr); }

void BoardCityPanel::offensiveWarn0(eng::Object* sender) { removeConfirmBoxOf(sender); }

void BoardCityPanel::offensiveWarn1(eng::Object* sender) {
    // Removing the box may release the button inside it, and offensiveCity still uses that button
    // afterwards.
    eng::KeepAlive alive(sender);
    removeConfirmBoxOf(sender);
    offensiveCity(sender);
}
