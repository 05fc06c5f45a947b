/*
 * Runs the real duel screen against a scripted peer, with no network behind it. `SetUp` puts a
 * recording bridge and the peer in place, then the card table, the player's deck and the screen
 * links. A test opens the screen with a setup message, touches it in field coordinates, and reads
 * the result from the scene, the commands the peer recorded, or the lists the fixture fills. Time
 * passes only as the helpers advance it. `TearDown` removes the screen before the peer and the
 * bridge that it talks to.
 */
#pragma once
// A duel test: a player with a duel deck, the card table, the duel screen's links, and the
// scripted real-time peer as the Java real-time client.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/PVPBattleLayer.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "Other/BattleCardLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/RecordingJavaBridge.h"
#include "support/GameStateFixture.h"
#include "support/RealtimePeer.h"
#include "support/SceneQuery.h"

namespace duel_test {

// The ids match the deck built in `SetUp`, so an id changed here must change there too. Only 105
// has a skill set; the other four have 0 in all three skill fields.
inline const char* const kCards = R"([
  {"id": 101, "name": "青龙", "attack": 120, "hp": 300, "star": 1, "type": 10, "group": 1, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 102, "name": "白虎", "attack": 200, "hp": 250, "star": 2, "type": 20, "group": 1, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 103, "name": "朱雀", "attack": 80, "hp": 500, "star": 3, "type": 30, "group": 2, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 104, "name": "玄武", "attack": 300, "hp": 150, "star": 2, "type": 40, "group": 2, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 105, "name": "麒麟", "attack": 150, "hp": 400, "star": 1, "type": 50, "group": 3, "zero_skill": 40, "five_skill": 0, "ten_skill": 0}
])";

constexpr int kRoom = 42;

class DuelTest : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // The bridge becomes the current one before the peer and the screen use it, so their calls
        // meet in the same object.
        eng::JavaBridge::setCurrent(bridge);
        peer = std::make_unique<testkit::RealtimePeer>(bridge);
        peer->mergeState(R"({"myUserId": 7})");
        cardGlobal_array = testkit::parseArray(kCards);
        UserInfo* me = player();
        me->level = 20;
        me->head = 3;
        me->nickname = eng::String::create("我");
        // Ids and levels are strings here, while the card table has numbers.
        me->duelPickList = testkit::parseArray(R"([{"Id": "101", "Lv": "2", "Hie": "0"}, {"Id": "102", "Lv": "3", "Hie": "1"},
            {"Id": "103", "Lv": "1", "Hie": "0"}, {"Id": "104", "Lv": "4", "Hie": "0"}, {"Id": "105", "Lv": "2", "Hie": "0"}])");
        installScreenLinks(listener()->links);
        // Stands in for the wheel with an empty layer and notes the request as the command, a
        // space and the room number.
        listener()->links.firstMoverWheel = [this](const std::string& command, int room) -> eng::Node* {
            wheels.push_back(command + " " + std::to_string(room));
            return eng::Layer::create();
        };
        // Holding the scene in `hall` keeps it alive, so a test can compare it with the running
        // scene.
        listener()->links.duelHallScene = [this]() -> eng::Scene* {
            hall = eng::Scene::create();
            return hall.get();
        };
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // Goes first, so that lines logged while the screen is taken down no longer reach this
        // fixture.
        eng::setLogSink({});
        director().replaceScene(eng::Scene::create());
        // The replacement takes effect with the next frame. Without it the duel screen would still
        // be there when the peer and the bridge are removed.
        frames(1);
        peer.reset();
        eng::JavaBridge::setCurrent(nullptr);
        // A global that would otherwise carry over into the next test.
        battleStatus_int = 0;
        GameStateFixture::TearDown();
    }

    // Opens the duel screen as the real-time dispatch does: a plain scene replacement.
    PVPBattleLayer* open(const std::string& setupJson) {
        director().replaceScene(PVPBattleLayer::scene(testkit::parseObject(setupJson)));
        frames(1);
        const auto layers = testkit::findOfType<PVPBattleLayer>(testkit::runningScene());
        return layers.empty() ? nullptr : layers[0];
    }
    // An advanced duel on seat 1 opened by its round-0 message, its replays left out (a round
    // ends as soon as it starts), the first frames past.
    PVPBattleLayer* openPlacing(const char* opening) {
        // The room has to exist before the screen opens. The round player is taken away before
        // time advances, or the opening replay would start.
        peer->addRoom(kRoom, "game10", 1);
        PVPBattleLayer* duel = open(opening);
        if (duel) duel->setRoundPlayer(nullptr);
        advance(1.0f);
        return duel;
    }
    // A card on the field pulled down towards the hand.
    void pullDown(PVPBattleLayer* duel, int id) {
        const eng::Point onBox = cardPoint(duel, true, id);
        down(duel, onBox);
        up(duel, {onBox.x, onBox.y - 40});
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Touches on the duel field, given in field points.
    eng::Point world(PVPBattleLayer* duel, const eng::Point& fieldPoint) const {
        return duel->battleField()->convertToWorldSpace(fieldPoint);
    }
    // Gives the centre of the card's box: origin (100, 200) and size 60 × 80 give (130, 240). The
    // card must have a node, as there is no check.
    eng::Point cardPoint(PVPBattleLayer* duel, bool own, int id) const {
        const eng::Rect box = duel->cardNode(own, id)->boundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    // The three touch helpers share finger 1, so a `down` has to come before its `move` or `up`.
    void down(PVPBattleLayer* duel, const eng::Point& p) { director().touchDispatcher().touchDown(1, world(duel, p)); }
    void move(PVPBattleLayer* duel, const eng::Point& p) { director().touchDispatcher().touchMove(1, world(duel, p)); }
    void up(PVPBattleLayer* duel, const eng::Point& p) {
        director().touchDispatcher().touchUp(1, world(duel, p));
        // Half a second lets the reaction to the release play before the test reads the result.
        advance(0.5f);
    }
    void tapCard(PVPBattleLayer* duel, bool own, int id) {
        // Taken once, so the press and the release hit the same point even if the card moves when
        // touched.
        const eng::Point at = cardPoint(duel, own, id);
        down(duel, at);
        up(duel, at);
    }
    bool shown(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    std::vector<std::string> roomCommands() const {
        std::vector<std::string> names;
        // Keeps the order of sending and leaves out sends of other kinds.
        for (const auto& send : peer->sends())
            if (send.kind == "room") names.push_back(send.cmd);
        return names;
    }

    std::shared_ptr<eng::RecordingJavaBridge> bridge = std::make_shared<eng::RecordingJavaBridge>();
    std::unique_ptr<testkit::RealtimePeer> peer;
    std::vector<std::string> wheels;
    eng::RefPtr<eng::Scene> hall;
    std::vector<std::string> logLines;
};

}  // namespace duel_test
