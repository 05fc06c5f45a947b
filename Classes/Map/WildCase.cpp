/*
 * Builds the popup from the shared battle set-up and turns its buttons into scene changes or a
 * paid request. init takes the cards out of enemyInfoGlobal_dic, places the buttons and lets
 * battleStatus_int choose between fight and fight again. A retry passes through selectFaceAgain,
 * the warn box, defineBuyXJZ, the server's reply in buyXJZCallBack and finally selectFace, the
 * path a first fight takes as well. needsExtra carries the result of the offer across the wait for
 * the player's confirmation.
 */
#include "Map/WildCase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Map/WildCaseRetry.h"
#include "Other/CardLayer.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyScrollView.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout (design points) ----
enum Row { kBackgroundRow, kFightRow, kFleeRow, kFightAgainRow, kDeckRow, kGoalBgRow };
// The rows must stand in the order of enum Row, because init looks the placed nodes up by those
// values. Fight and fight again share the point {371, 197}, so only one of them may be visible at
// a time.
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/ControlPic/MonsterBg.png", {320, 480}).inDesign(),
    layout::button("InterfaceUI/ControlPic/BattleStart0.png", "InterfaceUI/ControlPic/BattleStart1.png", {371, 197}).inDesign(),
    layout::button("InterfaceUI/ControlPic/BattleFlee0.png", "InterfaceUI/ControlPic/BattleFlee1.png", {507, 197}).inDesign(),
    layout::button("InterfaceUI/ControlPic/BattleAgain0.png", "InterfaceUI/ControlPic/BattleAgain1.png", {371, 197}).inDesign(),
    layout::button("InterfaceUI/ControlPic/FSBmenu0.png", "InterfaceUI/ControlPic/FSBmenu1.png", {103, 207}).inDesign(),
    layout::picture("InterfaceUI/ControlPic/monsterTargetBg1.png", {130, 260}, 0, layout::kNoTag, {0, 0.5f}).inDesign(),
};
const char* const kTitleFormat = "InterfaceUI/TitlePic/monsterTitle%d.png";
constexpr float kTitleBelowTop = 30;
const char* const kGoalList = "battle/BoxPic/target.plist";
const char* const kGoalBox = "battle/BoxPic/box1.png";
const eng::Color3B kGoalColour{139, 100, 50};
constexpr float kGoalTextInset = 55, kGoalBoxInset = 380, kGoalTimesInset = 415;
constexpr float kGoalBoxScale = 0.4f;
constexpr int kGoalZ = 99;
const char* const kCardBg = "InterfaceUI/ControlPic/monsterCardBg.png";
constexpr float kContentHeight = 383, kMinContentWidth = 502, kColumnWidth = 126.5f;
constexpr float kTopRowY = 207, kBottomRowY = 16;
constexpr float kCardScale = 0.875f;
const eng::Point kCardFromSpot{-5, 4};
const eng::Point kCardBgFromSpot{65.5f, 94};
const eng::Size kScrollSize{509, 393};
const eng::Point kScrollAt{65, 280};

// ---- Timing and codes ----
constexpr unsigned char kDimOpacity = 170;
constexpr float kDimSeconds = 0.25f;
constexpr float kCrossFade = 0.2f;
constexpr int kBattleLost = 3;

// The player's current deck holds a card; otherwise the message, and the fight does not start.
bool deckReady() {
    const UserInfo* info = UserInfo::shareSingleton();
    if (WildCaseRetry::currentDeckHasCards(info->decks.get(), info->defaultDeck)) return true;
    listener()->addPopBox(WildCase::kEmptyDeckText);
    return false;
}

// A null scene, which the callers pass when a link is not set, leaves the present screen standing
// and its textures untouched.
void crossFadeTo(eng::Scene* next) {
    if (!next) return;
    listener()->removeMyUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}
}  // namespace

