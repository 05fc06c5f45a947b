/*
 * Builds the wallet bar first and takes the registry slot only if that succeeded; the destructor
 * leaves the slot again.
 */
#include "Other/CoinAnGoldLayer.h"

#include "Frame/MyListener.h"

CoinAnGoldLayer* CoinAnGoldLayer::create(int style) { return eng::makeAutoreleased<CoinAnGoldLayer>(style); }

bool CoinAnGoldLayer::init(int style) {
    if (!initWithStyle(style)) return false;
    slot_.take(MyListener::sharedListener()->registry.coinAnGoldLayer, this);
    return true;
}

CoinAnGoldLayer::~CoinAnGoldLayer() {
    slot_.leave(MyListener::sharedListener()->registry.coinAnGoldLayer, this);
}
