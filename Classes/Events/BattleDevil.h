#pragma once
// The fight against the world boss. The server computes every attack; the screen sends it,
// replays the answer (the boss deck strikes, the boss strikes back and every card dies) and
// shows what the server keeps: the boss's hit points and time, the player's damage, attacks,
// rank and cooldown, and the top ten of the damage ranking. A normal attack is free after the
// 30-second cooldown and costs 5 gold during it; the triple attack costs the server's price.
#include <string>
#include <vector>

#include "Events/BossRules.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace eng {
class Menu;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace eng

class CardLayer;

class BattleDevil : public eng::Layer, public eng::ScrollViewDelegate {
public:
    enum RequestKind { kInfoRequest = 0, kAttackRequest = 1 };
    static constexpr int kPanelTag = 1;
    static constexpr int kBossTag = 0;
    static constexpr int kOwnDamageTag = 10;
    static constexpr int kBloodBarTag = 12;
    static constexpr int kBloodLabelTag = 13;
    static constexpr int kCooldownLabelTag = 14;
    static constexpr int kGoldLabelTag = 15;
    static constexpr int kDamageTag = 17;
    static constexpr int kNormalAttackTag = 19;
    static constexpr int kBossTimeTag = 102;
    static constexpr int kOwnRankTag = 103;
    static constexpr int kAttackMenuTag = 205;
    static constexpr int kPriceLabelTag = 1002;
    static constexpr int kWaitingTag = 9999;
    static constexpr int kCooldownSeconds = 30;
    static constexpr int kPaidAttackGold = 5;
    static constexpr float kRefreshSeconds = 5.0f;
    static constexpr float kRetrySeconds = 3.0f;
    // From an attack reply to the cards' death and the reward popup.
    static constexpr float kPlaybackSeconds = 2.85f;

    static eng::Scene* scene(eng::Dictionary* setup);
    static BattleDevil* create(eng::Dictionary* setup);
    bool init() override { return eng::Layer::init(); }
    bool initDate(eng::Dictionary* setup);
    ~BattleDevil() override;
    const char* describe() const override { return "BattleDevil"; }

    // ---- Requests and replies ----
    void sentDevilRequest(float dt);
    void refreshTime(float dt);
    void getDevilResultBack(eng::Dictionary* reply);
    void getBattleBack(eng::Dictionary* reply);
    void refreshDate();

    // ---- Attacks ----
    void callBattle(eng::Object* sender);
    void callFive();
    void callFifty(eng::Object* sender);
    void goBattle();
    void setCardDeath(eng::Node* face);
    void removeMoveSp(eng::Node* node);

    // ---- Ticks ----
    void nextRouchTime(float dt);
    void devilAttacksRemainingTime(float dt);

    // ---- Other controls ----
    void introduceCard(eng::Object* sender);
    void addRewardLayer(eng::Object* sender);
    void callClose(eng::Object* sender);
    // No control calls these.
    void emptyBack(eng::Object* sender);
    void removeMoveMyLayer(eng::Object* sender);

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    void scrollViewMoveOver(eng::ScrollView*) {}

    // ---- What the screen holds ----
    eng::Node* panel() const { return panel_; }
    eng::Node* rankingLayer() const { return rankingLayer_; }
    const std::vector<CardLayer*>& faces() const { return faces_; }
    int bossSeconds() const { return bossSeconds_; }
    int cooldown() const { return cooldown_; }
    int requestKind() const { return requestKind_; }
    const std::string& attackKind() const { return attackKind_; }
    int hitPointsLeft() const { return left_; }
    int totalHitPoints() const { return total_; }
    int ownDamage() const { return ownDamage_; }
    int ownAttacks() const { return ownAttacks_; }
    float lastPercentage() const { return lastPercentage_; }
    bool attacksOpen() const;

private:
    void addPanel(eng::Dictionary* setup);
    void addFaces(const eng::Array* cards);
    void addRankingList();
    void readRankings(const eng::Dictionary* reply);
    void openAttacks(bool open);
    void sendAttack(const char* kind);
    void restoreFaces();
    void offerTopUp();
    void showGold();
    void startCooldown();
    void endAttack();
    eng::Node* panelChild(int tag) const;
    void setText(int tag, const std::string& text) const;

    eng::Node* panel_ = nullptr;
    eng::Node* rankingLayer_ = nullptr;
    eng::Sprite* boss_ = nullptr;
    eng::ProgressTimer* bar_ = nullptr;
    eng::Menu* attackMenu_ = nullptr;
    bossrules::BossRewards rewards_;
    int total_ = 0;
    int left_ = 0;
    int requestKind_ = kInfoRequest;
    int ownAttacks_ = 0;
    int ownDamage_ = 0;
    int bossSeconds_ = 0;
    float lastPercentage_ = 100;
    std::string attackKind_;
    int cooldown_ = 0;
    std::vector<CardLayer*> faces_;
    std::vector<eng::RefPtr<CardLayer>> faceRefs_;
    struct RankRow {
        std::string nickName;
        int level = 0, beatedNum = 0, beatedBlood = 0;
    };
    std::vector<RankRow> ranking_;
    int lastDamage_ = 0;
    int attacksPlayed_ = 0;
};
