/*
 * Turns a finished battle into a request, and the reply into popups, reward boxes and changes to
 * the player's data. battleOver() prepares the texts and sentBattleResult() scrambles and sends
 * them; getResultCallBack() then either schedules another try, shows the reward popup or passes on
 * a box reply. After a won map event the popup leads to the box screen, where each opening sends
 * its own request and its reply returns through the same callback. freeOpenings_ links these
 * stages: the battle goal sets it, and each opened box lowers it, below zero once boxes cost gold.
 */
#include "Battle/BattleResultSubmission.h"

#include <algorithm>

#include "Battle/BattleLayer.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/BattleGoal.h"
#include "Battle/Rules/BattleResult.h"
#include "Frame/BuildSettings.h"
#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/ResultScrambler.h"
#include "Frame/SceneCode.h"
#include "Frame/UrlCodec.h"
#include "Frame/UserInfo.h"
#include "Map/BoardBuilding.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/WarnBox.h"
#include "Other/WaitingLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
// The two values of battleStatus_int this code tells apart; anything other than kWon gets the
// defeat popup.
constexpr int kWon = 2;
constexpr int kLost = 3;
constexpr int kVictoryTitle = 8;
constexpr int kDefeatTitle = 9;
constexpr int kBoxRewardTitle = 11;
constexpr int kPopupZ = 999;
constexpr int kRevitalisingFight = 2;
constexpr int kStepsTreasure = 30;
constexpr int kBoxPriority = -301;
constexpr int kOldBoxScreenTag = 88887;
constexpr int kTutorialResultStep = 140;
constexpr int kTutorialZ = 500;
// Serves as the request tag for every scene's result, and also as the action when no route fits
// the scene.
constexpr const char* kSubmissionTag = "city!submitAttackYG";
constexpr const char* kOpenBoxTag = "city!openBox";
const eng::Color3B kBrown(139, 100, 50);

// The box screen: its panel from the window's centre, then what stands on the panel, in the
// order it is built (the boxes are added by index).
const layout::Row kBoxPanelRow =
    layout::picture("battle/BoxPic/boxSp.png", {-20, 70}, 1, BattleResultSubmission::kBoxScreenTag).fromCentre();
constexpr float kBoxPanelStartScale = 0.2f;
// The positions in this list are used as indexes: 0 is the free openings text, 1 the gold amount.
// The gold label has a tag as well, so that touchBoxCallback() can find it again.
const std::vector<layout::Row> kBoxPanelRows = {
    layout::label("", "Arial", 23, {332, 375}, 1).withColour(kBrown),
    layout::label("", "Arial", 25, {332, 320}, 1, BattleResultSubmission::kBoxScreenTag),
};
const char* const kBoxGlow = "battle/BoxPic/labelSp.png";
constexpr float kBoxGlowY = 35;
// The three boxes stand a row below the panel's middle, the exit at the panel's lower right.
constexpr float kBoxesBelowMiddle = 100;
constexpr float kBoxScale = 0.9f;
constexpr int kBoxMenuZ = 2;
// Rows 0 to 2 are the boxes and row 3 the exit, so kExitRow also ends the loop over the boxes.
// Another box row must come before the exit and move its number.
enum BoxButtonRow { kFirstBoxRow, kExitRow = 3 };
// The boxes carry the tags 1 to 3, by which showCostsUnderBoxes() looks them up. With a panel
// middle of 250 they stand at y 150.
std::vector<layout::Row> boxButtonRows(float panelMiddle) {
    const float y = panelMiddle - kBoxesBelowMiddle;
    return {
        layout::button("battle/BoxPic/box1.png", "battle/BoxPic/box2.png", {130, y}, 0, 1),
        layout::button("battle/BoxPic/box1.png", "battle/BoxPic/box2.png", {290, y}, 0, 2),
        layout::button("battle/BoxPic/box1.png", "battle/BoxPic/box2.png", {450, y}, 0, 3),
        layout::button("battle/BoxPic/exitBt1.png", "battle/BoxPic/exitBt2.png", {465, 5}, 0,
                       BattleResultSubmission::kBoxExitTag),
    };
}

