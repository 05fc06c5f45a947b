#pragma once
// The opening story: three timed pages of the game's back story right after a new role was
// created, then the loading screen with TransitionTarget 1. A tap goes to the next page; the
// skip item ends the story from any page.
#include <vector>

#include "engine/core/Layer.h"

namespace eng {
class FiniteTimeAction;
class LabelTTF;
class MenuItem;
class Scene;
class Sprite;
}  // namespace eng

class BackStoryLayer : public eng::Layer {
public:
    static constexpr int kPage2Pictures = 5;

    static eng::Scene* scene();
    static BackStoryLayer* create();
    ~BackStoryLayer() override;
    bool init() override;
    const char* describe() const override { return "BackStoryLayer"; }

    void stopAction1(eng::Object* sender);
    void stopAction2(eng::Object* sender);
    void stopAction3(eng::Object* sender);
    void action2FadeOut();

    // 1 to 3 while the story runs, 4 once it has ended.
    int page() const { return page_; }
    eng::LabelTTF* textLabel() const { return label_; }
    eng::MenuItem* tapItem() const { return tapItem_; }

private:
    static bool musicOn();
    eng::Sprite* addPageBackground(const char* file);
    static eng::FiniteTimeAction* fadeInAndTravel(eng::Sprite* background, float fadeIn);

    eng::LabelTTF* label_ = nullptr;
    eng::Sprite* page1Background_ = nullptr;
    eng::Sprite* page2Pictures_[kPage2Pictures] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    eng::Sprite* page3Background_ = nullptr;
    eng::MenuItem* tapItem_ = nullptr;
    int page_ = 0;
};
