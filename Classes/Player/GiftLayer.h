#pragma once
// The gift-code dialog over the profile: a code sent to the game server comes back as the
// reward popup; the dialog stays open for another code.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class EditBox;
}

class GiftLayer : public eng::Layer {
public:
    static constexpr const char* kGiftTag = "gu!gainPacks";
    static constexpr int kRewardTitle = 7;

    static GiftLayer* create();
    bool init() override;
    ~GiftLayer() override;
    const char* describe() const override { return "GiftLayer"; }

    void sendGiftCode(eng::Object* sender);
    void giftReward(eng::Dictionary* reply);
    void removeLayer(eng::Object* sender);

    eng::EditBox* codeBox() const { return codeBox_; }

private:
    eng::EditBox* codeBox_ = nullptr;
};
