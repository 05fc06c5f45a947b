#pragma once
// The rank races' list: one button a running race with the player's rank, the race's period and
// a live countdown. A race's button asks the server for its details and pushes the detail view
// over the list, whose countdowns keep running below it.
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Scene;
}  // namespace eng

class MyScrollView;

class GoRankView : public eng::Layer {
public:
    static constexpr int kRaceMenuTag = 111;
    static constexpr int kRaceButtonBase = 10000;
    static constexpr int kWrongAwardTag = 1999;

    static eng::Scene* scene(eng::Dictionary* reply);
    static GoRankView* create(eng::Dictionary* reply);
    bool init(eng::Dictionary* reply);
    void onEnter() override;
    void onExit() override;
    ~GoRankView() override;
    const char* describe() const override { return "GoRankView"; }

    void createList(eng::Dictionary* reply);
    void updateTime(float dt);
    void selectActivity(eng::Object* sender);
    void requiraActivityDate(int type);
    void getDate(eng::Dictionary* reply);
    void removeLayer(eng::Object* sender);
    // No control calls these.
    void getAwardCallback(eng::Object* sender);
    void emptyCallback(eng::Object* sender);

    // The countdown labels in list order, and the seconds each still shows.
    std::vector<eng::LabelTTF*> countdownLabels() const;
    std::vector<long long> secondsLeft() const;
    bool ticking() const { return ticking_; }
    MyScrollView* list() const { return view_; }

private:
    struct Countdown {
        eng::LabelTTF* label;
        long long seconds;
    };
    void stopTick();
    // Lowers every countdown by that many seconds, stopping the tick once all ran out.
    void countDown(long long seconds);

    eng::Layer* content_ = nullptr;
    MyScrollView* view_ = nullptr;
    float viewHeight_ = 0;
    std::vector<Countdown> countdowns_;
    bool ticking_ = false;
    bool leaving_ = false;
    double exitedAt_ = -1;  // the clock when a pushed detail covered the list
};
