/*
 * Runs the activity screen: a strip of tabs built from the server's list and one panel at a time
 * for the chosen kind. The list reply or a pressed tab sets currentType_ and asks for that kind's
 * data, and the reply handler of the kind swaps the panel through showPanel; the gift-code panel
 * alone is built without a request. sendClaim remembers which button, panel and kind a claim came
 * from, and the reply handlers use that to open the reward, lower the counter and refresh the red
 * dots. A one-second clock drives the countdown of the shown panel and the stamina refresh.
 */
#include "Events/ActivityLayer.h"

#include <string>
#include <vector>

#include "Cards/CardDetailLayer.h"
#include "Events/ActivityPanel.h"
#include "Events/ActivityRules.h"
#include "Events/AnnouncementPanel.h"
#include "Events/CumulativeRechargePanel.h"
#include "Events/FirstRechargePanel.h"
#include "Events/GiftCodePanel.h"
#include "Events/InvitePanel.h"
#include "Events/LoginStreakPanel.h"
#include "Events/MonthCardPanel.h"
#include "Events/NoticesPanel.h"
#include "Events/RechargeRankPanel.h"
#include "Events/SignInPanel.h"
#include "Events/StaminaPanel.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/Saturating.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/PopDetailLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
using layout::button;
using layout::picture;

// ---- The frame ----
enum FrameRow { kBackgroundRow, kTitleBarRow, kTabBackgroundRow, kLeftArrowRow, kRightArrowRow, kCloseRow };
// Shared by the tab band and both arrows, so that the three stay at one height when it changes.
constexpr float kTabBandBelowTop = 115;
// The rows stand in the order of FrameRow, because addFrame fetches the close button from the
// placed result by its index. A row added or moved here needs the same change in the enum.
std::vector<layout::Row> frameRows() {
    const eng::Size w = eng::Director::instance().winSize();
    return {
        picture("InterfaceUI/ActivityPic/ActivitiesBasemap02.png", {0, 0}).fromCentre(),
        picture("InterfaceUI/ActivityPic/activityTBX.png", {0, 0}, 0, layout::kNoTag, {0, 1}).fromTopLeft(),
        picture("InterfaceUI/ActivityPic/CategoryBasemap.png", {w.width / 2, kTabBandBelowTop}).fromTopLeft(),
        picture("InterfaceUI/ControlPic/leftHD.png.png", {16, kTabBandBelowTop}).fromTopLeft(),
        picture("InterfaceUI/ControlPic/rightHD.png", {16, kTabBandBelowTop}).fromTopRight(),
        button("InterfaceUI/ControlPic/CloseMW0.png", "InterfaceUI/ControlPic/CloseMW1.png", {35, 32}).fromTopRight(),
    };
}
constexpr float kCloseScale = 0.7f;
constexpr int kWalletStyle = 7;
const eng::Point kWalletAt{60, 71};
constexpr int kNoticeBarZ = 99;

// ---- The tab strip ----
constexpr float kTabHeight = 120;
constexpr float kStripWidth = 580;
// Measured from the middle of the screen to the strip's x: on a screen 640 wide the strip is
// placed at 320 - 274 = 46.
constexpr float kStripLeftOfCentre = 274;
constexpr float kStripBelowTop = 164;
const char* const kTabFolder = "InterfaceUI/ActivityPic/";

// ---- Red dots ----
const char* const kRedDotSheet = "InterfaceUI/ActivityPic/FangHong.plist";
const char* const kRedDotFrames = "FangHong";
constexpr int kRedDotFrameCount = 6;
constexpr float kRedDotDelay = 0.15f;
constexpr float kRedDotScale = 0.76f;

// ---- Requests, texts, codes ----
const char* const kListTag = "activity!listActivities";
const char* const kClaimTag = "activity!joinActivity";
const char* const kNetworkFailure = "网络异常,请重新操作";
const char* const kActivityOver = "活动已经结束,下回别错过！";
const char* const kMonthCardReminder = "提醒\n支付成功后如网络有延迟,系统稍后会自动给予发放所购买的产品";
const char* const kClockTimer = "ActivityLayer::globalSchedule";
const char* const kRemindTimer = "ActivityLayer::buyYueKaRemind";
constexpr float kClockSeconds = 1.0f;
constexpr int kRewardTitle = 7;
constexpr int kCardReward = 40;
constexpr int kPopDetailZ = 1;
constexpr float kCrossFade = 0.2f;
constexpr float kSignInSnapSeconds = 0.3f;
constexpr float kRowSnapSeconds = 0.15f;
constexpr int kCumulativePanel = CumulativeRechargePanel::kCode;
// The kinds whose claims go through the common claim road, and so lower their own counter.
constexpr int kCommonClaimFirst = 10, kCommonClaimLast = 60;