WildCase* WildCase::create() {
    auto* popup = new WildCase();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// Gives up the slot that init and defineBuyXJZ fill with this popup.
WildCase::~WildCase() {
    ScreenRegistry::leave(listener()->registry.wildCase, this);
    listener()->removeTexturesScheduler();
}

// Two cards share a column and an odd one gets a column of its own. The product is cut to whole
// points before the minimum applies: 9 cards need 5 columns, 632.5 becomes 632, while 6 cards need
// only 379 and are raised to 502.
float WildCase::contentWidth(int count) {
    const int columns = (count + 1) / 2;
    return std::max(kMinContentWidth, static_cast<float>(static_cast<int>(static_cast<float>(columns) * kColumnWidth)));
}

// n counts from 1 and fills column by column, odd numbers above and even ones below. Card 4 lands
// in column 1: x is 126.5 cut to 126, y is 16.
eng::Point WildCase::cardSpot(int n) {
    const int column = (n - 1) / 2;
    return {static_cast<float>(static_cast<int>(static_cast<float>(column) * kColumnWidth)), n % 2 == 1 ? kTopRowY : kBottomRowY};
}

bool WildCase::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    // Starts fully transparent; onEnter brings it to kDimOpacity, at once or by a fade.
    dimLayer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    addChild(dimLayer_);
    // Swallows every touch, so the board below does not react.
    ModalShape::addBlocker(this, 0);

    eng::Dictionary* setup = enemyInfoGlobal_dic.get();
    // The popup keeps an array of its own, so emptying the shared set-up does not empty the list
    // that selectorCard reads. It exists even without a set-up, which lets addCards run with a
    // count of 0.
    monsterCards_.reset(eng::Array::create());
    if (setup) {
        if (const eng::Array* cards = setup->get<eng::Array>("cards")) monsterCards_->addObjectsFromArray(cards);
    } else {
        eng::log("野怪：没有战斗数据");
    }

    boxLayer = eng::Layer::create();
    boxLayer->setContentSize(window);
    const layout::Placed placed = layout::place(boxLayer, kRows, layout::MenuPlacement(0, 0));
    eng::Node* background = placed.at(kBackgroundRow);
    const int type = setup ? setup->intForKey("type") : 0;
    // Integer division makes ten types share one title: 20 to 29 all show title 2. Without a
    // set-up the number is 0.
    eng::Sprite* title = eng::Sprite::create(numberedName(kTitleFormat, type / 10));
    const eng::Size bg = background->getContentSize();
    title->setPosition(eng::Point(bg.width / 2, bg.height - kTitleBelowTop));
    background->addChild(title);

    fightButton = placed.get<eng::MenuItem>(kFightRow);
    fleeButton = placed.get<eng::MenuItem>(kFleeRow);
    fightAgainButton = placed.get<eng::MenuItem>(kFightAgainRow);
    fightButton->setCallback(eng::bindWeak(this, &WildCase::selectFace));
    fleeButton->setCallback(eng::bindWeak(this, &WildCase::selectFlee));
    fightAgainButton->setCallback(eng::bindWeak(this, &WildCase::selectFaceAgain));
    placed.get<eng::MenuItem>(kDeckRow)->setCallback(eng::bindWeak(this, &WildCase::toFSB));
    const bool lost = battleStatus_int == kBattleLost;
    fightButton->setVisible(!lost);
    fightAgainButton->setVisible(lost);

    // The goal is laid out from the placed position of its background, not from the design point
    // in kRows, so text, box and count follow wherever the row was put.
    addGoal(setup, placed.at(kGoalBgRow)->getPosition());
    addCards();
    addChild(boxLayer);
    listener()->registry.wildCase = this;
    return true;
}