struct SceneRoute {
    int sceneCode;
    const char* action;
    const char* idKey;  // the opponent's id goes under this key; empty for none
};
const SceneRoute kRoutes[] = {
    {SceneCode::kCityAttack, "city!submitAttackCity", ""},
    {SceneCode::kMapEventBattle, "city!submitAttackYG", ""},
    {SceneCode::kArenaFight, "pvp!submitChallengeResult", "opponent"},
    {SceneCode::kMonsterFight, "monster!submitHelpAttackYG", "monsterId"},
    {SceneCode::kZhuXianZhen, "zxz!submitChallengeResult", "opponent"},
};

ResultScramblerKey resultKey() {
    ResultScramblerKey key{};
    std::copy(std::begin(BuildSettings::kResultKey), std::end(BuildSettings::kResultKey), key.begin());
    return key;
}

eng::Node* runningScene() { return eng::Director::instance().runningScene(); }

// Reads the building table afresh on each call and keeps the cities. A row that cannot be read is
// skipped and its fault text dropped.
std::vector<BoardBuilding> cityTable() {
    eng::RefPtr<eng::Array> rows = eng::Array::create();
    jiemi(DataTableFiles::kCityBuildings, rows.get());
    std::vector<BoardBuilding> cities;
    for (const auto& item : *rows) {
        BoardBuilding building;
        std::string fault;
        if (BoardBuilding::read(dynamic_cast<const eng::Dictionary*>(item.get()), &building, &fault) && building.isCity())
            cities.push_back(building);
    }
    return cities;
}

bool holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The popup's inner box starts at scale 0, and nothing here enlarges it again. A null parent or
// popup is ignored, so callers need not check what create() returned.
void addPopup(eng::Node* parent, GainBoxLayer* popup, int tag) {
    if (!parent || !popup) return;
    popup->getBoxLayer()->setScale(0);
    parent->addChild(popup, kPopupZ, tag);
}
}  // namespace

// Layer, model and goal are held by reference and must outlive this object; the model and goal are
// read again when the reply arrives.
BattleResultSubmission::BattleResultSubmission(BattleLayer& layer, battle::Battle& model, battle::BattleGoal& goal,
                                               int sceneCode)
    : layer_(layer), model_(model), goal_(goal), sceneCode_(sceneCode) {}

// Stores what the later stages need, builds both texts from the final model and sends them. The
// hero's HP is kept because showRewardPopup() checks the goal with it once more.
void BattleResultSubmission::battleOver(bool win, bool repeatAfterLoss, int ownHeroHp) {
    repeatAfterLoss_ = repeatAfterLoss;
    ownHeroHp_ = ownHeroHp;
    int goalPart = battle::BattleResult::kNoGoalPart;
    // Only a won map event has an extra goal, so only there are free openings granted: 2 when the
    // check returns 1, otherwise 1.
    if (win && sceneCode_ == SceneCode::kMapEventBattle) {
        goalPart = goal_.checkCompleteTarget(model_, ownHeroHp);
        freeOpenings_ = goalPart == 1 ? 2 : 1;
    }
    resultText_ = battle::BattleResult::text(model_, win, goalPart);
    hpLogText_ = model_.hpLogText();
    // The texts are plain again at this point, so the flag must be cleared with them; left set
    // from an earlier battle, it would let them go out unscrambled.
    scrambled_ = false;
    sentBattleResult();
}

void BattleResultSubmission::sentBattleResult() {
    // A retry sends the texts scrambled the first time again, never scrambled twice.
    if (!scrambled_) {
        scrambled_ = true;
        const ResultScramblerKey key = resultKey();
        encryptionStr(resultText_, key);
        encryptionStr(hpLogText_, key);
    }
    // The members stay scrambled but not URL-encoded; the encoding is made anew for each request,
    // so a retry does not encode twice.
    RequestParam params;
    params.addRawParam("resultStr", UrlEncode(resultText_));
    params.addRawParam("resultCode", UrlEncode(hpLogText_));
    if (battle::BattleResult::notLostCard(model_)) params.addParam("notLostCard", "1");
    if (battle::BattleResult::notLostBlood(model_)) params.addParam("notLostBlood", "1");
    MyListener* listener = MyListener::sharedListener();
    listener->registry.battleLayer = &layer_;
    if (battleStatus_int == kLost && sceneCode_ == SceneCode::kMapEventBattle && enemyInfoGlobal_dic)
        enemyInfoGlobal_dic->setObject(eng::Integer::create(model_.side(false).hp), "remnantHp");

    // The scene code picks the server action and the key for the opponent's id. With no matching
    // row the player sees a popup, and the result still goes out under the default action with the
    // scene code added.
    const SceneRoute* route = nullptr;
    for (const SceneRoute& row : kRoutes)
        if (row.sceneCode == sceneCode_) route = &row;
    std::string action = kSubmissionTag;
    if (!route) {
        params.addParam("ecode", std::to_string(sceneCode_));
        listener->addPopBox("战斗数据异常!");
    } else {
        action = route->action;
        if (*route->idKey) params.addParam(route->idKey, std::to_string(model_.setup().opponentId));
        if (sceneCode_ == SceneCode::kMapEventBattle && repeatAfterLoss_) params.addParam("isFightAgain", "1");
    }
    // All scenes share one tag although their actions differ, so the tag does not tell which route
    // was taken; sceneCode_ does.
    listener->sendRequest(serverUrl_str + action, kSubmissionTag, true, params.toString("&"));
}

