#pragma once
// The monster invasion: the monsters roaming for a limited time, each with its finder, level,
// hit points and time left, fought in the card battle; after a fight an hour's cooldown, which
// the five-colour stone clears (bought on the spot when the bag holds none). The list shrinks by
// itself as monsters expire and is asked again on entering, on refresh and in the foreground.
#include <optional>
#include <string>
#include <vector>

#include "Events/MonsterRules.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class Scene;
}  // namespace eng

class MonsterInfested : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kCooldownLabelTag = 998;
    static constexpr int kTimeLabelBase = 1000;
    static constexpr int kHelpZ = 99;

    static eng::Scene* scene();
    static MonsterInfested* create();
    bool init() override;
    void onEnter() override;
    ~MonsterInfested() override;
    const char* describe() const override { return "MonsterInfested"; }

    // ---- The list ----
    void getAchievementsServerRequest();
    void monsterInfoCallBack(eng::Dictionary* reply);
    void createMonsterList();
    void monsterCountdown();
    void remainingTimeRefresh(float dt);
    void clickRefreshButtonAfter(eng::Object* sender);

    // ---- The attack ----
    void clickExterminateButtonAfter(eng::Object* sender);
    void clickExterminateCallback(eng::Dictionary* reply);

    // ---- The cooldown and the five-colour stone ----
    void clickCutButtonAfter(eng::Object* sender);
    void userWuCaiShi(eng::Object* sender);
    void buyWuCaiShi(eng::Object* sender);
    void buyWuCaiShiCallBack(eng::Dictionary* reply);
    void userWuCaiShiCallBack(eng::Dictionary* reply);

    // ---- The frame ----
    void closeButtonAfter(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void blankMenuCloseCallback(eng::Object*) {}
    // No control calls it.
    void deleteHelpLayer(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen holds ----
    const std::vector<monsterrules::Monster>& monsters() const { return monsters_; }
    long long elapsed() const { return elapsed_; }
    long long shownCooldown() const { return shownCooldown_; }
    bool ticking() const { return ticking_; }
    eng::Node* rows() const { return content_; }
    eng::LabelTTF* cooldownLabel() const { return cooldownLabel_; }

private:
    void send(const char* tag, bool post, const std::string& body = std::string());
    void addRow(eng::Menu* attacks, int i, float y);
    void showRowTimes();
    void startTick();
    void stopTick();
    void showCooldown();

    int selected_ = 0;
    long long elapsed_ = 0;
    long long shownCooldown_ = 0;
    float viewHeight_ = 0;
    std::vector<monsterrules::Monster> monsters_;
    eng::Layer* content_ = nullptr;
    MyScrollView* view_ = nullptr;
    eng::LabelTTF* cooldownLabel_ = nullptr;
    // The monster as it was when its attack was sent: the tick may move or drop its row before
    // the reply comes.
    std::optional<monsterrules::Monster> attacked_;
    bool ticking_ = false;
    bool leaving_ = false;
};