void WildCase::addGoal(const eng::Dictionary* setup, const eng::Point& at) {
    // A goal number outside the list shows no goal text.
    std::string goal;
    eng::RefPtr<eng::Array> goals(eng::plist::readArray(kGoalList));
    // "randomGoal" counts from 1, so goal 3 reads index 2. A missing set-up gives -1, which has to
    // be caught by the sign test before the cast to size_t would turn it into a huge number. The
    // log adds the 1 back.
    const int index = setup ? setup->intForKey("randomGoal") - 1 : -1;
    if (goals && index >= 0 && static_cast<std::size_t>(index) < goals->count()) {
        goal = eng::readString(goals->objectAtIndex(static_cast<std::size_t>(index)));
    } else {
        eng::log("野怪：目标 %d 不在目标表中", index + 1);
    }
    // The label is made even when the goal is empty, and the box and its "x2" follow in either
    // case.
    eng::LabelTTF* text = eng::LabelTTF::create(goal, "Arial", 22);
    text->setColor(kGoalColour);
    text->setAnchorPoint(eng::Point(0, 0.5f));
    text->setPosition(at + eng::Point(kGoalTextInset, 0));
    boxLayer->addChild(text, kGoalZ);
    eng::Sprite* box = eng::Sprite::create(kGoalBox);
    box->setScale(kGoalBoxScale);
    box->setPosition(at + eng::Point(kGoalBoxInset, 0));
    boxLayer->addChild(box);
    eng::LabelTTF* times = eng::LabelTTF::create("x2", "Arial", 23);
    times->setPosition(at + eng::Point(kGoalTimesInset, 0));
    boxLayer->addChild(times, kGoalZ);
}

void WildCase::addCards() {
    const int count = static_cast<int>(monsterCards_->count());
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(contentWidth(count), kContentHeight));
    // n serves as the card's number for both its spot and its tap. An entry that is skipped leaves
    // its spot empty, and later cards keep their own numbers, so selectorCard still finds the
    // right dictionary.
    for (int n = 1; n <= count; ++n) {
        const auto* card = monsterCards_->at<eng::Dictionary>(static_cast<std::size_t>(n - 1));
        if (!card) {
            eng::log("野怪：第 %d 张卡不是字典", n);
            continue;
        }
        const eng::Point spot = cardSpot(n);
        CardLayer* face = CardLayer::create(card->intForKey("baseId"), card->intForKey("level"),
                                            card->intForKey("hierarchy"), n, 0, 1, true);
        if (!face) continue;
        face->setAnchorPoint(eng::Point(0, 0));
        face->setScale(kCardScale);
        face->setPosition(spot + kCardFromSpot);
        if (face->cardItem) face->cardItem->setCallback(eng::bindWeak(this, &WildCase::selectorCard));
        // The card goes in at z 1 to cover its background, which is added after it without a z of
        // its own.
        content->addChild(face, 1);
        eng::Sprite* back = eng::Sprite::create(kCardBg);
        back->setPosition(spot + kCardBgFromSpot);
        content->addChild(back);
    }
    MyScrollView* view = MyScrollView::create(kScrollSize, content);
    view->setDirection(kMyScrollViewDirectionHorizontal);
    view->highPriority = true;
    view->setDelegate(this);
    view->setPosition(layout::designPoint(kScrollAt));
    boxLayer->addChild(view);
}

// opensAnimated is read here, so it has to be set after create and before the popup is added to a
// running parent. Later changes have no effect on the opening.
void WildCase::onEnter() {
    eng::Layer::onEnter();
    if (!opensAnimated) {
        dimLayer_->setOpacity(kDimOpacity);
        return;
    }
    dimLayer_->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
    ModalShape::runOpening(boxLayer);
}

void WildCase::selectorCard(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int n = item ? item->getTag() : 0;
    // The test for n >= 1 keeps a sender without a usable tag from wrapping n - 1 round to a huge
    // index. A tag beyond the list is not tested here.
    const auto* card = n >= 1 ? monsterCards_->at<eng::Dictionary>(static_cast<std::size_t>(n - 1)) : nullptr;
    if (!card) return;
    ScreenLinks& links = listener()->links;
    eng::Node* detail = links.cardDetail ? links.cardDetail(card->intForKey("baseId"), card->intForKey("level"),
                                                            card->intForKey("hierarchy"))
                                         : nullptr;
    // The detail becomes a child of this popup and so goes away together with it.
    if (detail) addChild(detail);
}