// The tag of the pressed node, or 0 when the sender is no node. Callers can't tell that 0 from a
// real tag 0.
int senderTag(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : 0;
}
// A missing reply and one without entries are treated alike, and the callbacks report both as a
// network failure.
bool isEmpty(const eng::Dictionary* reply) { return !reply || reply->count() == 0; }
}  // namespace

eng::Scene* ActivityLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (ActivityLayer* layer = create()) scene->addChild(layer);
    return scene;
}

ActivityLayer* ActivityLayer::create() { return eng::makeAutoreleased<ActivityLayer>(); }

// The clock's callback holds a bare pointer to this layer, so the timer is stopped before anything
// else. The registry slot that the requests filled with this layer is given up as well.
ActivityLayer::~ActivityLayer() {
    unschedule(kClockTimer);
    MyListener* l = listener();
    ScreenRegistry::leave(l->registry.activityLayer, this);
    l->removeTexturesScheduler();
}

// The order matters. The award list exists before any icon can be pressed, since rewardDescription
// counts it without a null test, and the red-dot frames are loaded before the first tab needs a
// dot. The clock starts from the server's time, and the list is requested last, when the frame
// stands.
bool ActivityLayer::init() {
    if (!eng::Layer::init()) return false;
    InfoScrollbar::addTo(this, kNoticeBarZ);
    firstRechargeAwards_ = eng::Array::create();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kRedDotSheet);
    addFrame();
    clock_ = UserInfo::shareSingleton()->serverTime;
    schedule(kClockTimer, [this](float dt) { globalSchedule(dt); }, kClockSeconds);
    requestActivityIconList();
    return true;
}

void ActivityLayer::addFrame() {
    const layout::Placed placed = layout::place(this, frameRows(), layout::MenuPlacement(kCloseMenuZ));
    auto* close = placed.get<eng::MenuItem>(kCloseRow);
    close->setScale(kCloseScale);
    close->setTarget(this, &ActivityLayer::closeButtonAfter);
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(kWalletStyle)) {
        wallet->setPosition(kWalletAt);
        addChild(wallet);
    }
}

// ---- Requests and the list ----

void ActivityLayer::requestActivityIconList() {
    MyListener* l = listener();
    l->registry.activityLayer = this;
    l->sendRequest(serverUrl_str + kListTag, kListTag, false);
}

// Uses the same address and tag as the list request; only the posted "type" tells the server which
// kind's data is wanted. The layer enters itself in the registry before sending, as with each
// request of this screen.
void ActivityLayer::requestActivityTapyData(int type) {
    MyListener* l = listener();
    l->registry.activityLayer = this;
    RequestParam params;
    params.addParam("type", std::to_string(type));
    l->sendRequest(serverUrl_str + kListTag, kListTag, true, params.toString("&"));
}

void ActivityLayer::requestActivityListCallBack(eng::Dictionary* reply) {
    if (isEmpty(reply)) {
        showNetworkFailure();
        return;
    }
    // A list without "curType" counts as the list itself: asking for kind 0 again would only
    // bring the list back, again and again.
    int type = reply->hasKey("curType") ? reply->intForKey("curType") : ActivityRules::kListType;
    if (type != ActivityRules::kListType && !ActivityRules::kind(type)) {
        eng::log("ActivityLayer: \"curType\" %d is no activity kind, the daily sign-in is shown", type);
        type = ActivityRules::kListType;
    }
    // The list itself has no panel, so it falls back to the sign-in kind. currentType_ must be
    // settled before buildTabs, which highlights the tab that matches it.
    currentType_ = type == ActivityRules::kListType ? ActivityRules::kSignInType : type;
    buildTabs(reply->get<eng::Array>("types"));
    if (currentType_ == ActivityRules::kGiftCodeType) createExchangeLayer();
    else requestActivityTapyData(currentType_);
}

