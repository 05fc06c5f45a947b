#pragma once
// The events screen: the server's current activities as a strip of tabs with one panel below
// (ActivityPanel), their claims with the marks they leave, the red dots whose sum is the HUD's
// events badge, and a one-second clock for the stamina hours and the countdowns. Opened from
// the HUD's events button; closes back to the board map. It writes itself into its
// ScreenRegistry slot before every request.
#include <cstdint>
#include <map>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Menu;
class MenuItem;
class Scene;
}  // namespace eng
class ActivityPanel;
class MyMenu;
class MyScrollView;

class ActivityLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kTabWidth = 116;
    static constexpr int kTabStripTag = 120;
    static constexpr int kRedDotZ = 5;
    static constexpr int kDetailZ = 6;
    static constexpr int kRewardZ = 99;
    static constexpr int kCloseMenuZ = 5;
    static constexpr int kSignInViewTag = 400;
    static constexpr int kEmbeddedTopUpTag = 666;
    static constexpr int kBuyMonthCardTag = 888;
    static constexpr int kRenewMonthCardTag = 889;
    static constexpr float kMonthCardRemindDelay = 0.5f;

    static eng::Scene* scene();
    static ActivityLayer* create();
    bool init() override;
    ~ActivityLayer() override;
    const char* describe() const override { return "ActivityLayer"; }

    // ---- Requests and the list ----
    void requestActivityIconList();
    void requestActivityTapyData(int type);
    void requestActivityListCallBack(eng::Dictionary* reply);
    void clickMenuAfter(eng::Object* sender);

    // ---- Panels (one handler a kind, reached by the reply's "curType") ----
    void firstImpulseRewardCallBack(eng::Dictionary* reply);
    void cumulativeRechargeCallBack(eng::Dictionary* reply);
    void continuousLoginCallBack(eng::Dictionary* reply);
    void dailyAttendanceCallBack(eng::Dictionary* reply);
    void addStrengthCallBack(eng::Dictionary* reply);
    void inviteFriendsCallBack(eng::Dictionary* reply);
    void createExchangeLayer();
    void announcementCallBack(eng::Dictionary* reply);
    void rechargeRankedCallBack(eng::Dictionary* reply);
    void rechargeNoticesCallBack(eng::Dictionary* reply);
    void monthlyCardReceiveRewardCallBack(eng::Dictionary* reply);

    // ---- Claims ----
    void serverRequestsReceiveAwards(eng::Object* sender);
    void receiveAwardsServerCallBack(eng::Dictionary* reply);
    void monthCardReceivingCallBack(eng::Dictionary* reply);
    void noticesReceiveServerCallBack(eng::Dictionary* reply);
    void isHideNameCallBack(eng::Dictionary* reply);
    void receivingCallBack(eng::Dictionary* reply);
    // A panel's own claim: remembered by tag (the reply finds the button again) and sent.
    void sendClaim(const char* tag, eng::MenuItem* button, bool isPost, const std::string& body);

    // ---- Red dots and counters ----
    void creatingAnimations(int type);
    void areThereActivitiesAnimation();
    int counter(int type) const;
    void setCounter(int type, int count);
    void lowerCounter(int type);

    // ---- Clock ----
    void globalSchedule(float dt);
    void remainingTimeRefresh();
    void cumulativeRechargeRefreshInterface();
    void cumulativeRechargeCountdownRefresh();

    // ---- Details, top-up, close ----
    void showCardInfo(eng::Object* sender);
    void clickingHeadButtonAfter(eng::Object* sender);
    void rewardDescription(eng::Object* sender);
    void clickRechargeAfter(eng::Object* sender);
    void buyYueKaSuccess();
    void buyYueKaRemind(float dt);
    void updateYuKaLayer(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- Shared with the panels ----
    void showNetworkFailure() const;
    void openRewardPopup(eng::Dictionary* gains);
    eng::Array* firstRechargeAwards() const { return firstRechargeAwards_.get(); }
    int signInPageOffset = 0;
    int hideName = 0;

    // ---- What the screen shows (read by tests) ----
    int currentType() const { return currentType_; }
    int shownPanel() const { return shownPanel_; }
    ActivityPanel* panel() const;
    eng::MenuItem* tab(int type) const;
    bool hasRedDot(int type) const;
    int64_t clock() const { return clock_; }
    void setClock(int64_t clock) { clock_ = clock; }
    bool embeddedTopUp() const { return embeddedTopUp_; }

private:
    // The one-panel rule: answers the new panel, or null when the reply is empty or the kind
    // keeps its panel while shown.
    template <class Panel>
    Panel* showPanel(eng::Dictionary* reply, bool keepWhileShown);
    void addFrame();
    void buildTabs(const eng::Array* types);
    void startMonthCardPurchase();
    void claimMarked(eng::MenuItem* button, int claimType);

    int currentType_ = 0;
    int shownPanel_ = 0;
    int64_t clock_ = 0;
    std::map<int, int> counters_;
    eng::RefPtr<eng::Array> firstRechargeAwards_;
    MyMenu* tabMenu_ = nullptr;
    // The claim on its way: its button's tag, the panel it was pressed on and its kind.
    int claimTag_ = 0;
    int claimPanel_ = 0;
    int claimType_ = 0;
    bool embeddedTopUp_ = false;
};
