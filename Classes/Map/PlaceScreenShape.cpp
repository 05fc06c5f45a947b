/*
 * Provides the pieces place screens have in common: two bars added on entry and two callbacks for
 * leaving or closing a popup. The callbacks accept a null sender.
 */
#include "Map/PlaceScreenShape.h"

#include "Map/MainMapLayer.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/InfoScrollbar.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

namespace PlaceScreenShape {

InfoScrollbar* addNoticeBar(eng::Node* screen) { return InfoScrollbar::addTo(screen, kNoticeZ); }

void addWallet(eng::Node* screen, int style, int z) {
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(style)) screen->addChild(wallet, z);
}

void backToMap(eng::Object* sender) {
    // Disabled first, so a second tap during the 0.2 second fade cannot start another scene
    // change.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    MyListener::sharedListener()->removeMyUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(MainMapLayer::scene(), kCrossFade);
}

void removeHoldingPopup(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = item ? item->getParent() : nullptr;
    eng::Node* popup = menu ? menu->getParent() : nullptr;
    // Last step on purpose: removing the popup may destroy the sender too.
    if (popup) popup->removeFromParent();
}

}  // namespace PlaceScreenShape
