#pragma once
// The end of a card battle on the screen: the result texts (scrambled once, sent in their raw
// form), the submission by SceneCode with its retry while the replies stay empty, the reply
// with the reward popup, the reward boxes after a won wild-monster battle, and surrender.
#include <string>

#include "engine/base/Values.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng
namespace battle {
class Battle;
class BattleGoal;
}  // namespace battle
class BattleLayer;

class BattleResultSubmission {
public:
    static constexpr int kRewardPopupTag = 10086;
    static constexpr int kBoxScreenTag = 88888;
    static constexpr int kBoxMenuTag = 5566;
    static constexpr int kBoxExitTag = 99999;
    static constexpr int kBoxRewardTag = 99999;
    static constexpr int kRetryWaitingTag = 9999;
    static constexpr int kBoxPrice = 20;
    static constexpr float kRetryDelay = 3.0f;

    BattleResultSubmission(BattleLayer& layer, battle::Battle& model, battle::BattleGoal& goal, int sceneCode);

    // `repeatAfterLoss` was read before battleStatus_int took this outcome; `ownHeroHp` is the
    // HP the player saw.
    void battleOver(bool win, bool repeatAfterLoss, int ownHeroHp);
    void sentBattleResult();
    void getResultCallBack(eng::Dictionary* reply);
    void defeatCallback(eng::Object* sender);

    void createOpenBoxLayer(eng::Object* sender);
    void touchBoxCallback(eng::Object* sender);
    void sendOpenBoxRequire();
    void getBoxRewardBack(eng::Dictionary* reply);

    bool surrendered() const { return surrendered_; }
    int freeOpenings() const { return freeOpenings_; }
    // The texts as sent: scrambled once the first submission went out.
    const std::string& resultText() const { return resultText_; }
    const std::string& hpLogText() const { return hpLogText_; }

private:
    BattleLayer& layer_;
    battle::Battle& model_;
    battle::BattleGoal& goal_;
    int sceneCode_;
    std::string resultText_;
    std::string hpLogText_;
    bool scrambled_ = false;
    bool repeatAfterLoss_ = false;
    bool surrendered_ = false;
    int freeOpenings_ = 0;
    int ownHeroHp_ = 0;

    void countDownActiveTreasure();
    void takeCity(eng::Dictionary* reply, bool& share);
    static bool shareCity(int manor);
    void revitaliseCity();
    void showRewardPopup(eng::Dictionary* reply, bool share);
    void showCostsUnderBoxes(eng::Node* panel, eng::Menu* boxes);
};
