/*
 * Builds a popup's touch-blocking cover and its button menus with matching priorities, and reads
 * numbers out of server replies.
 */
#include "Player/SocialScreenParts.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"

namespace socialparts {

void addCover(eng::Node* popup, unsigned char opacity, eng::MenuItem::Callback onBlank, int menuTag) {
    const eng::Size window = eng::Director::instance().winSize();
    popup->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, opacity)));
    eng::MenuItem* blank = eng::MenuItem::createWithSize(window, std::move(onBlank));
    blank->setAnchorPoint(eng::Point(0, 0));
    blank->setPosition(0, 0);
    eng::Menu* cover = eng::Menu::createWithItem(blank);
    cover->setPosition(0, 0);
    // One above the popup buttons' -130, so those are asked first and this menu takes what they
    // leave.
    cover->setTouchPriority(kCoverPriority);
    popup->addChild(cover, 1, menuTag);
}

eng::Menu* popupMenu(eng::MenuItem* button) {
    eng::Menu* menu = eng::Menu::createWithItem(button);
    menu->setPosition(0, 0);
    menu->setTouchPriority(kPopupButtonPriority);
    return menu;
}

// A null reply, a missing key and a value of another type, such as the string "5", all end in the
// fallback. A number 0 is returned as 0.
int replyInt(const eng::Dictionary* reply, const char* key, int fallback, const char* screen) {
    const eng::Object* value = reply ? reply->objectForKey(key) : nullptr;
    if (dynamic_cast<const eng::Double*>(value) || dynamic_cast<const eng::Integer*>(value)) return eng::readInt(value);
    eng::log("%s: reply key \"%s\" missing or not a number, %d kept", screen, key, fallback);
    return fallback;
}

}  // namespace socialparts
