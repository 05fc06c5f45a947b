#pragma once
// The small detail popup of a reward that is not a specific card: its icon, name picture and
// a one-paragraph description. A tap anywhere, the panel included, closes it.
#include <string>

#include "engine/core/Layer.h"

class PopDetailLayer : public eng::Layer {
public:
    static constexpr float kOpeningScale = 0.05f;

    static PopDetailLayer* createBox(int type, int paramInt, int realId);
    const char* describe() const override { return "PopDetailLayer"; }
    void onEnter() override;

    void removeLayer(eng::Object* sender);
    // The name picture and description of a reward (RewardType, real id, parameter); "" when
    // there is none.
    static std::string getItemName(int type, int realId, int paramInt);
    static std::string getItemInfo(int type, int realId, int paramInt);

    eng::Layer* getInnerLayer() const { return inner_; }

private:
    bool initDetail(int type, int paramInt, int realId);
    eng::Layer* inner_ = nullptr;
};
