#pragma once
// One rank race in detail, pushed over the race list: the player's standing, the race's
// countdown, the award tiers and the rank list (one shown at a time, switched by one button) and
// the race's rules. Its close pops it, back to the list.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace eng

class MyScrollView;

class GoRankDetailView : public eng::Layer {
public:
    static constexpr int kAwardPart = 1;
    static constexpr int kRankPart = 2;
    static constexpr int kRulesZ = 100;

    static eng::Scene* scene(eng::Dictionary* reply);
    static GoRankDetailView* create(eng::Dictionary* reply);
    bool init(eng::Dictionary* reply);
    ~GoRankDetailView() override;
    const char* describe() const override { return "GoRankDetailView"; }

    void initAwardLayer(const eng::Dictionary* reply);
    void initRankLayer(const eng::Dictionary* reply);
    void updateTime(float dt);
    void changeAwardAndRank(eng::Object* sender);
    void ruleCallback(eng::Object* sender);
    void removeLayer(eng::Object* sender);
    // The events screen answers this request; no control sends it.
    void requiraActivityDate(int type);
    // "activity!listRankers" is routed here and read by nothing.
    void getDate(eng::Dictionary* reply);
    // No control calls these.
    void selectActivity(eng::Object* sender);
    void emptyCallback(eng::Object* sender);

    int shownPart() const { return part_; }
    int race() const { return race_; }
    long long secondsLeft() const { return seconds_; }
    eng::LabelTTF* countdownLabel() const { return countdown_; }
    eng::LabelTTF* rankLabel() const { return rank_; }
    eng::Node* awardLayer() const { return awardLayer_; }
    eng::Node* rankLayer() const { return rankLayer_; }
    eng::Node* awardContent() const { return awardContent_; }
    eng::Node* rankContent() const { return rankContent_; }
    eng::Sprite* header() const { return header_; }
    eng::MenuItemImage* switchButton() const { return switch_; }

private:
    // The panel, its arrows and an empty scroll view of the part's layer; answers the view.
    MyScrollView* addPanel(eng::Node* layer, eng::Node* content);
    void addStanding(const eng::Dictionary* reply);
    void addMenu();
    void addRankRow(eng::Node* content, const eng::Dictionary* ranker, float top, const std::string& me);
    void stopTick();

    int race_ = 0;
    int part_ = kAwardPart;
    long long seconds_ = 0;
    float growth_ = 0;
    eng::Sprite* header_ = nullptr;
    eng::Sprite* plate_ = nullptr;
    eng::Node* awardLayer_ = nullptr;
    eng::Node* rankLayer_ = nullptr;
    eng::Node* awardContent_ = nullptr;
    eng::Node* rankContent_ = nullptr;
    MyScrollView* awardView_ = nullptr;
    MyScrollView* rankView_ = nullptr;
    eng::LabelTTF* countdown_ = nullptr;
    eng::LabelTTF* rank_ = nullptr;
    eng::MenuItemImage* switch_ = nullptr;
    float topBandHeight_ = 0;
    bool costShown_ = false;
    bool leaving_ = false;
};
