/*
 * Gives the picking tests a player, a rival and a duel room without a server. Commands from the
 * screens go out through the recording bridge and the scripted peer, where roomSends reads them
 * back, and reply feeds answers in the other way. A test first calls seat to join the room, then
 * opens its screen, then alternates replies with clock steps. The card table, the player's state
 * and the log sink are shared globals, so SetUp fills them and TearDown has to undo what would
 * outlive the test.
 */
#pragma once
// The screens between the match and the duel, driven through the scripted real-time peer on
// the manual clock: a player in duel room 42, the opponent 9, the card table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/RecordingJavaBridge.h"
#include "support/GameStateFixture.h"
#include "support/RealtimePeer.h"
#include "support/SceneQuery.h"

namespace picking_test {

// The ids match those that poolJson deals out. Card 102 has group 0 on purpose: it is the case in
// which a picked card gets no combination mark.
inline const char* const kCards = R"([
  {"id": 101, "name": "青龙", "attack": 120, "hp": 300, "star": 1, "type": 10, "group": 10},
  {"id": 102, "name": "白虎", "attack": 200, "hp": 250, "star": 2, "type": 20, "group": 0},
  {"id": 103, "name": "朱雀", "attack": 80, "hp": 500, "star": 3, "type": 30, "group": 20}
])";

// Expected sends and the JSON in SetUp spell these numbers out as 42, 7 and 9, so a change here
// has to be made there as well.
constexpr int kRoom = 42;
constexpr int kMe = 7;
constexpr int kRival = 9;

class PickingTest : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        eng::JavaBridge::setCurrent(bridge);
        peer = std::make_unique<testkit::RealtimePeer>(bridge);
        peer->mergeState(R"({"myUserId": 7, "users": {
            "7": {"head": 3, "level": 18, "title": 2, "nickname": "我", "serverName": "一区"},
            "9": {"head": 4, "level": 21, "title": 5, "nickname": "敌手", "serverName": "二区"}}})");
        cardGlobal_array = testkit::parseArray(kCards);
        player()->duelRoomId = kRoom;
        player()->firstMove = 0;
        installScreenLinks(listener()->links);
        // The sink captures this fixture, so it must be removed before the fixture is destroyed;
        // TearDown does that first.
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink({});
        // An empty scene takes over and one frame runs while the peer and the bridge still exist,
        // so the old screens can leave with both in place.
        director().replaceScene(eng::Scene::create());
        frames(1);
        peer.reset();
        eng::JavaBridge::setCurrent(nullptr);
        cardGlobal_array = nullptr;
        GameStateFixture::TearDown();
    }
    void seat(int own) { peer->addRoom(kRoom, "game10", own); }
    void reply(const std::string& cmd, const std::string& paramsJson) {
        // The frame after the injection lets the screens react, so a test can assert straight
        // after a reply.
        peer->inject("extensionResponse", testkit::duel::replyParam(cmd, paramsJson));
        frames(1);
    }
    // The room commands sent, with their parameters.
    std::vector<std::string> roomSends() const {
        // Each entry reads "command room params", for example "game.takingPos 42 {}"; sends of
        // another kind are left out.
        std::vector<std::string> out;
        for (const auto& send : peer->sends())
            if (send.kind == "room")
                out.push_back(send.cmd + " " + std::to_string(send.room) + " " + eng::json::print(send.params.get()));
        return out;
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    bool shown(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    static float normalised(float angle) {
        // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here, while 750
        // becomes 30. A pointer that has made several turns can thus be compared with a fixed
        // angle.
        const float turned = std::fmod(angle, 360.0f);
        return turned < 0 ? turned + 360 : turned;
    }

    std::shared_ptr<eng::RecordingJavaBridge> bridge = std::make_shared<eng::RecordingJavaBridge>();
    std::unique_ptr<testkit::RealtimePeer> peer;
    std::vector<std::string> logLines;
};

}  // namespace picking_test
