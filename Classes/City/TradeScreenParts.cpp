/*
 * Wraps what the specialty screens have in common, mostly by passing calls on to the popup, notice
 * bar and screen exit helpers. It holds no state; the carried count is read from UserInfo at each
 * call.
 */
#include "City/TradeScreenParts.h"

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/ScreenExits.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace tradeparts {

void addNoticeBar(eng::Node* layer) { InfoScrollbar::addTo(layer, kNoticeZ); }

void addRewardPopup(eng::Node* layer, eng::Dictionary* gains, const std::string& text,
                    eng::MenuItem::Callback onClose) {
    GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, gains, text.empty() ? nullptr : eng::String::create(text),
                                               std::move(onClose));
    // onClose has been moved into the create call, so nothing here runs it when no popup comes
    // back.
    if (!popup) return;
    popup->getBoxLayer()->setScale(0);
    layer->addChild(popup, kPopupZ);
}

std::string carriedCountText() {
    const UserInfo* player = UserInfo::shareSingleton();
    const std::size_t carried = player->specials ? player->specials->count() : 0;
    return std::to_string(carried) + "/" + std::to_string(player->goodsCaps);
}

void backToBoard() { screenexits::backToBoard(); }

void send(const char* tag, bool post, const std::string& body) { screenexits::sendToGameServer(tag, post, body); }

// A null reply is a failure, but a reply without "res" counts as success.
bool succeeded(const eng::Dictionary* reply) { return reply && (!reply->objectForKey("res") || reply->intForKey("res") == 0); }

}  // namespace tradeparts
