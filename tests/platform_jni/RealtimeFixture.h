#pragma once
// Shared set-up of the real-time tests: a running scene, the recording Java bridge as the Java
// client, a channel user, temporary stores, and recording duel screens behind the seam.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Frame/DuelScreenAccess.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Frame/MySFSClient.h"
#include "Frame/VelaSFSListener.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/RealtimeClientStandIn.h"
#include "engine/services/RecordingJavaBridge.h"
#include "ChannelUserFixture.h"

namespace platformtest {

// Duel screens that only record what the dispatch asked of them.
class RecordingDuelScreens : public DuelScreenAccess {
public:
    struct Delivery {
        RealtimeHandler handler;
        std::string data;  // compact JSON of what was handed over
    };

    std::set<DuelSlot> registered;
    std::vector<Delivery> deliveries;
    std::vector<std::string> calls;
    int page = 0;
    ChatPartner partner;
    DuelHallValues hall;
    eng::RefPtr<eng::Scene> lastHallScene, lastDuelScene, lastBoardScene;
    eng::RefPtr<eng::Dictionary> lastDuelSetup;

    bool isRegistered(DuelSlot slot) const override { return registered.count(slot) != 0; }
    void deliver(RealtimeHandler handler, eng::Dictionary* data) override {
        deliveries.push_back({handler, eng::json::print(data)});
    }
    void hallSetMyUserId(int id) override { calls.push_back("hallSetMyUserId " + std::to_string(id)); }
    DuelHallValues hallAdvancedValues() const override { return hall; }
    void hallAddCardPicking(eng::Dictionary* p) override { calls.push_back("hallAddCardPicking " + eng::json::print(p)); }
    void hallCreateLabelSlide() override { calls.push_back("hallCreateLabelSlide"); }
    void hallMarkNewPrivateMessage() override { calls.push_back("hallMarkNewPrivateMessage"); }
    int chatPage() const override { return page; }
    ChatPartner chatPartner() const override { return partner; }
    void chatSwitchToPublicInterface() override { calls.push_back("chatSwitchToPublicInterface"); }
    void chatSwitchToPrivateInterface() override { calls.push_back("chatSwitchToPrivateInterface"); }
    void chatShowPrivateMarker() override { calls.push_back("chatShowPrivateMarker"); }
    eng::Scene* duelHallScene() override {
        lastHallScene = eng::Scene::create();
        return lastHallScene.get();
    }
    eng::Scene* duelScene(eng::Dictionary* setup) override {
        lastDuelSetup = setup;
        lastDuelScene = eng::Scene::create();
        return lastDuelScene.get();
    }
    eng::Scene* boardMapScene() override {
        lastBoardScene = eng::Scene::create();
        return lastBoardScene.get();
    }
    bool called(const std::string& name) const {
        for (const auto& c : calls)
            if (c.rfind(name, 0) == 0) return true;
        return false;
    }
};

class RealtimeTest : public ChannelUserFixture {
protected:
    void SetUp() override {
        startWithChannelUser("chan-77");
        client = std::make_unique<eng::RealtimeClientStandIn>(recording);
        serverID_str = "12";
        screens = std::make_shared<RecordingDuelScreens>();
        listener = VelaSFSListener::sharedListener();
        listener->setScreens(screens);
        listener->loginFlag = false;
        listener->slideRunning = false;
        listener->chat.slideQueue->removeAllObjects();
        listener->chat.publicHistory->removeAllObjects();
        listener->chat.privateHistory->removeAllObjects();
        UserInfo::shareSingleton()->duelRoomId = 0;
        UserInfo::shareSingleton()->firstMove = 0;
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink({});
        listener->setScreens(nullptr);
        ChannelUserFixture::TearDown();
    }

    void event(const std::string& type, const std::string& json) { VelaSFSListener::dispatchJavaEvent(type, json); }
    void extension(const std::string& cmd, const std::string& paramsJson) {
        event("extensionResponse", R"({"cmd":")" + cmd + R"(","params":)" + paramsJson + "}");
    }
    static eng::Scene* scene() { return runningScene(); }
    static bool overlayShown() { return scene()->getChildByTag(VelaSFSListener::kWaitingOverlayTag) != nullptr; }
    bool logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Texts of the message boxes on the running scene.
    static std::vector<std::string> boxTexts();

    std::unique_ptr<eng::RealtimeClientStandIn> client;
    std::shared_ptr<RecordingDuelScreens> screens;
    VelaSFSListener* listener = nullptr;
    std::vector<std::string> logLines;
};

}  // namespace platformtest
