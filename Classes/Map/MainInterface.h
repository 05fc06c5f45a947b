#pragma once
// The head-up display over the board map: the player's head, level, name, experience and
// vigour, the wallet bar, the buttons that open every feature, the side column of timed
// entries with their badges, the quick-use button and the dice box that throws the dice. The
// map makes exactly one and keeps it for the life of its scene.
//
// The class is split by job: MainInterface.cpp (construction, entries, side column, touches),
// MainInterfaceThrow.cpp (the dice throw, the roll and the start of the walk),
// MainInterfaceVigour.cpp (vigour, its timer panel, the jade-qilin refill, salary, dice count).
// The menu panel and the vigour timer panel are classes of their own.
#include <string>

#include "Other/TreasureIds.h"
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Animate;
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemSprite;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace eng

class HudMenuPanel;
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

    // Rows of the entry tables: an entry that opens a screen, and one that adds a layer.
    struct SceneEntry;
    struct LayerEntry;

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

    // ---- Side column, badges, highlights ----
    void refreshActivityIcon();
    void addItemSpecial(eng::MenuItem* item, int kind, int frames, float delay);
    // The guided-task button takes the advanced stage's art (the novice tasks are over).
    void showAdvancedTaskButton();
    void monsterCountdownShow(float dt);

    // ---- Menu callbacks ----
    void intoBeelzebubAndMail(eng::Object* sender);
    void rechargeCallbackFunction(eng::Object* sender);
    void settingCallbackFunction(eng::Object* sender);
    void userInfoCallback(eng::Object* sender);
    void mapUserProp(eng::Object* sender);
    void intoActivity(eng::Object* sender);
    void intoActivity(float dt);
    void menuCallbackFunction(eng::Object* sender);
    void reversalMenuArrow(eng::Object* sender);

    // ---- Replies that open a screen ----
    void getChargeActivityData(eng::Dictionary* reply);
    void getRankData(eng::Dictionary* reply);
    void getJulingjieData(eng::Dictionary* reply);

    // ---- Dice throw (MainInterfaceThrow.cpp) ----
    void shakeDice(eng::Object* sender);
    void shakeDiceCallBack(eng::Dictionary* reply);
    void createDiceOnMap(eng::Array* steps, int d1, int d2, int d3);
    eng::Animate* diceAnimateCreate(int a, int b, int count, float delay) const;
    void stopDiceAction(eng::Array* steps);
    void boundAddCopper(float dt);
    void manBuXueResidueStep(eng::Dictionary* reply);
    void selectManBuXieDirLater(eng::Array* steps);
    void deductOneVigor();
    void timerCallbackFunction(float dt);
    void timerCallbackFunction(eng::Object* sender);

    // ---- Vigour and counters (MainInterfaceVigour.cpp) ----
    void selectTiLiTime(eng::Object* sender);
    void selectAddVigour(eng::Object* sender);
    void userYuQiLin(eng::Object* sender);
    void userPropCallBack(eng::Dictionary* reply);
    void salaryCallBack(eng::Dictionary* reply);
    void updateDiceNum();
    void settingVigour(int n);
    void selectDice(eng::Object* sender);

    // What the listener updates from outside (gains, tick, user info).
    HudGauges gauges() const;
    eng::Menu* getMainMenu() const { return mainMenu; }

    // ---- Members ----
    eng::LabelAtlas* levelNumber = nullptr;
    eng::LabelTTF* lifeLabel = nullptr;
    eng::LabelTTF* expLabel = nullptr;
    eng::ProgressTimer* expBar = nullptr;
    eng::ProgressTimer* vigourBar = nullptr;
    HudMenuPanel* menuPanel = nullptr;
    bool arrowFlag = true;
    eng::Sprite* diceSprites[3] = {nullptr, nullptr, nullptr};
    eng::Menu* diceMarkerMenu = nullptr;
    MainMapLayer* mapLayer = nullptr;
    eng::RefPtr<eng::Array> rollSpeedActions;
    float rollSpeed = 1.0f;
    std::string vigourText;  // "%d/%d": vigour and cap
    eng::LabelAtlas* vigourLabel = nullptr;
    eng::RefPtr<eng::Array> bonusSteps;  // {"time": 1-based step index} of each boundary stone
    int bonusCopper = 0;
    int refillPropId = 0;
    bool refillPays = false;
    eng::Menu* mainMenu = nullptr;
    bool timerPopupOpen = false;
    eng::RefPtr<eng::MenuItemSprite> quickUseButton;
    bool panelOpen = false;
    eng::Sprite* diceBox = nullptr;
    eng::Sprite* diceShades[3] = {nullptr, nullptr, nullptr};
    eng::Point diceBoxCentre;
    eng::Layer* diceLayer = nullptr;

private:
    MainInterface() = default;

    // Construction steps.
    void addPlayerBlock();
    void addVigourStrip();
    void addEntryBoxes();
    void addMainMenu();
    void addQuickUseButton();
    void addDiceBox();
    void layOutDiceBoxForCount();

    // Entries.
    void openEntry(int tag);
    void openPanelEntry(int tag);
    // A row of the entry tables (MainInterface.cpp); false without a row (null).
    bool openSceneEntry(const SceneEntry* row);
    bool openLayerEntry(const LayerEntry* row);
    void disableTutorialHighlight() const;
    void toggleMenuPanel();
    void replaceScene(eng::Scene* next, bool crossFade = true, bool freeTextures = true) const;
    void sendRegistered(const std::string& tag, bool isPost, const std::string& body = std::string());
    eng::MenuItem* mainMenuItem(int tag) const;

    // The throw.
    void restoreAfterFailedThrow();
    void fadeDiceOut();
    void takeOverWalkReply(eng::Dictionary* reply, eng::Array** steps);
    void takeOverArrival(eng::Dictionary* reply);
    void scheduleStoneCopper();
    void rollDie(int face, int row, bool endsRoll, eng::Array* steps);
    void showVigour(int before, bool moveBar);

    int stonePaymentsScheduled_ = 0;
};
