#pragma once
// The mall hub: a full scene of five large buttons, each opening the mall screen on its tab
// (the fifth on the top-up tab); its close button goes back where the player came from.
#include "engine/core/Layer.h"

namespace eng {
class Scene;
}

class PropsMall : public eng::Layer {
public:
    static constexpr int kShopZOrder = 5;

    static eng::Scene* scene();
    static PropsMall* create();
    bool init() override;
    ~PropsMall() override;
    const char* describe() const override { return "PropsMall"; }

    void onClickShop(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);
};