void ActivityLayer::buildTabs(const eng::Array* types) {
    // Each list reply builds the strip anew, so the old one goes first, with its tabs and their
    // dots. The counters are not cleared: a kind absent from the new list keeps its last number.
    removeChildByTag(kTabStripTag, true);
    tabMenu_ = MyMenu::create();
    layout::menuAtOrigin(tabMenu_);
    std::vector<int> dotted;
    int tabs = 0;
    if (!types) eng::log("ActivityLayer: the list reply has no \"types\"");
    for (std::size_t i = 0; types && i < types->count(); ++i) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(types->objectAtIndex(i));
        const ActivityRules::Kind* kind = entry ? ActivityRules::kind(entry->intForKey("type")) : nullptr;
        if (!kind) {
            eng::log("ActivityLayer: list entry %zu is no activity kind, no tab", i);
            continue;
        }
        const std::string stem = std::string(kTabFolder) + kind->stem;
        eng::MenuItemImage* tab = eng::MenuItemImage::create(stem + "0.png", stem + "1.png");
        tab->setAnchorPoint({0, 0});
        // Counts the tabs made so far and not the list entries, so a skipped entry leaves no gap:
        // if the second of three entries is unknown, the third stands at 1 * kTabWidth.
        tab->setPosition({static_cast<float>(kTabWidth * tabs), 0});
        // The kind serves as the tab's tag: tab() finds the button by it and clickMenuAfter reads
        // the chosen kind back from it.
        tab->setTag(kind->type);
        tab->setTarget(this, &ActivityLayer::clickMenuAfter);
        tabMenu_->addChild(tab);
        ++tabs;
        // The gift-code kind gets neither a counter here nor a red dot below, whatever "num" the
        // server sends for it.
        if (kind->type != ActivityRules::kGiftCodeType) counters_[kind->type] = entry->intForKey("num");
        if (kind->type == currentType_) tab->selected();
        if (entry->intForKey("num") > 0) dotted.push_back(kind->type);
    }
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({static_cast<float>(kTabWidth * tabs), kTabHeight});
    content->addChild(tabMenu_);
    MyScrollView* strip = MyScrollView::create({kStripWidth, kTabHeight}, content);
    strip->setDirection(kMyScrollViewDirectionHorizontal);
    const eng::Size w = eng::Director::instance().winSize();
    strip->setPosition({w.width / 2 - kStripLeftOfCentre, w.height - kStripBelowTop});
    addChild(strip, 1, kTabStripTag);
    for (int type : dotted)
        if (type != ActivityRules::kGiftCodeType) creatingAnimations(type);
}

void ActivityLayer::clickMenuAfter(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    // Highlighted before the comparison with currentType_, so pressing the tab already shown
    // leaves it highlighted while no new request is sent.
    pressed->selected();
    const int type = pressed->getTag();
    if (type == currentType_) return;
    // The previous tab is looked up through currentType_, so this has to happen before the new
    // kind is stored.
    if (eng::MenuItem* previous = tab(currentType_)) previous->unselected();
    currentType_ = type;
    if (type == ActivityRules::kGiftCodeType) createExchangeLayer();
    else requestActivityTapyData(type);
}

// Gives null before the first list has arrived and for a kind without a tab, so callers test the
// result.
eng::MenuItem* ActivityLayer::tab(int type) const {
    return tabMenu_ ? dynamic_cast<eng::MenuItem*>(tabMenu_->getChildByTag(type)) : nullptr;
}

// ---- Panels ----

template <class Panel>
Panel* ActivityLayer::showPanel(eng::Dictionary* reply, bool keepWhileShown) {
    if (isEmpty(reply)) {
        showNetworkFailure();
        return nullptr;
    }
    // With keepWhileShown a repeated reply leaves the shown panel untouched, and the caller gets
    // null. Without it the panel is thrown away and built again from the new reply, which is how a
    // refresh request becomes visible.
    if (keepWhileShown && shownPanel_ == Panel::kCode) return nullptr;
    if (shownPanel_ != 0) removeChildByTag(shownPanel_, true);
    Panel* panel = Panel::create(this);
    if (!panel) return nullptr;
    // The panel's code is both the value of shownPanel_ and its child tag. panel() and the removal
    // above find the panel through this pair, so the two must stay equal; 0 means that no panel
    // has been shown.
    shownPanel_ = Panel::kCode;
    panel->setAnchorPoint({0, 0});
    panel->setPosition({0, 0});
    addChild(panel, 0, Panel::kCode);
    // Called after addChild, so the panel already hangs in this layer under its tag while it fills
    // itself from the reply.
    panel->build(reply);
    return panel;
}

