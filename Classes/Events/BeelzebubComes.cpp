// The world boss's lobby: the record's three states, its two countdowns and the hit-point poll,
// the rewards, the boss deck's chooser and the way into the fight.
#include "Events/BeelzebubComes.h"

#include <algorithm>

#include "Cards/CardScrollLayer.h"
#include "Events/BattleDevil.h"
#include "Events/BossRules.h"
#include "Events/MeritoriousRank.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/Saturating.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// Each of these three strings serves twice in send(): it is the path added to the server address
// and the tag under which the listener handles the request.
const char* const kRecordTag = "maou!gainMaou";
const char* const kBloodTag = "maou!gainRemainBlood";
const char* const kDeckTag = "gu!setMaouCards";
const char* const kScreen = "BeelzebubComes";
// Timer names. A timer is scheduled and cancelled by the same key, and dropInfoLayer() has to
// cancel each of the three, so a new timer that touches the info layer needs its key there too.
const char* const kArrivalKey = "bossArrival";
const char* const kLeaveKey = "bossLeave";
const char* const kPollKey = "bossBloodPoll";

constexpr int kNoticeZ = 99, kFrameMenuZ = 5, kStateMenuZ = 3, kLabelZ = 5, kChooserZ = 3, kDefeatZ = 3;
constexpr int kDetailZ = 5, kRulesZ = 100, kRankZ = 99, kBloodLabelZ = 2, kFrameMenuPriority = 1;
constexpr float kCrossFade = 0.2f, kChooserSlide = 0.3f;
constexpr float kClockFont = 34, kBloodFont = 26, kRewardFont = 20;
// The chooser is moved, not shown and hidden: parked at y -694 and open at y -86, so a slide
// covers 608 points in 0.3 seconds.
const eng::Point kChooserParked{0, -694}, kChooserOpen{0, -86};

const char* const kEmptyDeck = "请在设置卡牌处编辑上阵卡牌后进入战斗。。。";
const char* const kDeckSaved = "卡牌编组成功";
const char* const kBossName = "深渊魔王";
const char* const kPlate = "InterfaceUI/BeelzebubComesPic/djsMW.png";
const char* const kPresentPlate = "InterfaceUI/BeelzebubComesPic/mwyjl.png";
const char* const kDefeatMark = "InterfaceUI/BeelzebubComesPic/DestroyBeelzebub.png";

// These values are indexes into the list that frameRows() returns. Moving a row there without
// moving its name here would put the handlers on the wrong buttons.
enum FrameRow { kHelpRow, kCloseRow };
std::vector<layout::Row> frameRows(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png",
                       {50, w.height - 60}),
        layout::button("InterfaceUI/ControlPic/CloseMW0.png", "InterfaceUI/ControlPic/CloseMW1.png",
                       {w.width - 50, w.height - 50}),
    };
}
// Index of the countdown plate, the fourth row below. addStatePictures() swaps its picture by this
// index once the boss is there, so rows may be added after it but not before it.
enum InfoRow { kPlateRow = 3 };
std::vector<layout::Row> infoRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/BeelzebubComesPic/zsUp.png", {w.width / 2, w.height}, 0, layout::kNoTag, {0.5f, 1}),
        layout::picture("InterfaceUI/BeelzebubComesPic/zsDown.png", {w.width / 2, -120}, 0, layout::kNoTag, {0.5f, 0}),
        layout::picture("InterfaceUI/BeelzebubComesPic/BeelzebubAwards.png", {w.width / 2, w.height - 760}),
        layout::picture(kPlate, {w.width / 2 + 15, w.height - 453}),
    };
}
// addArrival() fetches the rank button as row 1, so the picture has to stay first.
std::vector<layout::Row> arrivalRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/BeelzebubComesPic/MWUnopenedBestmap.png", {w.width / 2, w.height - 250}),
        layout::button("InterfaceUI/BeelzebubComesPic/LastRank0.png", "InterfaceUI/BeelzebubComesPic/LastRank1.png",
                       {w.width / 2 - 150, w.height - 920}, 0, BeelzebubComes::kRankButtonTag),
    };
}
// Row indexes for addPresence(), in the order of the list below. The base map and the fight button
// are also looked up by them to be hidden when the boss is dead.
enum PresenceRow { kBaseMapRow, kFightRow, kRankRow };
std::vector<layout::Row> presenceRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/BeelzebubComesPic/MWCombatBasemap.png", {w.width / 2, w.height - 385}, 0,
                        BeelzebubComes::kBaseMapTag),
        layout::button("InterfaceUI/BeelzebubComesPic/MWFighting0.png", "InterfaceUI/BeelzebubComesPic/MWFighting0.png",
                       {w.width / 2, w.height - 230}),
        layout::button("InterfaceUI/BeelzebubComesPic/MWRank0.png", "InterfaceUI/BeelzebubComesPic/MWRank1.png",
                       {w.width / 2 - 140, w.height - 920}, 0, BeelzebubComes::kRankButtonTag),
    };
}
std::vector<layout::Row> deckButtonRows(const eng::Size& w) {
    return {layout::button("InterfaceUI/BeelzebubComesPic/assignB0.png", "InterfaceUI/BeelzebubComesPic/assignB1.png",
                           {w.width / 2 + 135, w.height - 920}, 0, BeelzebubComes::kDeckButtonTag)};
}

