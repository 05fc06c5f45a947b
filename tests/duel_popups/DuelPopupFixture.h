/*
 * Brings the duel hall to the point where a popup can be opened, and gives tests the means to
 * answer its commands and read its labels. openHall builds the scene, feeds in the fighter record
 * and only then opens the assembly panel; popup, shows and walletText then look at the running
 * scene. Answers travel through the scripted peer, which shares the recording bridge with the
 * hall.
 */
#pragma once
// The duel hall on the real-time peer with its record in, the assembly panel open and the
// popups' tables: each test opens one popup from the panel and answers its commands.
#include <memory>
#include <string>
#include <vector>

#include "Battle/ImmortalAssembly.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/RecordingJavaBridge.h"
#include "engine/ui/LabelTTF.h"
#include "support/GameStateFixture.h"
#include "support/RealtimePeer.h"
#include "support/SceneQuery.h"

class DuelPopupFixture : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        eng::JavaBridge::setCurrent(bridge);
        peer = std::make_unique<testkit::RealtimePeer>(bridge);
        peer->mergeState(R"({"myUserId": 7, "users": {
            "7": {"title": 3, "fighter_id": 12.0, "nickname": "我", "serverName": "一区", "head": 1},
            "8": {"title": 2, "nickname": "乙", "serverName": "二区", "head": 2}}})");
        installScreenLinks(listener()->links);
        propsGlobal_array = testkit::parseArray(
            R"([{"id": 10, "name": "财神珠", "memo": "行走时每步获得铜钱", "star": 2},
                {"id": 30, "name": "落宝金钱", "memo": "战斗后额外获得宝物", "star": 3},
                {"id": 70, "name": "定风珠", "memo": "免受风吹", "star": 1}])");
        player()->gold = 100;
    }
    void TearDown() override {
        // The hall and its popups are replaced, and a frame is run, before the props table, the
        // peer and the bridge are taken away from them.
        director().replaceScene(eng::Scene::create());
        frames(1);
        propsGlobal_array.reset();
        peer.reset();
        eng::JavaBridge::setCurrent(nullptr);
        GameStateFixture::TearDown();
    }
    // The hall with this record, its assembly panel open.
    ImmortalAssembly* openHall(const std::string& recordJson) {
        director().replaceScene(ImmortalAssembly::scene());
        frames(1);
        auto halls = testkit::findOfType<ImmortalAssembly>(testkit::runningScene());
        // hall is a plain pointer into the running scene. It is good only while that scene stays,
        // and null if no hall was found.
        hall = halls.empty() ? nullptr : halls[0];
        if (!hall) return nullptr;
        // The record is answered before the panel opens, so the panel is built with the fighter's
        // data already in.
        reply("room.getFighterInfo", recordJson);
        hall->goToGeneralPKLayer(nullptr);
        return hall;
    }
    template <class Popup>
    Popup* popup() const {
        // Takes the first popup of the type in the whole running scene, or null if none is open,
        // so it also serves to check that one has closed.
        auto found = testkit::findOfType<Popup>(testkit::runningScene());
        return found.empty() ? nullptr : found[0];
    }
    void reply(const std::string& cmd, const std::string& paramsJson) {
        peer->inject("extensionResponse", testkit::duel::replyParam(cmd, paramsJson));
        frames(1);
    }
    static std::string text(eng::Node* root, int tag) {
        auto* label = dynamic_cast<eng::LabelTTF*>(root ? testkit::findByTag(root, tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    static bool shows(const std::string& message) { return !testkit::findByText(testkit::runningScene(), message).empty(); }
    std::string walletText(int tag) const {
        eng::Node* panel = hall->getChildByTag(ImmortalAssembly::kPanelTag);
        return text(panel ? panel->getChildByTag(ImmortalAssembly::kWalletTag) : nullptr, tag);
    }

    std::shared_ptr<eng::RecordingJavaBridge> bridge = std::make_shared<eng::RecordingJavaBridge>();
    std::unique_ptr<testkit::RealtimePeer> peer;
    ImmortalAssembly* hall = nullptr;
};
