#pragma once
// The banners of achievements just reached, over whatever screen runs: one after another each
// slides down from the top edge (0.5 s) and stays 2 s; while the next slides in, it drifts down
// to the right and fades; 2 s after the last one's stay the box removes itself. It never
// touches the network.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

class AchievementBox : public eng::Layer {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 2.0f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr unsigned char kBannerOpacity = 125;

    // A box for entries {"taskId"}, autoreleased; the caller adds it.
    static AchievementBox* createAchievementList(eng::Array* entries);
    bool init() override { return eng::Layer::init(); }
    bool initAchievement(eng::Array* entries);
    const char* describe() const override { return "AchievementBox"; }

    void achievementAnimationAchieve(int index);
    void cycleaAchievementAnimation();
    void remoeObject();
    void closeAchievementBox();

    const eng::Array* entries() const { return bannerEntries.get(); }
    int index() const { return bannerIndex; }

private:
    eng::RefPtr<eng::Array> bannerEntries;
    int bannerIndex = 0;
};