// Takes the replies to both results and box openings. A null or empty reply brings up a waiting
// layer and sends the result again after kRetryDelay, as often as it takes; anything else is
// handled once.
void BattleResultSubmission::getResultCallBack(eng::Dictionary* reply) {
    MyListener* listener = MyListener::sharedListener();
    eng::Node* scene = runningScene();
    if (!reply || reply->count() == 0) {
        eng::log("reward date is NULL");
        // The tag check keeps repeated failures from piling up waiting layers, of which a single
        // removal would later clear just one.
        if (scene && !scene->getChildByTag(kRetryWaitingTag)) {
            WaitingLayer* waiting = WaitingLayer::create();
            waiting->setAnchorPoint({0, 0});
            waiting->setPosition({0, 0});
            scene->addChild(waiting, 0, kRetryWaitingTag);
        }
        layer_.scheduleOnce("resultRetry", [this](float) { sentBattleResult(); }, kRetryDelay);
        return;
    }
    // The retry's waiting layer goes once a reply has come, so that the popup can be tapped.
    if (scene && scene->getChildByTag(kRetryWaitingTag)) scene->removeChildByTag(kRetryWaitingTag);
    if (reply->intForKey("res") == 1 && reply->hasKey("message")) listener->addPopBox(reply->stringForKey("message"));
    // A box reply ends here, so that opening boxes neither counts the active treasure down again
    // nor brings back the reward popup.
    if (reply->hasKey("openBox")) {
        getBoxRewardBack(reply);
        return;
    }
    if (reply->hasKey("returnDices")) layer_.returnedVigour = reply->intForKey("returnDices");
    // Counted down only after a reply with content, so failed tries cost no steps.
    if (sceneCode_ == SceneCode::kMapEventBattle || sceneCode_ == SceneCode::kCityAttack) countDownActiveTreasure();
    bool share = false;
    if (sceneCode_ == SceneCode::kCityAttack && reply->hasKey("ownCity")) takeCity(reply, share);
    showRewardPopup(reply, share);
    // The step is advanced before the overlay is asked for, so the link receives 141, not 140. The
    // overlay function may be unset or return nothing, and the step still moves on.
    if (newbieLayoutId_int == kTutorialResultStep) {
        newbieLayoutId_int = kTutorialResultStep + 1;
        const auto& overlay = listener->links.tutorialOverlay;
        if (eng::Node* guide = overlay ? overlay(newbieLayoutId_int) : nullptr) layer_.addChild(guide, kTutorialZ);
    }
}

// Takes one step off the first entry with the steps treasure and stops there. An entry at 3 goes
// to 2, while one at 1 would reach 0 and is removed; returning at once means the loop never
// continues over the shortened array.
void BattleResultSubmission::countDownActiveTreasure() {
    eng::Array* active = UserInfo::shareSingleton()->usedTreasures.get();
    if (!active) return;
    for (std::size_t i = 0; i < active->count(); ++i) {
        auto* entry = dynamic_cast<eng::Dictionary*>(active->objectAtIndex(i));
        if (!entry || entry->intForKey("treasureId") != kStepsTreasure) continue;
        const int steps = entry->intForKey("steps") - 1;
        if (steps > 0)
            entry->setObject(eng::Integer::create(steps), "steps");
        else
            active->removeObjectAtIndex(i);
        return;
    }
}

// The first city whose squares include the manor decides, by its type alone; a manor in no city is
// not shared.
bool BattleResultSubmission::shareCity(int manor) {
    for (const BoardBuilding& city : cityTable())
        if (holds(city.squares, manor)) return city.type == 230 || city.type == 240 || city.type == 250;
    return false;
}

