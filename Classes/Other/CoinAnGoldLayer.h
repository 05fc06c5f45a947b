#pragma once
// The wallet bar of most screens, in one of seven layout styles. It takes the wallet-bar slot
// of the ScreenRegistry while it lives, so that every gain of copper or gold refreshes it; a bar
// on a screen pushed over another's hands the slot back to that one when it goes.
#include "Frame/NestedSlot.h"
#include "Other/WalletBar.h"

class CoinAnGoldLayer : public WalletBar {
public:
    static CoinAnGoldLayer* create(int style);
    ~CoinAnGoldLayer() override;
    bool init(int style);
    const char* describe() const override { return "CoinAnGoldLayer"; }

private:
    NestedSlot<CoinAnGoldLayer> slot_;
};