eng::LabelTTF* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Point& at, int z, int tag) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    label->setPosition(ZCPP(at, size, "Arial"));
    parent->addChild(label, z, tag);
    return label;
}

// A null scene leaves the current screen running. The fade takes 0.2 seconds, during which this
// screen's buttons may still be tapped.
void openScene(eng::Scene* next) {
    if (!next) return;
    eng::TextureCache::instance().removeUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}
}  // namespace

// If the lobby cannot be created the caller still gets a scene, only an empty one.
eng::Scene* BeelzebubComes::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (BeelzebubComes* lobby = create()) scene->addChild(lobby);
    return scene;
}

BeelzebubComes* BeelzebubComes::create() { return eng::makeAutoreleased<BeelzebubComes>(); }

BeelzebubComes::~BeelzebubComes() {
    // The registry holds a plain pointer to this lobby, set in init() and again by send(). It has
    // to be withdrawn before the object is gone, or a late reply could reach freed memory.
    ScreenRegistry::leave(listener()->registry.beelzebubComes, this);
    listener()->removeTexturesScheduler();
}

bool BeelzebubComes::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    const eng::Size w = eng::Director::instance().winSize();
    eng::Sprite* background = eng::Sprite::create("InterfaceUI/BeelzebubComesPic/mwjlDT.png");
    background->setPosition({w.width / 2, w.height / 2});
    addChild(background);
    const layout::Placed frame = layout::place(this, frameRows(w), layout::MenuPlacement(kFrameMenuZ, kFrameMenuPriority));
    frame.get<eng::MenuItem>(kHelpRow)->setTarget(this, &BeelzebubComes::clickHelpMenuAfter);
    frame.get<eng::MenuItem>(kCloseRow)->setTarget(this, &BeelzebubComes::closeButtonAfter);
    // The first record is asked by the listener's deferred set-up, once the previous screen's
    // textures are gone; the lobby asks for that step itself, as not every screen it is opened
    // from asks for it when it goes.
    listener()->registry.beelzebubComes = this;
    // This must follow the registry line: init() hands the listener no other pointer to the lobby,
    // so the deferred step could not find it otherwise.
    listener()->removeTexturesScheduler();
    return true;
}

// The record, the hit-point poll and the deck are all sent through here. Registering again before
// each request makes this lobby the one that the registry names when the answer arrives.
void BeelzebubComes::send(const char* tag, bool post, const std::string& body) {
    listener()->registry.beelzebubComes = this;
    listener()->sendRequest(serverUrl_str + tag, tag, post, body);
}

// Can be called when there is no info layer. Both asking for a record and receiving one begin with
// it, so two records in a row replace each other instead of piling up.
void BeelzebubComes::dropInfoLayer() {
    // The timers go with the layer: nothing may write to its labels and bar afterwards.
    unschedule(kArrivalKey);
    unschedule(kLeaveKey);
    unschedule(kPollKey);
    // The labels and the bar are children of this layer and may die with it, so their pointers are
    // cleared together with info_. The null checks in the ticks and in showBlood() rely on that.
    if (info_) info_->removeFromParent();
    info_ = nullptr;
    bar_ = nullptr;
    bloodLabel_ = arrivalLabel_ = leaveLabel_ = nullptr;
}

