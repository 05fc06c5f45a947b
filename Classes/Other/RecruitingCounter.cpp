/*
 * Helpers that work on a screen passed in by the caller and keep no state of their own. The plates
 * and faces are children found or marked by tag, and the hooked face is remembered in the caller's
 * own variable. For a rope purchase the order matters: costs are settled and removed from the
 * reply first, and only then is the same reply handed to the popup.
 */
#include "Other/RecruitingCounter.h"

#include <string>

#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Other/CardLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
// The plates stand 187 apart, from the first place's design points.
constexpr float kPriceStep = 187, kCoinsBgX = 126, kCoinsBgY = 375, kPriceY = 367, kCoinBoxX = 76, kCoinBoxY = 370;
constexpr float kPriceFont = 22, kCoinBoxScale = 0.65f;
const char* const kCoinsBg = "InterfaceUI/ControlPic/CoinsBg.png";
const char* const kCoinBox = "InterfaceUI/ControlPic/coinBox.png";
const char* const kFreeBg = "InterfaceUI/ControlPic/freeBg.png";

// Pays a cost the reply reports (a negative amount) and takes it out of the reply.
void payCost(eng::Dictionary* reply, const char* key, void (MyListener::*gain)(int)) {
    // Only a negative amount counts as a cost. A missing, zero or positive entry is left in the
    // reply for the popup.
    if (!reply->objectForKey(key) || reply->intForKey(key) >= 0) return;
    (MyListener::sharedListener()->*gain)(reply->intForKey(key));
    // The popup is built from this same reply, so a cost left in it could be applied a second
    // time.
    reply->removeObjectForKey(key);
}
}  // namespace

namespace RecruitingCounter {

void addPricePlate(eng::Node* screen, int place, int tag, const eng::Dictionary* offer) {
    const float k = static_cast<float>(place);
    eng::Layer* plate = eng::Layer::create();
    plate->setTag(tag);
    // Place 0 stands at x 126 and place 2 at 126 + 2 x 187 = 500, in design points.
    const eng::Point coinsAt = layout::designPoint(kCoinsBgX + kPriceStep * k, kCoinsBgY);
    eng::Sprite* coinsBg = eng::Sprite::create(kCoinsBg);
    coinsBg->setPosition(coinsAt);
    plate->addChild(coinsBg);
    eng::LabelTTF* price = eng::LabelTTF::create(std::to_string(offer->intForKey("price")), "Arial", kPriceFont);
    price->setColor(eng::Color3B(0, 0, 0));
    price->setPosition(gffy(layout::designPoint(kCoinsBgX + kPriceStep * k, kPriceY), kPriceFont));
    plate->addChild(price);
    eng::Sprite* coin = eng::Sprite::create(kCoinBox);
    coin->setScale(kCoinBoxScale);
    coin->setPosition(layout::designPoint(kCoinBoxX + kPriceStep * k, kCoinBoxY));
    plate->addChild(coin);
    // The key's presence decides, not its value, so an entry holding 0 still shows the badge.
    if (offer->objectForKey("isActivityCard")) {
        eng::Sprite* free = eng::Sprite::create(kFreeBg);
        free->setPosition(coinsAt);
        plate->addChild(free);
    }
    screen->addChild(plate);
}

void hookFace(eng::Node* screen, int touched, int& selected) {
    auto* face = dynamic_cast<CardLayer*>(screen->getChildByTag(touched));
    if (!face) return;
    // Touching the hooked face again does not toggle it: the unhooking is skipped and the face
    // stays hooked.
    if (selected != touched) {
        if (auto* previous = dynamic_cast<CardLayer*>(screen->getChildByTag(selected))) previous->setHooked(false);
    }
    face->setHooked(true);
    selected = touched;
}

void takeRopePurchase(eng::Node* screen, eng::Dictionary* reply, int title, int z) {
    payCost(reply, "addedGold", &MyListener::gainGold);
    payCost(reply, "addedCopper", &MyListener::gainCopper);
    if (GainBoxLayer* popup = GainBoxLayer::create(title, reply, nullptr)) {
        // The popup's box starts at scale 0 and stays invisible until something scales it up.
        popup->getBoxLayer()->setScale(0);
        screen->addChild(popup, z);
    }
}

}  // namespace RecruitingCounter