// isCityInto_bool makes the gain happen once: while it is set, further replies with a non-zero
// ownCity add no second manor. An ownCity of 0 clears it again. share is touched only for a
// non-zero manor.
void BattleResultSubmission::takeCity(eng::Dictionary* reply, bool& share) {
    const int ownCity = reply->intForKey("ownCity");
    if (ownCity == 0) {
        isCityInto_bool = false;
        return;
    }
    if (isCityInto_bool) return;
    isCityInto_bool = true;
    if (!reply->hasKey("manor")) return;
    const int manor = reply->intForKey("manor");
    UserInfo* player = UserInfo::shareSingleton();
    if (!player->manors) player->manors = eng::Array::create();
    eng::Dictionary* owned = eng::Dictionary::create();
    owned->setObject(eng::Integer::create(manor), "id");
    player->manors->addObject(owned);
    if (manor != 0) share = shareCity(manor);
}

// A revitalising fight on an own city raises the grade of the city on the player's square.
void BattleResultSubmission::revitaliseCity() {
    // Raised before the loop, because the new grade is what gets written. Every owned manor in the
    // city under the player receives it, not just the one on the player's square: with squares 12
    // and 13 and the player on 12, an owned 13 is updated too.
    ++cityHierarchy_int;
    const std::vector<BoardBuilding> cities = cityTable();
    eng::Array* manors = UserInfo::shareSingleton()->manors.get();
    if (!manors) return;
    const int square = UserInfo::shareSingleton()->position;
    for (auto city = cities.rbegin(); city != cities.rend(); ++city) {
        if (!holds(city->squares, square)) continue;
        for (const auto& item : *manors) {
            auto* owned = dynamic_cast<eng::Dictionary*>(item.get());
            if (!owned || !holds(city->squares, owned->intForKey("id"))) continue;
            owned->setObject(eng::Integer::create(0), "updateFull");
            owned->setObject(eng::Integer::create(cityHierarchy_int), "hierarchy");
        }
    }
}

// A won map event gets the goal added to the reply before the popup is made from it, and its
// callback opens the box screen. Other wins and defeats go to emptyBack, and only those other wins
// can offer sharing.
void BattleResultSubmission::showRewardPopup(eng::Dictionary* reply, bool share) {
    GainBoxLayer* popup = nullptr;
    eng::String* empty = eng::String::create("");
    if (battleStatus_int == kWon && sceneCode_ == SceneCode::kMapEventBattle) {
        eng::Dictionary* target = eng::Dictionary::create();
        target->setObject(eng::Integer::create(goal_.randomGoal()), "target");
        target->setObject(eng::Integer::create(goal_.checkCompleteTarget(model_, ownHeroHp_)), "isCompelete");
        reply->setObject(target, "target");
        popup = GainBoxLayer::create(kVictoryTitle, reply, empty, &layer_, &BattleLayer::createOpenBoxLayer);
    } else if (battleStatus_int == kWon) {
        popup = GainBoxLayer::create(kVictoryTitle, reply, empty, &layer_, &BattleLayer::emptyBack);
        if (popup) popup->shareEnabled = share;
        if (lianBingOrZhenXing_int == kRevitalisingFight) revitaliseCity();
    } else {
        popup = GainBoxLayer::create(kDefeatTitle, reply, empty, &layer_, &BattleLayer::emptyBack);
    }
    addPopup(&layer_, popup, kRewardPopupTag);
}

// ---- Reward boxes ----