// The old layer goes before the request is sent, so a finished countdown cannot fire again while
// the answer is on its way. Until the record arrives only the background and the frame buttons
// remain.
void BeelzebubComes::beelzebubServerRequests() {
    recordRequested_ = true;
    dropInfoLayer();
    send(kRecordTag, false);
}

// ---- The record ----

void BeelzebubComes::beelzebubServerCallBack(eng::Dictionary* record) {
    // Without a record nothing is built, and the lobby stays as beelzebubServerRequests() left it.
    if (!record) return;
    dropInfoLayer();
    info_ = eng::Layer::create();
    info_->setAnchorPoint({0, 0});
    info_->setPosition({0, 0});
    addChild(info_, 1, kInfoLayerTag);
    // Both countdowns start from this record alone: one it lacks stays at 0.
    arrival_ = 0;
    leave_ = 0;
    if (record->hasKey("nextRemainTime"))
        arrival_ = bossrules::arrivalSeconds(bossrules::replyNumber(record, "nextRemainTime", 0, kScreen));
    // A time of 0 or less counts as arrived, and so does a record without "nextRemainTime". With
    // 90 seconds left the arrival plate and countdown are built; with the key absent the boss's
    // bar and fight button are.
    addStatePictures(record, arrival_ <= 0);
    if (arrival_ > 0)
        addArrival();
    else
        addPresence(record);
    addRewards(record);
    // The chooser belongs to the lobby and not to the info layer, so it outlives each new record.
    // Once it exists, later records no longer touch deck_: reading them again would append the
    // saved cards a second time and mix them with the player's own changes.
    if (!chooser_) {
        if (const auto* saved = record->get<eng::Array>("attackMaouCards"))
            for (const auto& id : *saved) deck_.push_back(eng::readInt(id.get()));
        initScrollLayer();
    }
    // Has to stay last. It can end the countdown immediately and drop the layer, after which info_
    // is null and nothing more may be added to it.
    startCountdown(record);
}

void BeelzebubComes::startCountdown(const eng::Dictionary* record) {
    // Lowered once at once; a countdown that ends there asks for the next record at once, which
    // drops this layer.
    if (arrival_ > 0) {
        remainingTimeRefresh(0);
        // With 90 seconds in the record, 89 is shown at once and the timer goes on from there.
        // With 1 second the call above reaches 0 and clears info_, so no timer is started for a
        // layer that is gone.
        if (info_) schedule(kArrivalKey, [this](float dt) { remainingTimeRefresh(dt); }, 1.0f);
    } else if (record->hasKey("maouLeaveRemainTime")) {
        // Reads leave_, which addPresence() has filled from the same key. A record without the key
        // gets no leave timer and its label stays empty.
        devilAttacksRemainingTime(0);
        if (info_) schedule(kLeaveKey, [this](float dt) { devilAttacksRemainingTime(dt); }, 1.0f);
    }
}

void BeelzebubComes::addStatePictures(const eng::Dictionary* record, bool arrived) {
    const eng::Size w = eng::Director::instance().winSize();
    std::vector<layout::Row> rows = infoRows(w);
    // Changes only this local copy of the row, so the plate keeps its place and just the picture
    // differs between waiting and present.
    if (arrived) rows[kPlateRow] = rows[kPlateRow].withFile(kPresentPlate);
    layout::place(info_, rows);
    if (!arrived) return;
    const bossrules::ScenePair scene = bossrules::scenePictures(record->intForKey("maouAttr"));
    // An attribute without a picture pair leaves the lobby's plain background in view. Only the
    // lower picture is tested, so a pair has to give both or neither.
    if (!scene.lower) return;
    eng::Sprite* lower = eng::Sprite::create(scene.lower);
    lower->setPosition({w.width / 2, w.height / 2 - 63});
    // Depth -1 puts the scene behind the layer's children at 0 and above, while the layer itself,
    // at 1 in the lobby, still covers the background.
    info_->addChild(lower, -1);
    eng::Sprite* upper = eng::Sprite::create(scene.upper);
    upper->setPosition({w.width / 2, w.height / 2 + 512});
    info_->addChild(upper, -1);
}

