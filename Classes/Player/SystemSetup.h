#pragma once
// The system menu: the three handbooks, friends, mail, help and settings, the server and the
// account in use, and the button that leaves the account.
#include <string>

#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Scene;
}

class SystemSetup : public eng::Layer {
public:
    static constexpr int kButtons = 7;

    static eng::Scene* scene();
    static SystemSetup* create();
    bool init() override;
    ~SystemSetup() override;
    const char* describe() const override { return "SystemSetup"; }

    void clickingButtonAfter(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);
    void replaceAccountCallback(eng::Object* sender);

    const std::string& modePicture() const { return modePicture_; }
    eng::LabelTTF* accountLabel() const { return accountLabel_; }
    eng::LabelTTF* serverLabel() const { return serverLabel_; }

private:
    std::string modePicture_;
    eng::LabelTTF* accountLabel_ = nullptr;
    eng::LabelTTF* serverLabel_ = nullptr;
};
