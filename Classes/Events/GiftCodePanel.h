#pragma once
// The gift code (kind 61, built on the device): a code typed into its box is exchanged for a
// gift ("gu!gainPacks").
#include "Events/ActivityPanel.h"

namespace eng {
class EditBox;
}

class GiftCodePanel : public ActivityPanel {
public:
    static constexpr int kCode = 61;
    static constexpr int kEditBoxTag = 909;
    static GiftCodePanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "GiftCodePanel"; }
    void build(eng::Dictionary* reply) override;
    void clickReceivingButtonAfter(eng::Object* sender);
    void clearCode();
    eng::EditBox* codeBox() const;
};
