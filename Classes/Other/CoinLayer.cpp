/*
 * Enters the bar in the registry only once its layout has succeeded, and gives the slot up in the
 * destructor.
 */
#include "Other/CoinLayer.h"

#include "Frame/MyListener.h"

CoinLayer* CoinLayer::create(int style) { return eng::makeAutoreleased<CoinLayer>(style); }

bool CoinLayer::init(int) {
    if (!initWithStyle(kShopStyle)) return false;
    MyListener::sharedListener()->registry.coinLayer = this;
    return true;
}

CoinLayer::~CoinLayer() { ScreenRegistry::leave(MyListener::sharedListener()->registry.coinLayer, this); }