void BeelzebubComes::addArrival() {
    const eng::Size w = eng::Director::instance().winSize();
    // Created empty: the first text comes from the tick that startCountdown() makes once the layer
    // is complete.
    arrivalLabel_ = addLabel(info_, "", kClockFont, {w.width / 2 - 10, w.height - 470}, kLabelZ, kArrivalLabelTag);
    const layout::Placed placed = layout::place(info_, arrivalRows(w), layout::MenuPlacement(kStateMenuZ, kFrameMenuPriority));
    placed.get<eng::MenuItem>(1)->setTarget(this, &BeelzebubComes::clickRankMenuAfter);
}

void BeelzebubComes::addPresence(const eng::Dictionary* record) {
    const eng::Size w = eng::Director::instance().winSize();
    const layout::Placed placed =
        layout::place(info_, presenceRows(w), layout::MenuPlacement(kStateMenuZ, kFrameMenuPriority));
    placed.menu->setTag(kFightMenuTag);
    placed.get<eng::MenuItem>(kRankRow)->setTarget(this, &BeelzebubComes::clickRankMenuAfter);
    auto* fight = placed.get<eng::MenuItem>(kFightRow);
    fight->setTarget(this, &BeelzebubComes::clickFightingMenuAfter);
    // The button's tag carries the boss's attribute. clickFightingMenuAfter() reads it back and
    // hands it to the fight, so the tag must not be used to identify the button.
    fight->setTag(record->intForKey("maouAttr"));
    // A pulse of three seconds, down to 0.9 and back to full size. The button has the same picture
    // for both states, so this movement is what sets it apart.
    fight->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.5f, 0.9f), eng::ScaleTo::create(1.5f, 1.0f))));

    totalBlood_ = static_cast<float>(bossrules::replyNumber(record, "blood", 0, kScreen));
    // The reply's number is a double, and a plain cast of one outside the range of long long would
    // be undefined in C++, hence the conversion through Saturating.
    const long long left = Saturating::fromDouble<long long>(bossrules::replyNumber(record, "remainBlood", 0, kScreen));
    bar_ = eng::ProgressTimer::create(eng::Sprite::create("InterfaceUI/BeelzebubComesPic/MWBlood.png"));
    bar_->setType(eng::ProgressTimerType::Bar);
    bar_->setMidpoint({0, 1});
    // The bar changes in width only, and the midpoint at x 0 keeps its left end fixed while hit
    // points are lost.
    bar_->setBarChangeRate({1, 0});
    bar_->setPosition({w.width / 2, w.height - 385});
    info_->addChild(bar_, 1, kBloodBarTag);
    bloodLabel_ = addLabel(info_, "", kBloodFont, {w.width / 2, w.height - 382}, kBloodLabelZ, kBloodLabelTag);
    // Needs the total, the bar and the label from the lines above. showBlood() skips a missing
    // control silently, so calling it earlier would leave the bar or the text unset.
    showBlood(left);

    leaveLabel_ = addLabel(info_, "", kClockFont, {w.width / 2, w.height - 475}, kLabelZ, kLeaveLabelTag);
    // The controls are hidden and not removed, so bar_ and leaveLabel_ stay valid. The rank button
    // remains. The leave countdown below still runs unseen, so the lobby asks for the next record
    // when it ends.
    if (left <= 0) {
        // The boss is dead: its mark instead of the fight.
        for (eng::Node* node : {placed.at(kBaseMapRow), static_cast<eng::Node*>(leaveLabel_),
                                static_cast<eng::Node*>(bar_), static_cast<eng::Node*>(fight)})
            node->setVisible(false);
        eng::Sprite* mark = eng::Sprite::create(kDefeatMark);
        mark->setPosition({w.width / 2, w.height / 2});
        info_->addChild(mark, kDefeatZ, kDefeatMarkTag);
    } else {
        // Polling is only worth it while the boss lives. The record has just supplied the hit
        // points, so the first poll can wait one full interval.
        schedule(kPollKey, [this](float dt) { refreshBeelzebubBlood(dt); }, kBloodPollSeconds);
    }
    if (record->hasKey("maouLeaveRemainTime"))
        leave_ = bossrules::wholeSeconds(bossrules::replyNumber(record, "maouLeaveRemainTime", 0, kScreen));
}

