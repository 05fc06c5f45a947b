#pragma once
// The wallet bar of the shop screens: one layout (copper, gold, vigour and the recharge
// button) whatever the style asked for. It takes the shop-bar slot while it lives.
#include "Other/WalletBar.h"

class CoinLayer : public WalletBar {
public:
    static CoinLayer* create(int style);
    ~CoinLayer() override;
    bool init(int style);
    const char* describe() const override { return "CoinLayer"; }
};
