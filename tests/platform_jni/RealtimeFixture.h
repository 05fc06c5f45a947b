#pragma once
// Shared set-up of the real-time tests: a running scene, the recording Java bridge as the Java
// client, a channel user, temporary stores, and recording duel screens behind the seam.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Battle/FirstAttack.h"
#include "Battle/ImmortalAssembly.h"
#include "Battle/PVPBattleLayer.h"
#include "Battle/ReadyBattle.h"
#include "Battle/SelectedCardPK.h"
#include "Frame/ScreenLinks.h"
#include "Frame/ScreenRegistry.h"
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

// The registry slots the real-time dispatch reads (the test marks which are filled).
enum class DuelSlot {
    PVPBattleLayer,
    FirstAttack,
    ReadyBattle,
    ImmortalAssembly,
    FightRank,
    BuyMerchandise,
    SelectedCardPK,
    TicketsConvert,
    UserChat,
    MainMapLayer,
};

// Duel screens that only record what the dispatch asked of them: the slots marked registered
// are filled with a stand-in address (the rows of screens not yet built never touch it; the
// screens that are built are real ones) and the links record their calls.
class RecordingDuelScreens {
public:
    std::set<DuelSlot> registered;
    std::vector<std::string> calls;
    int page = 0;
    ChatPartner partner;
    DuelHallValues hall;
    eng::RefPtr<eng::Scene> lastHallScene, lastDuelScene, lastBoardScene;
    eng::RefPtr<eng::Dictionary> lastDuelSetup;

    void installLinks(ScreenLinks& links) {
        links.hallSetMyUserId = [this](ImmortalAssembly*, int id) { calls.push_back("hallSetMyUserId " + std::to_string(id)); };
        links.hallAdvancedValues = [this](ImmortalAssembly*) { return hall; };
        links.hallAddCardPicking = [this](ImmortalAssembly*, eng::Dictionary* p) {
            calls.push_back("hallAddCardPicking " + eng::json::print(p));
        };
        links.hallCreateLabelSlide = [this](ImmortalAssembly*) { calls.push_back("hallCreateLabelSlide"); };
        links.hallMarkNewPrivateMessage = [this](ImmortalAssembly*) { calls.push_back("hallMarkNewPrivateMessage"); };
        links.chatPage = [this](UserChat*) { return page; };
        links.chatPartner = [this](UserChat*) { return partner; };
        links.chatSwitchToPublicInterface = [this](UserChat*) { calls.push_back("chatSwitchToPublicInterface"); };
        links.chatSwitchToPrivateInterface = [this](UserChat*) { calls.push_back("chatSwitchToPrivateInterface"); };
        links.chatShowPrivateMarker = [this](UserChat*) { calls.push_back("chatShowPrivateMarker"); };
        links.duelHallScene = [this] {
            lastHallScene = eng::Scene::create();
            return lastHallScene.get();
        };
        links.duelScene = [this](eng::Dictionary* setup) {
            lastDuelSetup = setup;
            lastDuelScene = eng::Scene::create();
            return lastDuelScene.get();
        };
        links.boardMapScene = [this] {
            lastBoardScene = eng::Scene::create();
            return lastBoardScene.get();
        };
    }

    // Writes the marked slots into the registry (and empties the others).
    void fill(ScreenRegistry& r) const {
        r.pvpBattleLayer = registered.count(DuelSlot::PVPBattleLayer) ? duelScreen() : nullptr;
        r.firstAttack = registered.count(DuelSlot::FirstAttack) ? wheelScreen() : nullptr;
        r.readyBattle = registered.count(DuelSlot::ReadyBattle) ? handScreen() : nullptr;
        r.immortalAssembly = registered.count(DuelSlot::ImmortalAssembly) ? hallScreen() : nullptr;
        r.fightRank = stand<FightRank>(DuelSlot::FightRank);
        r.buyMerchandise = stand<BuyMerchandise>(DuelSlot::BuyMerchandise);
        r.selectedCardPK = registered.count(DuelSlot::SelectedCardPK) ? pickingScreen() : nullptr;
        r.ticketsConvert = stand<TicketsConvert>(DuelSlot::TicketsConvert);
        r.userChat = stand<UserChat>(DuelSlot::UserChat);
        r.mainMapLayer = stand<MainMapLayer>(DuelSlot::MainMapLayer);
    }

    bool called(const std::string& name) const {
        for (const auto& c : calls)
            if (c.rfind(name, 0) == 0) return true;
        return false;
    }

private:
    // The duel screen is built: its rows reach a real one, made once from an empty set-up.
    PVPBattleLayer* duelScreen() const {
        if (!duel_) duel_ = PVPBattleLayer::create(eng::Dictionary::create());
        return duel_.get();
    }
    mutable eng::RefPtr<PVPBattleLayer> duel_;
    // So is the duel hall.
    ImmortalAssembly* hallScreen() const {
        if (!hall_) hall_ = ImmortalAssembly::create();
        return hall_.get();
    }
    mutable eng::RefPtr<ImmortalAssembly> hall_;
    // And the dealt hand.
    ReadyBattle* handScreen() const {
        if (!hand_) hand_ = ReadyBattle::create(eng::Dictionary::create());
        return hand_.get();
    }
    mutable eng::RefPtr<ReadyBattle> hand_;
    // And the first-mover wheel and the card picking (a resumed one, which opens no wheel).
    FirstAttack* wheelScreen() const {
        if (!wheel_) wheel_ = FirstAttack::create("game.takingPos", 0);
        return wheel_.get();
    }
    mutable eng::RefPtr<FirstAttack> wheel_;
    SelectedCardPK* pickingScreen() const {
        if (!picking_) picking_ = SelectedCardPK::create(
                dynamic_cast<eng::Dictionary*>(eng::json::parse(R"({"params":{"cards1":[]}})")));
        return picking_.get();
    }
    mutable eng::RefPtr<SelectedCardPK> picking_;

    template <class Screen>
    Screen* stand(DuelSlot slot) const {
        return registered.count(slot) ? reinterpret_cast<Screen*>(const_cast<char*>(&standIn_)) : nullptr;
    }
    char standIn_ = 0;
};

class RealtimeTest : public ChannelUserFixture {
protected:
    void SetUp() override {
        startWithChannelUser("chan-77");
        client = std::make_unique<eng::RealtimeClientStandIn>(recording);
        serverID_str = "12";
        screens = std::make_shared<RecordingDuelScreens>();
        screens->installLinks(MyListener::sharedListener()->links);
        listener = VelaSFSListener::sharedListener();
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
        screens.reset();
        MyListener::sharedListener()->registry = ScreenRegistry();
        MyListener::sharedListener()->links = ScreenLinks();
        ChannelUserFixture::TearDown();
    }

    void event(const std::string& type, const std::string& json) {
        screens->fill(MyListener::sharedListener()->registry);
        VelaSFSListener::dispatchJavaEvent(type, json);
    }
    // The handlers the latest extension reply or round reached, in call order.
    std::vector<std::string> delivered() const {
        std::vector<std::string> handlers;
        for (const auto& d : listener->lastDeliveries()) handlers.push_back(d.handler);
        return handlers;
    }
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
