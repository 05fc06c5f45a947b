#include "Other/CoinAnGoldLayer.h"

#include "Frame/MyListener.h"

CoinAnGoldLayer* CoinAnGoldLayer::create(int style) { return eng::makeAutoreleased<CoinAnGoldLayer>(style); }

bool CoinAnGoldLayer::init(int style) {
    if (!initWithStyle(style)) return false;
    MyListener::sharedListener()->registry.coinAnGoldLayer = this;
    return true;
}

CoinAnGoldLayer::~CoinAnGoldLayer() {
    ScreenRegistry::leave(MyListener::sharedListener()->registry.coinAnGoldLayer, this);
}
