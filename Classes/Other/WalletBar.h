#pragma once
// What the two wallet bars share: the copper, gold and vigour labels and the recharge button,
// laid out in one of seven styles. Copper and vigour are shown with the 万/亿 units, gold in
// full digits. The recharge button is 200 wide so that a tap on the number beside it opens
// the top-up screen too.
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/ui/LabelTTF.h"

class WalletBar : public eng::Layer {
public:
    static constexpr int kStyleCount = 7;
    static constexpr int kShopStyle = 6;  // the shop bar's one layout

    void refreshCoinQty();
    void refreshGoldQty();
    void refreshPowerQty();
    // The recharge button: opens the top-up screen over the running scene.
    void onClickCharge(eng::Object* sender);

    eng::LabelTTF* coinLabel = nullptr;
    eng::LabelTTF* goldLabel = nullptr;
    eng::LabelTTF* powerLabel = nullptr;
    eng::MenuItemImage* rechargeItem = nullptr;  // null in the styles without one

protected:
    // Builds the style's layout (styles outside 1..7 build style 1) and fills the numbers.
    bool initWithStyle(int style);

private:
    eng::Menu* menu_ = nullptr;
};
