#pragma once
// The account dialog over the profile: the login mode, the channel's user id, the server and
// the invitation code; its button goes back to the login scene and asks the channel to log in.
#include <string>

#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
}

class SwitchAccountLayer : public eng::Layer {
public:
    static constexpr const char* kLoginModeKey = "lastTimeSelectLoginMode";
    static constexpr const char* kServerNameKey = "serverName_key";
    static constexpr float kSwitchDelay = 0.1f;

    static SwitchAccountLayer* create();
    bool init() override;
    const char* describe() const override { return "SwitchAccountLayer"; }

    void switchAccountCallback(eng::Object* sender);
    void removeLayer(eng::Object* sender);

    const std::string& modePicture() const { return modePicture_; }
    eng::LabelTTF* rowText(int row) const { return row >= 0 && row < 3 ? rows_[row] : nullptr; }

private:
    std::string modePicture_;
    eng::LabelTTF* rows_[3] = {nullptr, nullptr, nullptr};
};