// Writes left and total as they are, for example "250/1000", and sets the bar from the same two
// numbers. Both the record and each poll come through here, so text and bar cannot drift apart.
void BeelzebubComes::showBlood(long long left) {
    if (bloodLabel_)
        bloodLabel_->setString(std::to_string(left) + "/" + std::to_string(static_cast<long long>(totalBlood_)));
    if (bar_) bar_->setPercentage(bossrules::bloodPercent(left, static_cast<long long>(totalBlood_)));
}

// Runs in each state of the record, so the deck can be arranged before the boss arrives as well as
// during its stay.
void BeelzebubComes::addRewards(const eng::Dictionary* record) {
    const eng::Size w = eng::Director::instance().winSize();
    layout::place(info_, deckButtonRows(w), layout::MenuPlacement(kStateMenuZ, kFrameMenuPriority))
        .get<eng::MenuItem>(0)
        ->setTarget(this, &BeelzebubComes::selectorMarshallingCard);
    const int treasure = record->intForKey("treasure");
    if (const eng::Dictionary* row = findRow(propsGlobal_array.get(), treasure)) {
        addLabel(info_, row->stringForKey("name"), kRewardFont, {w.width / 2 + 120, w.height - 854}, 1, layout::kNoTag);
        eng::Sprite* icon = eng::Sprite::create("OtherPic/PropPic/Prop" + std::to_string(treasure) + ".png");
        icon->setScale(0.9f);
        icon->setPosition({w.width / 2 + 128, w.height - 780});
        info_->addChild(icon, 1);
        // The box is added after the icon at the same position and depth, so that it frames the
        // icon.
        eng::Sprite* box = eng::Sprite::create("ImmortalWitsPic/headBox1.png");
        box->setScale(0.95f);
        box->setPosition({w.width / 2 + 128, w.height - 780});
        info_->addChild(box, 1);
    } else {
        eng::log("BeelzebubComes: the treasure reward %d is not in the treasure table", treasure);
    }
    // Independent of the treasure: a treasure id missing from its table does not cost the player
    // the view of the card.
    addCardReward(record->intForKey("card"));
}

void BeelzebubComes::addCardReward(int cardId) {
    const eng::Dictionary* card = findRow(cardGlobal_array.get(), cardId);
    if (!card) {
        // No head, no name and no detail button for a card the table does not hold.
        eng::log("BeelzebubComes: the card reward %d is not in the card table", cardId);
        return;
    }
    const eng::Size w = eng::Director::instance().winSize();
    // Kept for clickingHeadButtonAfter(). They are set only once the card is found, and the button
    // that reads them is placed only in that case.
    rewardCardId_ = cardId;
    rewardCardStar_ = card->intForKey("star");
    eng::Sprite* head = eng::Sprite::create("OtherPic/CardsHeadPic/h" + std::to_string(cardId) + ".pvr.ccz");
    head->setScale(0.8f);
    head->setPosition({w.width / 2 - 145, w.height - 785});
    info_->addChild(head, 1);
    // The head is a plain picture, and the button over it is just the frame, placed two points
    // higher.
    const std::vector<layout::Row> rows = {layout::button("ImmortalWitsPic/headBox1.png", "ImmortalWitsPic/CardHeadBox1.png",
                                                          {w.width / 2 - 145, w.height - 783}, 0, kCardRewardButtonTag)};
    const layout::Placed placed = layout::place(info_, rows, layout::MenuPlacement(kStateMenuZ, kFrameMenuPriority));
    placed.get<eng::MenuItem>(0)->setScale(0.95f);
    placed.get<eng::MenuItem>(0)->setTarget(this, &BeelzebubComes::clickingHeadButtonAfter);
    addLabel(info_, card->stringForKey("name"), kRewardFont, {w.width / 2 - 150, w.height - 854}, 1, layout::kNoTag);
    // The clamp keeps a wrong table value from filling the screen with pictures. The stars stand
    // 20 points apart from x -207 off the centre, so five of them end at -127.
    for (int i = 0; i < std::clamp(rewardCardStar_, 0, 10); ++i) {
        eng::Sprite* star = eng::Sprite::create("InterfaceUI/ControlPic/Stars.png");
        star->setPosition({w.width / 2 - 207 + 20.0f * i, w.height - 748});
        info_->addChild(star, 2);
    }
}

