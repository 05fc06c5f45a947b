#pragma once
// The rename dialog over the profile: the new name costs the gold of the "changeNameMoney"
// setting; the name changes on the profile, the HUD and the player only when the game server
// agrees.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class EditBox;
}

class ChangeNameLayer : public eng::Layer {
public:
    static constexpr const char* kRenameTag = "gu!rename";
    static constexpr const char* kPriceSetting = "changeNameMoney";

    static ChangeNameLayer* create();
    bool init() override;
    ~ChangeNameLayer() override;
    const char* describe() const override { return "ChangeNameLayer"; }

    void changeButtonCallback(eng::Object* sender);
    void savNameServerCallBack(eng::Dictionary* reply);
    void removeLayer(eng::Object* sender);

    eng::EditBox* nameBox() const { return nameBox_; }
    int renamePrice() const { return renamePrice_; }

private:
    eng::EditBox* nameBox_ = nullptr;
    int renamePrice_ = -1;
    std::string sentName_;
};
