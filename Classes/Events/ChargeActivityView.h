#pragma once
// The recharge-activity view: the running activities that reward gold bought in a period, as
// tabs; the page of the chosen one shows the gold bought, the time left and one row per reward
// tier with its awards, its progress and a button that leads to the top-up, claims the tier or
// shows it claimed. Opened with the HUD's list reply; closes back to the board map. It writes
// itself into its ScreenRegistry slot before each request.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Scene;
class Sprite;
}  // namespace eng
class MyMenu;
class MyScrollView;

class ChargeActivityView : public eng::Layer {
public:
    static constexpr int kTabMenuTag = 111;
    static constexpr int kTierMenuTag = 112;
    static constexpr int kClaimTagOffset = 1000;
    static constexpr int kClaimedTagOffset = 2000;
    static constexpr int kRewardZ = 99;
    static constexpr int kTabWidth = 110;

    static eng::Scene* scene(eng::Dictionary* reply);
    static ChargeActivityView* create(eng::Dictionary* reply);
    bool init(eng::Dictionary* reply);
    ~ChargeActivityView() override;
    const char* describe() const override { return "ChargeActivityView"; }

    void createMenu(eng::Dictionary* reply);
    void selectActivity(eng::Object* sender);
    void requiraActivityDate();
    void getDate(eng::Dictionary* reply);
    void refreshCurrentLayer(eng::Dictionary* reply);
    void getAwardCallback(eng::Object* sender);
    void getAwardBack(eng::Dictionary* reply);
    void updateTime(float dt);
    void removeLayer(eng::Object* sender);

    // The tier button's tag: the id to top up (not yet attained), id + 1000 to claim, id + 2000
    // claimed; none (-1) for any other status.
    static int tierButtonTag(int id, int status);

    // ---- What the view shows (read by tests) ----
    int currentType() const { return currentType_; }
    long long remainingSeconds() const { return remaining_; }
    int pendingClaim() const { return pendingClaim_; }
    eng::Layer* tabContent() const { return tabContent_; }
    MyScrollView* pageView() const { return pageView_; }
    eng::Layer* pageContent() const { return pageContent_; }
    eng::LabelTTF* goldLabel() const { return goldLabel_; }
    eng::LabelTTF* countdownLabel() const { return countdownLabel_; }
    eng::MenuItem* tierButton(int tag) const;

private:
    void addBackground();
    void addStrips();
    void addTier(const eng::Dictionary* tier, float y, int gold, MyMenu* menu);
    // The page's height for these tiers: their backgrounds and gaps with 5 px above and below.
    float pageHeight(const eng::Array* tiers) const;

    int currentType_ = 0;
    long long remaining_ = 0;
    int pendingClaim_ = 0;
    float extraHeight_ = 0;  // the window's height above 960
    eng::Layer* tabContent_ = nullptr;
    MyScrollView* tabView_ = nullptr;
    eng::Layer* pageContent_ = nullptr;
    MyScrollView* pageView_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* changeBackground_ = nullptr;
    eng::Sprite* goldBackground_ = nullptr;
    eng::LabelTTF* goldLabel_ = nullptr;
    eng::LabelTTF* countdownLabel_ = nullptr;
};