void WildCase::selectFace(eng::Object* sender) {
    if (!deckReady()) return;
    // Keeps a second tap from starting another battle scene during the cross-fade. buyXJZCallBack
    // passes null as the sender; the cast then gives null and no button is touched.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    currentScene_int = SceneCode::kMapEventBattle;
    ScreenLinks& links = listener()->links;
    crossFadeTo(links.battleScene ? links.battleScene(enemyInfoGlobal_dic.get()) : nullptr);
}

// The deck is tested first, so a player without cards is told so before any payment is offered.
// Nothing is spent here: the offer only fills the warn box, whose confirmation calls defineBuyXJZ.
void WildCase::selectFaceAgain(eng::Object*) {
    if (!deckReady()) return;
    const UserInfo* info = UserInfo::shareSingleton();
    const WildCaseRetry::Offer offer =
        WildCaseRetry::offer(info->xjzUseTimes, info->userTreasures.get(), mallGlobal_array.get());
    needsExtra = offer.needsExtra;
    listener()->addWarnBox(offer.text, eng::bindWeak(this, &WildCase::defineBuyXJZ));
}

// Copper is tested only when the offer found items missing. With 2 retries paid and 1 item held,
// the third retry lacks 2 items and needs 10000 copper. A refusal returns before the request and
// before closeHolding, so nothing is sent.
void WildCase::defineBuyXJZ(eng::Object* sender) {
    const UserInfo* info = UserInfo::shareSingleton();
    if (needsExtra) {
        const int held = WildCaseRetry::heldQuantity(info->userTreasures.get(), WildCaseRetry::kSoberingItem);
        if (!WildCaseRetry::copperCovers(info->xjzUseTimes, held, info->copper)) {
            listener()->addPopBox(kNoCopperText);
            return;
        }
    }
    RequestParam params;
    params.addParam("proId", std::to_string(WildCaseRetry::kSoberingItem));
    const std::string body = params.toString("&");
    eng::log("%s", body.c_str());
    // The slot and the scene code are set before sending, so both are in place by the time a reply
    // can arrive.
    listener()->registry.wildCase = this;
    currentScene_int = SceneCode::kTreasureFromHud;
    listener()->sendRequest(serverUrl_str + kUseTreasureTag, kUseTreasureTag, true, body);
    WarnBox::closeHolding(sender);
}

// Books the server's result locally and then starts the fight. A null reply changes nothing, so
// the retry count stays as it was. The popup is kept alive because selectFace may replace the
// scene that holds it while this method is still running.
void WildCase::buyXJZCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    if (reply->objectForKey("addedGold")) l->gainGold(reply->intForKey("addedGold"));
    if (reply->objectForKey("addedCopper")) l->gainCopper(reply->intForKey("addedCopper"));
    const int used = reply->intForKey("useNum");
    if (used > 0) l->useProps(WildCaseRetry::kSoberingItem, used);
    // Raises the price of the next retry: after the first paid one the count goes from 0 to 1, and
    // the next takes 2 items.
    UserInfo::shareSingleton()->xjzUseTimes += 1;
    selectFace(nullptr);
}

// Ends the encounter. The shared dictionary is emptied in place, and the status goes back to 0 so
// that the next popup offers fight and not fight again. KeepAlive is needed because
// removeFromParent may drop the last reference to this object before the method returns.
void WildCase::selectFlee(eng::Object*) {
    eng::KeepAlive alive(this);
    if (enemyInfoGlobal_dic) enemyInfoGlobal_dic->removeAllObjects();
    battleStatus_int = 0;
    removeFromParent();
}

// Unlike fleeing, this leaves the battle set-up and battleStatus_int alone, so the encounter is
// not ended by a visit to the deck editor.
void WildCase::toFSB(eng::Object*) {
    ScreenLinks& links = listener()->links;
    crossFadeTo(links.cardPackageScene ? links.cardPackageScene() : nullptr);
}
