#pragma once
// The screen of every card battle against the computer. The battle is fought by the rules
// engine (battle::Battle) on the device; this screen shows what it computed: the faces of
// its cards (one per battle card, found by instance id), both heroes, the buttons, and the
// round's playback at the chosen speed. It is opened only through scene(setup) with the
// SceneCode already set; leaving returns to the screen the SceneCode names.
#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleProps.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace battle {
class Battle;
class BattleGoal;
class BattleTables;
class PlacementPolicy;
class TreasureEffects;
struct TreasureOutcome;
}  // namespace battle
namespace eng {
class Scene;
}
class BattleBackdropPanel;
class BattleBoardPanel;
class BattleControlPanel;
class BattleHeroPanel;
class BattlePlayback;
class BattleResultSubmission;
class BattleTouchPanel;
class BattleTreasureShow;
class CardLayer;
class EngineBattleClock;

class BattleLayer : public eng::Layer, public PropsHost {
public:
    static constexpr float kNormalSpeed = 1.5f;
    static constexpr float kFastSpeed = 2.5f;
    static constexpr const char* kSpeedKey = "speed";

    static eng::Scene* scene(eng::Dictionary* setup);
    static BattleLayer* create(eng::Dictionary* setup);
    ~BattleLayer() override;
    const char* describe() const override { return "BattleLayer"; }

    bool initDate(eng::Dictionary* setup);
    void initLayer();
    void initCards();

    void menuCallback(eng::Object* sender);
    void menuEnbale(int menuTag, bool enable);
    void introduceCard(eng::Object* sender);
    void emptyBack(eng::Object* sender);

    void updateCampCardEnable();
    void updateStackCount(bool isUser);
    void updateGraveCardCount();

    // Where the placement AI plugs in: it plans the computer's side always, the own side in
    // auto and skip play. Without one installed the game's placement AI plans.
    static void setPlacementPolicy(battle::PlacementPolicy* policy);

    // The engine's touch entries: every touch goes to the touch panel.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    BattleTouchPanel& touchPanel() { return *touch_; }

    battle::Battle& model() { return *battle_; }
    BattlePlayback& playback() { return *playback_; }
    float speed() const { return speed_; }
    bool mayAct() const { return mayAct_; }
    bool skipAllowed() const { return skipAllowed_; }
    bool ended() const { return ended_; }
    CardLayer* faceOf(int instance) const;

    // The vigour the result reply handed back, for the ZhuXianZhen screen on leaving.
    int returnedVigour = 0;

    // The result (BattleResultSubmission does the work).
    void getResultCallBack(eng::Dictionary* reply);
    void defeatCallback(eng::Object* sender);
    void createOpenBoxLayer(eng::Object* sender);
    void touchBoxCallback(eng::Object* sender);
    void sendOpenBoxRequire();
    BattleResultSubmission& submission() { return *submission_; }
    battle::BattleGoal& goal() { return *goal_; }

    // Treasures (BattleLayerTreasures.cpp).
    static constexpr int kBannerTag = 7777;
    static constexpr int kNoTarget = 10;
    static bool isQuickProp(int propId);
    void openTreasurePicker();
    std::vector<int>& usedTreasureIds() override;
    std::string revivalRefusal() const override;
    void afterUseProp(eng::Object* sender) override;
    void initUseChooseProp(int propId);
    void battleProp(int propId);
    void usingPropBox(const std::string& text, float cancelOffset);
    void giveUpUseProps(eng::Object* sender);
    // Target mode's choice, asked by the touch panel for a tap on a field card (tags 1-6,
    // 11-16) or on the picked own hand card (its hand tag): a card the treasure may act on
    // becomes the target and its confirm box opens (true); any other is refused with a word.
    bool chooseTreasureTarget(int tag, bool pickedHandCard);
    void makeSureUseProp(eng::Object* sender);
    void userBattleProps(int propId);
    void userBattlePropsCallBack(eng::Dictionary* reply);
    void usingQuickPropCallback(int propId);
    void usingChoosePropCallback(int propId);
    int treasureInUse() const { return treasureInUse_; }
    int targetTag() const { return targetTag_; }
    int awaitingTreasure() const { return awaitingTreasure_; }

private:
    std::unique_ptr<battle::BattleTables> tables_;
    std::unique_ptr<EngineBattleClock> clock_;
    std::unique_ptr<battle::Battle> battle_;
    std::unique_ptr<BattleBackdropPanel> backdrop_;
    std::unique_ptr<BattleHeroPanel> ownHero_;
    std::unique_ptr<BattleHeroPanel> oppHero_;
    std::unique_ptr<BattleControlPanel> controls_;
    std::unique_ptr<BattleBoardPanel> board_;
    std::unique_ptr<BattlePlayback> playback_;
    std::unique_ptr<BattleTreasureShow> treasureShow_;
    std::unique_ptr<battle::BattleGoal> goal_;
    std::unique_ptr<battle::TreasureEffects> effects_;
    std::unique_ptr<BattleResultSubmission> submission_;
    int treasureInUse_ = 0;
    int targetTag_ = kNoTarget;
    int awaitingTreasure_ = 0;
    std::unique_ptr<BattleTouchPanel> touch_;
    eng::RefPtr<eng::Dictionary> setup_;
    eng::RefPtr<eng::Node> tutorialOverlay_;
    static constexpr int kTutorialOverlayZ = 500;
    int sceneCode_ = 0;
    float speed_ = kNormalSpeed;
    bool mayAct_ = true;
    bool skipAllowed_ = false;
    bool ended_ = false;

    // The flow of a round on the screen.
    void showRoundStart();
    void guideRoundStart();
    // The tutorial fills the overlay for the current step; the battle only holds it.
    void showTutorialOverlay();
    void runPlacements();
    void startFight();
    void afterPlayback(int end);
    void finishIfOver();
    void battleOver(bool win);

    void syncFaces();
    void showHand(bool isUser);
    void showHeroes();
    void readSpeed();
    void switchSpeed();
    void startAuto();
    void startSkip();
    void pressStart();

    void shadeSide(bool isUser, bool shaded);
    void showTreasureOutcome(int propId, const battle::TreasureOutcome& outcome);
};
