/*
 * Gives the mall and top-up tests a known start: a bridge that records its calls, a reset channel,
 * fixed pay settings and a player with money and level. A test sets the server's reply, triggers
 * the request and then calls waitForReply, which returns once the reply has been handled. The pay
 * settings are globals; a test may change them after SetUp, before it opens its screen.
 */
#pragma once
// The mall and top-up screens on a fresh game state, their replies from the loopback server.
#include <memory>
#include <string>

#include "City/RechargeLayer.h"
#include "City/ShopLayer.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RetryStore.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "engine/base/Values.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/HttpClient.h"
#include "engine/services/RecordingJavaBridge.h"
#include "support/GameStateFixture.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/TestServer.h"
#include "support/Wait.h"

namespace malltest {

class MallFixture : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        LiveServerFixture::SetUp();
        // Installed as the current bridge and also kept here, so that tests can read the calls it
        // recorded.
        bridge = std::make_shared<eng::RecordingJavaBridge>();
        eng::JavaBridge::setCurrent(bridge);
        eng::ChannelSdk::instance().reset();
        // Pay mode 1 selects the game's own pay box. Channel and version together match an entry
        // "000003v3" in the list of versions.
        GLOBAL_PAY_MODE = 1;
        GLOBAL_VERSION_NUMBER = 3;
        GLOBAL_CHANNEL_MARK = "000003";
        plat_versions_string.clear();
        isWeCatPay_int = 0;
        mallTime_int = 0;
        player()->gold = 1000;
        player()->copper = 1000;
        player()->level = 20;
    }
    void TearDown() override {
        // The base goes first, while the bridge and the channel are still in place for whatever it
        // closes.
        LiveServerFixture::TearDown();
        eng::JavaBridge::setCurrent(nullptr);
        eng::ChannelSdk::instance().reset();
        GLOBAL_PAY_MODE = 0;
    }

    // Drains the main queue until the n-th request of a path was sent and its reply parsed (the
    // retry store lets the request go then).
    bool waitForReply(const std::string& path, std::size_t n = 1) {
        return testkit::waitUntil([&] {
            // The count alone is not enough: it rises when the request arrives, before the reply
            // has been handled.
            return server.count(path) >= n && listener()->retryStore().entryFor(path) == nullptr;
        });
    }

    // Ids count up from firstId: offers(3, 30, 5, 1) gives 30, 31 and 32, all at price 5 in unit
    // 1. A count of 0 gives an empty list.
    static std::string offers(int count, int firstId, int price, int unit) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            if (i) text += ",";
            text += "{\"treasureId\":" + std::to_string(firstId + i) + ",\"price\":" + std::to_string(price) +
                    ",\"unit\":" + std::to_string(unit) + ",\"remainTimes\":2,\"limit\":3}";
        }
        return text + "]";
    }
    // Ids start at 1 and inner ids at 100, so product 2 has the inner id "101".
    static std::string products(int count, int firstBought = 0) {
        std::string text = "{\"firstBought\":" + std::to_string(firstBought) + ",\"products\":[";
        for (int i = 0; i < count; ++i) {
            if (i) text += ",";
            text += "{\"id\":" + std::to_string(i + 1) + ",\"innerId\":\"" + std::to_string(100 + i) +
                    "\",\"name\":\"60元宝\",\"price\":6,\"hasFirstBoughtAward\":0,\"isBought\":0}";
        }
        return text + "]}";
    }

    std::shared_ptr<eng::RecordingJavaBridge> bridge;
};

}  // namespace malltest