// Looks the panel up by tag on each call instead of keeping a pointer, so a panel that has been
// removed comes back as null.
ActivityPanel* ActivityLayer::panel() const {
    return shownPanel_ ? dynamic_cast<ActivityPanel*>(getChildByTag(shownPanel_)) : nullptr;
}

void ActivityLayer::firstImpulseRewardCallBack(eng::Dictionary* reply) { showPanel<FirstRechargePanel>(reply, false); }
void ActivityLayer::cumulativeRechargeCallBack(eng::Dictionary* reply) {
    showPanel<CumulativeRechargePanel>(reply, false);
}
void ActivityLayer::continuousLoginCallBack(eng::Dictionary* reply) { showPanel<LoginStreakPanel>(reply, true); }
void ActivityLayer::dailyAttendanceCallBack(eng::Dictionary* reply) { showPanel<SignInPanel>(reply, true); }
void ActivityLayer::addStrengthCallBack(eng::Dictionary* reply) { showPanel<StaminaPanel>(reply, false); }
void ActivityLayer::inviteFriendsCallBack(eng::Dictionary* reply) { showPanel<InvitePanel>(reply, true); }
void ActivityLayer::announcementCallBack(eng::Dictionary* reply) { showPanel<AnnouncementPanel>(reply, true); }
void ActivityLayer::rechargeRankedCallBack(eng::Dictionary* reply) { showPanel<RechargeRankPanel>(reply, false); }
void ActivityLayer::rechargeNoticesCallBack(eng::Dictionary* reply) { showPanel<NoticesPanel>(reply, false); }
void ActivityLayer::monthlyCardReceiveRewardCallBack(eng::Dictionary* reply) {
    showPanel<MonthCardPanel>(reply, false);
}

void ActivityLayer::createExchangeLayer() {
    // Built on the device: no reply, an empty one stands for it.
    eng::Dictionary* none = eng::Dictionary::create();
    // One entry is enough to pass the emptiness test in showPanel, which would otherwise report a
    // network failure and build no panel.
    none->setObject(eng::Integer::create(ActivityRules::kGiftCodeType), "curType");
    showPanel<GiftCodePanel>(none, false);
}

// ---- Claims ----

void ActivityLayer::serverRequestsReceiveAwards(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (!button) return;
    ActivityPanel* shown = panel();
    ActivityPanel::Countdown* left = shown ? shown->countdown() : nullptr;
    // The cumulative-recharge panel stops claims in its last second: with 2 seconds left the claim
    // is sent, with 1 or 0 the player is told that the activity is over. Panels of other kinds, or
    // without a countdown, are not held back here.
    if (shownPanel_ == kCumulativePanel && left && left->seconds <= 1) {
        listener()->addPopBox(kActivityOver);
        return;
    }
    RequestParam params;
    params.addParam("id", std::to_string(button->getTag()));
    sendClaim(kClaimTag, button, true, params.toString("&"));
}

// Notes the button's tag, the shown panel and the current kind before sending, because the player
// may change tabs before the reply comes. There is room for one claim, so a second one overwrites
// the first. A claim without a button has tag 0.
void ActivityLayer::sendClaim(const char* tag, eng::MenuItem* button, bool isPost, const std::string& body) {
    claimTag_ = button ? button->getTag() : 0;
    claimPanel_ = shownPanel_;
    claimType_ = currentType_;
    MyListener* l = listener();
    l->registry.activityLayer = this;
    l->sendRequest(serverUrl_str + tag, tag, isPost, body);
}