// ---- The countdowns and the poll ----

void BeelzebubComes::remainingTimeRefresh(float) {
    // Lowered before it is shown, so 0 is never written to the label: the step from 1 to 0 asks
    // for the new record instead.
    arrival_ = Saturating::difference(arrival_, 1);
    if (arrival_ <= 0) {
        beelzebubServerRequests();  // drops the layer and this countdown
        return;
    }
    if (arrivalLabel_) arrivalLabel_->setString(bossrules::arrivalText(arrival_));
}

void BeelzebubComes::devilAttacksRemainingTime(float) {
    leave_ = Saturating::difference(leave_, 1);
    // The lobby does not decide what follows the boss's leaving. It asks again, and the new record
    // selects the arrival or the presence view.
    if (leave_ <= 0) {
        beelzebubServerRequests();
        return;
    }
    if (leaveLabel_) leaveLabel_->setString(bossrules::leaveText(leave_));
}

// Asks for the hit points alone, so the layer is not rebuilt and the countdown keeps running. The
// answer comes to remainBeelzebubBloodCallBack().
void BeelzebubComes::refreshBeelzebubBlood(float) { send(kBloodTag, false); }

void BeelzebubComes::remainBeelzebubBloodCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    // Only a "res" that is really present and 0 ends the polling; a reply without the key goes on
    // to its hit points.
    if (reply->hasKey("res") && reply->intForKey("res") == 0) {
        unschedule(kPollKey);
        return;
    }
    // A reply without the number must not pass for a dead boss. The display is left alone and the
    // next poll tries again.
    if (!reply->hasKey("remainBlood")) {
        eng::log("BeelzebubComes: the hit-point reply has no \"remainBlood\"");
        return;
    }
    const long long left = Saturating::fromDouble<long long>(reply->doubleForKey("remainBlood"));
    if (left == 0) {
        unschedule(kPollKey);
        // The poll can be answered after the layer was dropped, or when the mark is already there,
        // so both are checked. Here the mark stands off centre, because the fight button and the
        // bar stay visible until the next record.
        if (info_ && !info_->getChildByTag(kDefeatMarkTag)) {
            const eng::Size w = eng::Director::instance().winSize();
            eng::Sprite* mark = eng::Sprite::create(kDefeatMark);
            mark->setPosition({w.width / 2 + 190, w.height - 300});
            info_->addChild(mark, kDefeatZ, kDefeatMarkTag);
        }
    }
    // leave_ is above 0 only while a record with a leave time is on show. A late answer that
    // arrives during the arrival countdown is therefore not drawn.
    if (leave_ > 0 && info_) showBlood(left);
}

// ---- The boss deck ----

void BeelzebubComes::initScrollLayer() {
    // deck_ has to be filled before this runs, since the chooser is given both whether the deck is
    // empty and the cards to mark.
    const eng::Size w = eng::Director::instance().winSize();
    // An item of full screen size without a picture: a tap that reaches it closes the chooser. Its
    // menu stays hidden until the chooser is opened.
    chooserCloseItem_ = eng::MenuItem::createWithSize(w);
    chooserCloseItem_->setAnchorPoint({0, 0});
    chooserCloseItem_->setPosition({0, 0});
    chooserCloseItem_->setTarget(this, &BeelzebubComes::closeScrollLayer);
    eng::Menu* menu = layout::menuAtOrigin(chooserCloseItem_, kFrameMenuPriority);
    menu->setVisible(false);
    addChild(menu, kChooserZ, kChooserCloseMenuTag);
    chooser_ = CardScrollLayer::create(false, !deck_.empty());
    if (!chooser_) return;
    chooser_->setHost(this);
    chooser_->setShowHookedInDeckView(true);
    chooser_->setPosition(kChooserParked);
    addChild(chooser_, kChooserZ, kChooserTag);
    chooser_->settingHookCard(deck_);
}

void BeelzebubComes::selectorMarshallingCard(eng::Object*) {
    if (!chooser_) return;
    if (eng::Node* menu = getChildByTag(kChooserCloseMenuTag)) menu->setVisible(true);
    // Opening and closing can follow each other within the 0.3-second slide. Stopping the old move
    // keeps two moves from pulling at the chooser, and the new one starts from wherever it has got
    // to.
    chooser_->stopAllActions();
    chooser_->runAction(eng::MoveTo::create(kChooserSlide, kChooserOpen));
}

