#pragma once
// The head-up display over the board map: the player's head, level, name, experience and
// vigour, the wallet bar, the buttons that open every feature, the side column of timed
// entries with their badges, the quick-use button and the dice box that throws the dice. The
// map makes exactly one and keeps it for the life of its scene.
//
// The HUD is one class a panel, each owning its state: the player's bar (HudPlayerBar), the
// vigour strip with its timer panel and the jade-qilin refill (HudVigourPanel), the buttons
// with the side column, badges and highlights (HudButtonsPanel), what the buttons open and the
// replies that open a screen (HudEntriesPanel), and the dice box with the throw, the roll and
// the dice count (HudDicePanel). The public methods below are what the route table, the links,
// the tutorial and the map call; each forwards to its panel.
#include <memory>

#include "Other/TreasureIds.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Animate;
class Menu;
class Scene;
}  // namespace eng

class HudButtonsPanel;
class HudDicePanel;
class HudEntriesPanel;
class HudPlayerBar;
class HudVigourPanel;
class MainMapLayer;
struct HudGauges;

class MainInterface : public eng::Layer {
public:
    // ---- Tags other parts rely on ----
    static constexpr int kRecharge = 1, kActivity = 2, kRank = 3, kShop = 4, kMenu = 5, kTask = 6, kBattle = 7,
                         kBook = 8;
    static constexpr int kGuidedTask = 101, kFriends = 102, kAchievements = 103, kMail = 104, kSalary = 105,
                         kMonster = 106, kBoss = 107, kCardStage = 108;
    static constexpr int kHeadTag = 555;
    static constexpr int kNicknameTag = 556;
    static constexpr int kAddVigourTag = 99;
    static constexpr int kEntryBoxTagOffset = 500;
    static constexpr int kBadgeTag = 10;
    static constexpr int kHighlightTag = 1000;
    static constexpr int kBossCountdownTag = 40;
    static constexpr int kDiceMarkerTag = 10000;  // + the dice count
    static constexpr int kTimerPanelTag = 111;
    static constexpr int kTimerPanelZ = 10;
    static constexpr int kQuickUsePanelZ = 10;
    static constexpr int kRewardPopupZ = 101;
    static constexpr int kHandbookZ = 100;
    static constexpr int kTaskScreenZ = 999;  // on the map
    static constexpr int kRefillTreasure = TreasureId::kJadeQilin;

    static MainInterface* create();
    static eng::Scene* scene();
    ~MainInterface() override;
    bool init() override;
    const char* describe() const override { return "MainInterface"; }

    // ---- Touch (the dice box) ----
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    // Turns the HUD's own touch handling on and off (the throw blocks it until the roll ends).
    void setTakesTouches(bool on) { setTouchEnabled(on); }
    bool takesTouches() const { return isTouchEnabled(); }

    // ---- Side column, badges, highlights (HudButtonsPanel) ----
    void refreshActivityIcon();
    // The guided-task button takes the advanced stage's art (the novice tasks are over).
    void showAdvancedTaskButton();
    eng::Menu* getMainMenu() const;

    // ---- Menu callbacks (HudEntriesPanel; the head's in HudPlayerBar) ----
    void intoBeelzebubAndMail(eng::Object* sender);
    void rechargeCallbackFunction(eng::Object* sender);
    void settingCallbackFunction(eng::Object* sender);
    void userInfoCallback(eng::Object* sender);
    void mapUserProp(eng::Object* sender);
    void intoActivity(eng::Object* sender);
    void menuCallbackFunction(eng::Object* sender);

    // ---- Replies (HudEntriesPanel) ----
    void getChargeActivityData(eng::Dictionary* reply);
    void getRankData(eng::Dictionary* reply);
    void getJulingjieData(eng::Dictionary* reply);
    void salaryCallBack(eng::Dictionary* reply);

    // ---- Dice throw and count (HudDicePanel) ----
    void shakeDice(eng::Object* sender);
    void shakeDiceCallBack(eng::Dictionary* reply);
    void manBuXueResidueStep(eng::Dictionary* reply);
    void updateDiceNum();
    void settingVigour(int n);
    void selectDice(eng::Object* sender);

    // ---- Vigour (HudVigourPanel) ----
    void deductOneVigor();
    void selectTiLiTime(eng::Object* sender);
    void selectAddVigour(eng::Object* sender);
    void userYuQiLin(eng::Object* sender);
    void userPropCallBack(eng::Dictionary* reply);

    // What the listener updates from outside (gains, tick, user info).
    HudGauges gauges() const;

    // ---- The panels ----
    HudPlayerBar& playerBar() { return *playerBar_; }
    HudVigourPanel& vigour() { return *vigour_; }
    HudButtonsPanel& buttons() { return *buttons_; }
    HudEntriesPanel& entries() { return *entries_; }
    HudDicePanel& dice() { return *dice_; }

    // The map this HUD lies over (set by the map's link; null on a HUD made alone).
    MainMapLayer* mapLayer = nullptr;

private:
    MainInterface();

    std::unique_ptr<HudPlayerBar> playerBar_;
    std::unique_ptr<HudVigourPanel> vigour_;
    std::unique_ptr<HudButtonsPanel> buttons_;
    std::unique_ptr<HudEntriesPanel> entries_;
    std::unique_ptr<HudDicePanel> dice_;
};