void ActivityLayer::receiveAwardsServerCallBack(eng::Dictionary* reply) {
    if (isEmpty(reply)) {
        showNetworkFailure();
        return;
    }
    if (claimPanel_ == 0) {
        // The recharge-activity view's claims come this way too; this screen sent none.
        eng::log("ActivityLayer: \"activity!joinActivity\" reply without a claim of this screen, left alone");
        return;
    }
    openRewardPopup(reply);
    // Copied because claimMarked resets claimType_ to 0, while the counter below still needs the
    // kind.
    const int type = claimType_;
    eng::MenuItem* button = nullptr;
    // The button is searched again by its tag, since the panel may have been replaced or rebuilt
    // while the request was under way. If another panel is shown, the button stays null and the
    // reward is booked all the same.
    if (claimPanel_ == shownPanel_ && panel()) button = panel()->findButton(claimTag_);
    claimMarked(button, type);
    // Both bounds belong to the range: kinds 10 and 60 lower their counter here, 9 and 61 do not.
    if (type >= kCommonClaimFirst && type <= kCommonClaimLast) lowerCounter(type);
    areThereActivitiesAnimation();
}

// Settles the pending claim. A non-null button must come from the panel shown now, because panel()
// is used without a test. The three claim fields are cleared even when the button is gone, so that
// a later reply is not matched to this claim.
void ActivityLayer::claimMarked(eng::MenuItem* button, int claimType) {
    if (!button) {
        eng::log("ActivityLayer: the claimed button %d of kind %d is no longer shown", claimTag_, claimType);
    } else {
        panel()->awardClaimed(button);
        button->setEnabled(false);
    }
    claimTag_ = 0;
    claimPanel_ = 0;
    claimType_ = 0;
}

void ActivityLayer::monthCardReceivingCallBack(eng::Dictionary* reply) {
    if (isEmpty(reply)) {
        showNetworkFailure();
        return;
    }
    if (claimPanel_ != MonthCardPanel::kCode) {
        eng::log("ActivityLayer: month-card award reply without its claim, left alone");
        return;
    }
    openRewardPopup(reply);
    // Has to come before claimMarked, which clears both claimPanel_ and claimTag_.
    eng::MenuItem* button = shownPanel_ == claimPanel_ && panel() ? panel()->findButton(claimTag_) : nullptr;
    claimMarked(button, ActivityRules::kMonthCardType);
    lowerCounter(ActivityRules::kMonthCardType);
    areThereActivitiesAnimation();
}

void ActivityLayer::noticesReceiveServerCallBack(eng::Dictionary* reply) {
    if (isEmpty(reply)) {
        showNetworkFailure();
        return;
    }
    if (claimPanel_ != NoticesPanel::kCode) {
        eng::log("ActivityLayer: limited-award reply without its claim, left alone");
        return;
    }
    // No button is looked up or disabled for this claim; only the pending marks are cleared and
    // the counter is lowered.
    claimTag_ = 0;
    claimPanel_ = 0;
    claimType_ = 0;
    lowerCounter(ActivityRules::kNoticesType);
    openRewardPopup(reply);
    areThereActivitiesAnimation();
}

void ActivityLayer::isHideNameCallBack(eng::Dictionary* reply) {
    if (isEmpty(reply)) {
        showNetworkFailure();
        return;
    }
    // The rank panel is rebuilt from this reply even though it is already shown, because its
    // callback does not keep a shown panel.
    rechargeRankedCallBack(reply);
}

void ActivityLayer::receivingCallBack(eng::Dictionary* reply) {
    if (isEmpty(reply)) {
        showNetworkFailure();
        return;
    }
    // The player may have left the gift-code tab by now, so the panel can be null; the reward
    // popup opens either way.
    if (auto* gift = dynamic_cast<GiftCodePanel*>(getChildByTag(GiftCodePanel::kCode))) gift->clearCode();
    openRewardPopup(reply);
}

void ActivityLayer::openRewardPopup(eng::Dictionary* gains) {
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, gains, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardZ);
    }
}

void ActivityLayer::showNetworkFailure() const { listener()->addPopBox(kNetworkFailure); }

// ---- Red dots and counters ----

int ActivityLayer::counter(int type) const {
    const auto found = counters_.find(type);
    return found == counters_.end() ? 0 : found->second;
}

void ActivityLayer::setCounter(int type, int count) { counters_[type] = count; }

// The subtraction is done in long long, so it can't overflow before the result is brought back to
// int.
void ActivityLayer::lowerCounter(int type) { counters_[type] = Saturating::toInt(static_cast<long long>(counter(type)) - 1); }