void BeelzebubComes::groupAddCard(int baseId, bool hooked) {
    if (hooked) {
        deck_.push_back(baseId);
        return;
    }
    // A base id may be in the deck more than once, so taking a card off removes one entry, the
    // last. From 4, 7, 4 the removal of 4 leaves 4, 7; an id not in the deck changes nothing.
    const auto last = std::find(deck_.rbegin(), deck_.rend(), baseId);
    // A reverse iterator's base() points one element further on. For the last 4 in 4, 7, 4 it
    // would be the end of the list, so the iterator is advanced once first to erase index 2.
    if (last != deck_.rend()) deck_.erase(std::next(last).base());
}

void BeelzebubComes::closeScrollLayer(eng::Object*) {
    if (eng::Node* menu = getChildByTag(kChooserCloseMenuTag)) menu->setVisible(false);
    if (chooser_) {
        chooser_->stopAllActions();
        chooser_->runAction(eng::MoveTo::create(kChooserSlide, kChooserParked));
    }
    if (deck_.empty()) return;  // an empty deck is not saved
    RequestParam param;
    param.addParam("maouCards", bossrules::deckText(deck_));
    // Closing the chooser is what saves the deck, and it is sent each time whether or not it
    // changed. deck_ is already up to date, so a fight can be started without waiting for the
    // answer.
    send(kDeckTag, true, param.toString("&"));
}

void BeelzebubComes::marshallingCardCallBack(eng::Dictionary*) { listener()->addPopBox(kDeckSaved); }

// ---- Buttons ----

void BeelzebubComes::clickFightingMenuAfter(eng::Object* sender) {
    if (deck_.empty()) {
        listener()->addPopBox(kEmptyDeck);
        return;
    }
    eng::Array* cards = eng::Array::create();
    const eng::Array* owned = UserInfo::shareSingleton()->cards.get();
    for (const int id : deck_) {
        // A card the player no longer owns is left out without a word.
        const eng::Dictionary* card = findRow(owned, id, "baseId");
        if (!card) continue;
        eng::Dictionary* entry = eng::Dictionary::create();
        // The fight gets new dictionaries with just these four values, so it does not share the
        // player's own card records. A value the card lacks is left out and not sent as 0.
        for (const char* key : {"baseId", "level", "experience", "hierarchy"})
            if (card->hasKey(key)) entry->setObject(eng::Integer::create(card->int64ForKey(key)), key);
        cards->addObject(entry);
    }
    eng::Dictionary* setup = eng::Dictionary::create();
    setup->setObject(cards, "cards");
    setup->setString(kBossName, "name");
    const auto* button = dynamic_cast<eng::Node*>(sender);
    // The attribute comes from the tag that addPresence() gave the fight button; a sender that is
    // not a node gives 0.
    setup->setObject(eng::Integer::create(button ? button->getTag() : 0), "maouAttr");
    openScene(BattleDevil::scene(setup));
}

void BeelzebubComes::clickingHeadButtonAfter(eng::Object*) {
    if (eng::Node* detail = listener()->links.cardDetail(rewardCardId_, 0, rewardCardStar_)) addChild(detail, kDetailZ);
}

void BeelzebubComes::clickRankMenuAfter(eng::Object*) {
    if (MeritoriousRank* rank = MeritoriousRank::create()) addChild(rank, kRankZ);
}

// The rules go in at depth 100, one above the ranking's 99, so they cover it if both are open.
void BeelzebubComes::clickHelpMenuAfter(eng::Object*) {
    if (RuleLayer* rules = RuleLayer::create("maouRules", "")) addChild(rules, kRulesZ);
}

void BeelzebubComes::closeButtonAfter(eng::Object* sender) {
    // Disabled first, so that a second tap during the fade cannot start another change of scene.
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    openScene(listener()->links.boardMapScene());
}

void BeelzebubComes::clickMallMenuAfter(eng::Object*) {
    // Set before the shop's scene is created, so the value is already in place while that scene is
    // being built.
    UserInfo::shareSingleton()->returnToMap = 1;
    openScene(listener()->links.propsMallScene());
}