void BattleResultSubmission::createOpenBoxLayer(eng::Object*) {
    // The reward popup hangs on the layer and is found by the tag showRewardPopup() gave it. It
    // goes first, even when no scene is running to hold the box screen.
    layer_.removeChildByTag(kRewardPopupTag);
    eng::Node* scene = runningScene();
    if (!scene) return;
    scene->removeChildByTag(kOldBoxScreenTag);
    const eng::Size w = eng::Director::instance().winSize();
    eng::Layer* screen = eng::Layer::create();
    // The screen, the panel on it and the gold label on the panel all share the tag kBoxScreenTag,
    // each one level below the last. The callbacks rely on this to walk from the scene down to the
    // label.
    scene->addChild(screen, 0, kBoxScreenTag);

    // Taps on the background are swallowed.
    eng::MenuItem* blocker = eng::MenuItem::createWithSize(w, [](eng::Object*) {});
    blocker->setPosition({w.width / 2, w.height / 2});
    eng::Menu* blockerMenu = eng::Menu::createWithItem(blocker);
    blockerMenu->setPosition({0, 0});
    blockerMenu->setTouchPriority(kBoxPriority);
    screen->addChild(blockerMenu);
    screen->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 125)));

    eng::Node* panel = layout::place(screen, {kBoxPanelRow}).at(0);
    panel->setScale(kBoxPanelStartScale);
    // The panel springs open in a quarter of a second: from 0.2 up past full size to 1.1, back to
    // 0.85, then to rest at 1.0.
    panel->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 0.85f),
                                           eng::ScaleTo::create(0.05f, 1.0f)));
    const eng::Size p = panel->getContentSize();

    // The glow's left edge lies on the panel's.
    eng::Sprite* glow = eng::Sprite::create(kBoxGlow);
    glow->setPosition({glow->getContentSize().width / 2, kBoxGlowY});
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeOut::create(1.5f), eng::FadeIn::create(1.5f))));
    panel->addChild(glow);
    const layout::Placed placed = layout::place(panel, kBoxPanelRows);
    placed.get<eng::LabelTTF>(0)->setString(freeOpenings_ > 1 ? "完成额外目标\n免费开箱次数:2" : "未完成额外目标\n免费开箱次数:1");
    placed.get<eng::LabelTTF>(1)->setString(std::to_string(UserInfo::shareSingleton()->gold));

    const layout::Placed buttons =
        layout::place(panel, boxButtonRows(p.height / 2), layout::MenuPlacement(kBoxMenuZ, kBoxPriority));
    buttons.menu->setTag(kBoxMenuTag);
    for (int box = kFirstBoxRow; box < kExitRow; ++box) {
        auto* item = buttons.get<eng::MenuItem>(static_cast<std::size_t>(box));
        item->setScale(kBoxScale);
        // The callbacks are bound to the layer and not to this object, so a tap reaches
        // touchBoxCallback() here by way of BattleLayer.
        item->setCallback(eng::bindWeak(&layer_, &BattleLayer::touchBoxCallback));
    }
    auto* exit = buttons.get<eng::MenuItem>(kExitRow);
    exit->setCallback(eng::bindWeak(&layer_, &BattleLayer::emptyBack));
    // The exit stays hidden until the free openings are used up; touchBoxCallback() then turns it
    // on.
    exit->setEnabled(false);
    exit->setVisible(false);
}

// Puts a price under each box still closed; an opened one is invisible and is passed over. A box
// at (130, 150) gets its cost picture at (115, 80), with the number's centre 20 points beyond that
// picture's right edge.
void BattleResultSubmission::showCostsUnderBoxes(eng::Node* panel, eng::Menu* boxes) {
    for (int i = 1; i <= 3; ++i) {
        eng::Node* box = boxes->getChildByTag(i);
        if (!box || !box->isVisible()) continue;
        eng::Sprite* cost = eng::Sprite::create("battle/BoxPic/costSp.png");
        cost->setPosition({box->getPositionX() - 15, box->getPositionY() - 70});
        panel->addChild(cost, 3);
        eng::LabelTTF* price = eng::LabelTTF::create(std::to_string(kBoxPrice), "Arial", 28);
        price->setPosition({cost->getPositionX() + 20 + cost->getContentSize().width / 2, cost->getPositionY()});
        panel->addChild(price, 3);
    }
}