// Hangs the dot on the tab with the kind as its tag, which is how hasRedDot and
// areThereActivitiesAnimation recognise it later. It does not test for an existing dot; the caller
// has to make sure that there is none. A kind without a tab is passed over.
void ActivityLayer::creatingAnimations(int type) {
    eng::MenuItem* button = tab(type);
    if (!button) return;
    eng::Sprite* dot = panelparts::loopingFrames(kRedDotFrames, kRedDotFrameCount, kRedDotDelay);
    dot->setScale(kRedDotScale);
    const eng::Size size = button->getContentSize();
    dot->setPosition({size.width / 2 - 2, size.height / 2 - 2});
    button->addChild(dot, kRedDotZ, type);
}

bool ActivityLayer::hasRedDot(int type) const {
    const eng::MenuItem* button = tab(type);
    return button && button->getChildByTag(type) != nullptr;
}

// Brings dots and total in line with the counters, so it must run after a counter has changed. A
// counter of 2 on a bare tab adds a dot, a counter of 0 on a dotted one removes it, and a tab that
// already agrees is left alone.
void ActivityLayer::areThereActivitiesAnimation() {
    long long sum = 0;
    for (int type : ActivityRules::countedTypes()) {
        // Added before the tab is looked up, so a counted kind without a tab still enters the
        // total. The sum is a long long so that several large counters can't overflow it.
        sum += counter(type);
        eng::MenuItem* button = tab(type);
        if (!button) continue;
        const bool dotted = button->getChildByTag(type) != nullptr;
        if (!dotted && counter(type) > 0) creatingAnimations(type);
        else if (dotted && counter(type) < 1) button->removeChildByTag(type, true);
    }
    UserInfo::shareSingleton()->activityNum = Saturating::toInt(sum);
}

// ---- Clock ----

void ActivityLayer::globalSchedule(float) {
    // One tick a second from the server time taken in init, so the screen follows that time
    // without asking again.
    ++clock_;
    if (shownPanel_ == StaminaPanel::kCode) {
        // Most of the work waits for a second at which the rules give a new stamina counter; at
        // others the optional is empty. The counter is stored before the dots are refreshed, and
        // the panel is rebuilt when the requested data arrives.
        if (const std::optional<int> stamina = ActivityRules::staminaCounterAt(clock_)) {
            setCounter(ActivityRules::kStaminaType, *stamina);
            requestActivityTapyData(ActivityRules::kStaminaType);
            areThereActivitiesAnimation();
        }
    }
    ActivityPanel* shown = panel();
    ActivityPanel::Countdown* left = shown ? shown->countdown() : nullptr;
    // A countdown at 0 still gets one more step, to -1, and then rests, since -1 no longer passes
    // this test.
    if (left && left->seconds >= 0) remainingTimeRefresh();
}

void ActivityLayer::remainingTimeRefresh() {
    ActivityPanel* shown = panel();
    ActivityPanel::Countdown* left = shown ? shown->countdown() : nullptr;
    if (!left) return;
    // The number runs on even when the panel has no label, because the claim check reads it too.
    --left->seconds;
    if (left->label) left->label->setString(ActivityRules::countdownText(left->seconds));
}

void ActivityLayer::cumulativeRechargeRefreshInterface() { requestActivityTapyData(currentType_); }

void ActivityLayer::cumulativeRechargeCountdownRefresh() { requestActivityTapyData(currentType_); }

// ---- Snapping ----

void ActivityLayer::scrollViewMoveOver(MyScrollView* view) {
    if (!view) return;
    const eng::Point offset = view->getContentOffset();
    if (view->getTag() == kSignInViewTag) {
        signInPageOffset = ActivityRules::signInPageAfterDrag(static_cast<int>(offset.y), signInPageOffset);
        view->setContentOffsetInDuration({offset.x, static_cast<float>(signInPageOffset)}, kSignInSnapSeconds);
        return;
    }
    view->setContentOffsetInDuration({offset.x, ActivityRules::rowSnapTarget(offset.y)}, kRowSnapSeconds);
}

// ---- Details ----

