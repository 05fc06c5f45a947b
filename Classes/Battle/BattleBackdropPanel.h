#pragma once
// The battle's backdrop: the two background pictures of the fight's element, the frames, the
// two graves with their counts, the stack counters, the round label and the round banners.
#include "engine/base/Geometry.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Node;
}  // namespace eng

class BattleBackdropPanel {
public:
    static constexpr int kOwnGraveTag = 122;
    static constexpr int kOppGraveTag = 123;
    static constexpr int kOwnGraveCountTag = 124;
    static constexpr int kOppGraveCountTag = 125;
    static constexpr int kRoundTag = 126;
    static constexpr int kOppStackTag = 129;
    static constexpr int kOwnStackTag = 130;

    BattleBackdropPanel(eng::Node* layer, int backgroundType);

    void showGraveCounts(int own, int opponent);
    void showStackCount(bool isUser, int count);
    void showRound(int round);
    // The banners back at their places before they slide across.
    void resetBanners();

    eng::Node* bannerLeft() const { return bannerLeft_; }
    eng::Node* bannerRight() const { return bannerRight_; }

private:
    eng::Node* layer_;
    eng::Size window_;
    eng::LabelAtlas* graveCount_[2] = {nullptr, nullptr};
    eng::LabelTTF* stackCount_[2] = {nullptr, nullptr};
    eng::LabelTTF* roundLabel_ = nullptr;
    eng::LabelAtlas* roundNumber_ = nullptr;
    eng::Node* bannerLeft_ = nullptr;
    eng::Node* bannerRight_ = nullptr;
};