// Opens one box: it hides the box, settles free or paid, then plays the shaking picture in its
// place and asks the server when that ends. If any part of the box screen is gone, the tap does
// nothing.
void BattleResultSubmission::touchBoxCallback(eng::Object* sender) {
    auto* box = dynamic_cast<eng::MenuItem*>(sender);
    eng::Node* scene = runningScene();
    eng::Node* screen = scene ? scene->getChildByTag(kBoxScreenTag) : nullptr;
    eng::Node* panel = screen ? screen->getChildByTag(kBoxScreenTag) : nullptr;
    auto* boxes = panel ? dynamic_cast<eng::Menu*>(panel->getChildByTag(kBoxMenuTag)) : nullptr;
    if (!box || !boxes) return;
    UserInfo* player = UserInfo::shareSingleton();
    // Gold matters only when no free opening is left.
    if (player->gold < kBoxPrice && freeOpenings_ < 1) {
        MyListener::sharedListener()->addPopBox("元宝不足！");
        return;
    }
    box->setEnabled(false);
    box->setVisible(false);
    // Openings are free while the count stays at 0 or above after this step. Starting from 2, the
    // first two boxes bring it to 1 and 0, and the third brings it to -1 and costs kBoxPrice.
    --freeOpenings_;
    // Reached exactly once, when the last free opening is spent, so the exit and the prices appear
    // a single time. The tapped box was hidden above and therefore gets no price.
    if (freeOpenings_ == 0) {
        if (auto* exit = dynamic_cast<eng::MenuItem*>(boxes->getChildByTag(kBoxExitTag))) {
            exit->setEnabled(true);
            exit->setVisible(true);
        }
        showCostsUnderBoxes(panel, boxes);
    }
    if (freeOpenings_ < 0) {
        player->gold -= kBoxPrice;
        if (auto* gold = dynamic_cast<eng::LabelTTF*>(panel->getChildByTag(kBoxScreenTag)))
            gold->setString(std::to_string(player->gold));
    }
    // Blocks the other boxes and the exit, which is in the same menu, until sendOpenBoxRequire()
    // enables them again after the animation.
    boxes->setEnabled(false);
    eng::Sprite* shaking = eng::Sprite::create("battle/BoxPic/box1.png");
    shaking->setPosition(box->getPosition());
    panel->addChild(shaking, 3);
    std::vector<eng::SpriteFrame*> frames;
    for (int frame = 3; frame <= 5; ++frame)
        if (eng::Texture2D* picture = eng::TextureCache::instance().addImage("battle/BoxPic/box" + std::to_string(frame) + ".png"))
            frames.push_back(eng::SpriteFrame::create("box" + std::to_string(frame), picture, eng::Rect(0, 0, 160, 125)));
    // The box screen hangs on the scene, not on the layer, so the animation can outlast the layer;
    // the weak reference lets the last step check for that.
    eng::WeakRef<BattleLayer> weak(&layer_);
    // The turns add up to zero (5 - 10 + 10 - 5), so the box stands upright again after 0.3 s,
    // before the pause and the opening pictures.
    shaking->runAction(eng::Sequence::create(
        eng::RotateBy::create(0.05f, 5), eng::RotateBy::create(0.1f, -10), eng::RotateBy::create(0.1f, 10),
        eng::RotateBy::create(0.05f, -5), eng::DelayTime::create(0.2f),
        eng::Animate::create(eng::Animation::create(frames, 0.12f)), eng::CallFunc::create([weak] {
            if (BattleLayer* alive = weak.get()) alive->sendOpenBoxRequire();
        })));
}

// Runs when the shaking ends. The menu is enabled before the reply is known, so another box can be
// tapped while this request is still under way.
void BattleResultSubmission::sendOpenBoxRequire() {
    eng::Node* scene = runningScene();
    eng::Node* screen = scene ? scene->getChildByTag(kBoxScreenTag) : nullptr;
    eng::Node* panel = screen ? screen->getChildByTag(kBoxScreenTag) : nullptr;
    if (auto* boxes = panel ? dynamic_cast<eng::Menu*>(panel->getChildByTag(kBoxMenuTag)) : nullptr) boxes->setEnabled(true);
    RequestParam params;
    params.addParam("haha", "1");
    MyListener* listener = MyListener::sharedListener();
    listener->registry.battleLayer = &layer_;
    listener->sendRequest(serverUrl_str + kOpenBoxTag, kOpenBoxTag, true, params.toString("&"));
}

// The popup goes on the running scene, where the box screen stands at z 0, so kPopupZ places it
// above the boxes.
void BattleResultSubmission::getBoxRewardBack(eng::Dictionary* reply) {
    GainBoxLayer* popup = GainBoxLayer::create(kBoxRewardTitle, reply, eng::String::create(""));
    addPopup(runningScene(), popup, kBoxRewardTag);
}

// ---- Surrender ----

void BattleResultSubmission::defeatCallback(eng::Object* sender) {
    // Giving up sends nothing from here. The defeat popup is made from an empty dictionary in
    // place of a reply, and it leads to emptyBack just as a fought defeat does.
    surrendered_ = true;
    battleStatus_int = kLost;
    GainBoxLayer* popup =
        GainBoxLayer::create(kDefeatTitle, eng::Dictionary::create(), eng::String::create(""), &layer_, &BattleLayer::emptyBack);
    addPopup(&layer_, popup, kRewardPopupTag);
    WarnBox::closeHolding(sender);
}