void ActivityLayer::showCardInfo(eng::Object* sender) {
    const eng::Dictionary* card = findRow(cardGlobal_array.get(), senderTag(sender));
    if (!card) return;
    if (CardDetailLayer* detail = CardDetailLayer::create(card->intForKey("id"), 0, card->intForKey("star")))
        addChild(detail, kDetailZ);
}

void ActivityLayer::clickingHeadButtonAfter(eng::Object* sender) { showCardInfo(sender); }

void ActivityLayer::rewardDescription(eng::Object* sender) {
    // The icon is tagged with its place in the award list: it opens the one award it shows.
    const int index = senderTag(sender);
    // With three awards the tags 0 to 2 open a detail, while -1 or 3 end in the log. An entry that
    // is no dictionary is refused in the same way.
    const auto* award = index >= 0 && static_cast<std::size_t>(index) < firstRechargeAwards_->count()
                            ? dynamic_cast<const eng::Dictionary*>(firstRechargeAwards_->objectAtIndex(index))
                            : nullptr;
    if (!award) {
        eng::log("ActivityLayer: award detail %d is not in the first-recharge list", index);
        return;
    }
    const int type = award->intForKey("type");
    // A card opens its full detail inside this layer, while the other awards get a small box on
    // the running scene.
    if (type == kCardReward) {
        if (CardDetailLayer* detail = CardDetailLayer::create(award->intForKey("realId"), 0, 0))
            addChild(detail, kDetailZ);
        return;
    }
    eng::Scene* running = eng::Director::instance().runningScene();
    PopDetailLayer* box = PopDetailLayer::createBox(type, award->intForKey("paramInt"), award->intForKey("realId"));
    if (box && running) running->addChild(box, kPopDetailZ);
}

// ---- Top-up and the month card ----

void ActivityLayer::clickRechargeAfter(eng::Object* sender) {
    const int tag = senderTag(sender);
    // Buying and renewing the month card stay on this screen; the other top-up buttons lead to the
    // top-up scene.
    if (tag == kBuyMonthCardTag || tag == kRenewMonthCardTag) {
        startMonthCardPurchase();
        return;
    }
    listener()->toRechargeScene(nullptr);
}

void ActivityLayer::startMonthCardPurchase() {
    // Tells updateYuKaLayer that the month-card panel may hold an embedded top-up screen, which
    // has to be removed after the purchase.
    embeddedTopUp_ = true;
    auto* cardPanel = dynamic_cast<MonthCardPanel*>(getChildByTag(MonthCardPanel::kCode));
    if (!cardPanel) {
        eng::log("ActivityLayer: month-card purchase without its panel");
        return;
    }
    if (!cardPanel->buyMonthCard()) eng::log("ActivityLayer: the top-up screen has no month card yet");
}

void ActivityLayer::buyYueKaSuccess() {
    scheduleOnce(kRemindTimer, [this](float dt) { buyYueKaRemind(dt); }, kMonthCardRemindDelay);
}

void ActivityLayer::buyYueKaRemind(float) {
    // The box is handed to the listener and not added to this layer, so its callback is bound
    // weakly instead of holding a bare pointer here.
    listener()->addPopBox(kMonthCardReminder, eng::bindWeak(this, &ActivityLayer::updateYuKaLayer), false, 0, true);
}

void ActivityLayer::updateYuKaLayer(eng::Object* sender) {
    // The sender is the button inside the reminder, and the box to remove is two levels above it.
    // Each step is tested, so a call without a sender still refreshes the data.
    if (auto* button = dynamic_cast<eng::Node*>(sender))
        if (eng::Node* parent = button->getParent())
            if (eng::Node* box = parent->getParent()) box->removeFromParent();
    requestActivityTapyData(currentType_);
    if (!embeddedTopUp_) return;
    if (eng::Node* cardPanel = getChildByTag(MonthCardPanel::kCode)) cardPanel->removeChildByTag(kEmbeddedTopUpTag, true);
    embeddedTopUp_ = false;
}

// ---- Close ----

void ActivityLayer::closeButtonAfter(eng::Object* sender) {
    // Disabled at once, so that a second tap during the cross-fade can't start another scene
    // change.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    eng::TextureCache::instance().removeUnusedTextures();
    ScreenLinks& links = listener()->links;
    eng::Scene* board = links.boardMapScene ? links.boardMapScene() : nullptr;
    if (board) eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
}
