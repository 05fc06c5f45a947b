#pragma once
// The battle hub: five large buttons that slide in and open the fighting modes (the arena, the
// real-time duel, the world boss, the monster invasion, the ZhuXianZhen challenge). Three are
// locked below the unlock levels of the help file. The world boss's state comes from the
// server on entry and shows on its button, with a countdown while the boss is present.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class FiniteTimeAction;
class LabelTTF;
class Scene;
class Sprite;
}  // namespace eng

class BattleEntry : public eng::Layer {
public:
    static constexpr int kModeMenuTag = 50;
    static constexpr int kArena = 51;
    static constexpr int kDuel = 52;
    static constexpr int kWorldBoss = 53;
    static constexpr int kMonsterInvasion = 54;
    static constexpr int kZhuXianZhen = 55;
    static constexpr int kStatusTag = 56;
    static constexpr int kCountdownTag = 57;
    static constexpr int kBossPresent = 20;
    static constexpr int kBossKilled = 30;

    static eng::Scene* scene();
    static BattleEntry* create();
    bool init() override;
    ~BattleEntry() override;
    const char* describe() const override { return "BattleEntry"; }

    void requirBattleDate();
    void getBattleDate(eng::Dictionary* reply);
    void updateBossTime(float dt);
    void onClickBattle(eng::Object* sender);
    void removeLayer(eng::Object* sender);
    static eng::FiniteTimeAction* actionMoveIn(float duration, const eng::Point& target, float overshoot);

    int bossStatus() const { return bossStatus_; }
    int bossTimeLeft() const { return bossTimeLeft_; }

private:
    int bossStatus_ = 0;
    int bossTimeLeft_ = 0;
    eng::Sprite* statusPicture_ = nullptr;
    eng::LabelTTF* countdown_ = nullptr;

    void addModeButtons();
    void openScene(eng::Node* button, eng::Scene* next);
};
