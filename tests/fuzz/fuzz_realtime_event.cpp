// The real-time event entry on any input: an event type, a line break and the event's JSON
// text, delivered as the Java client delivers them, with every duel screen, the chat popup and
// the board map standing registered (so that the dispatch goes all the way to their handlers),
// then the engine's clock runs on for the timed steps the events start.
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/ScreenRegistry.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "FuzzSetUp.h"
#include "engine/base/Json.h"
#include "engine/core/Scene.h"
#include "engine/services/RealtimeEventEntry.h"

namespace {

// The duel screens not built yet: their slots hold a stand-in address (their rows never touch
// it) and their links print what the dispatch hands them, as a screen would read it. Screens
// that exist (the board map, the duel screen, the duel hall, the dealt hand, the first-mover
// wheel and the card picking) stay unregistered, so no row reaches a fake one.
char standIn = 0;
template <class Screen>
Screen* stand() {
    return reinterpret_cast<Screen*>(&standIn);
}

void installEveryScreen() {
    ScreenLinks& links = MyListener::sharedListener()->links;
    links.hallSetMyUserId = [](ImmortalAssembly*, int) {};
    links.hallAdvancedValues = [](ImmortalAssembly*) { return DuelHallValues{30, 500, 400, 6}; };
    links.hallAddCardPicking = [](ImmortalAssembly*, eng::Dictionary* p) { (void)eng::json::print(p); };
    links.hallCreateLabelSlide = [](ImmortalAssembly*) {};
    links.hallMarkNewPrivateMessage = [](ImmortalAssembly*) {};
    links.chatPage = [](UserChat*) { return VelaSFSListener::kChatPrivatePage; };
    links.chatPartner = [](UserChat*) { return ChatPartner{"对手", "一区", "新手"}; };
    links.chatSwitchToPublicInterface = [](UserChat*) {};
    links.chatSwitchToPrivateInterface = [](UserChat*) {};
    links.chatShowPrivateMarker = [](UserChat*) {};
    links.duelHallScene = [] { return eng::Scene::create(); };
    links.duelScene = [](eng::Dictionary* setup) {
        (void)eng::json::print(setup);
        return eng::Scene::create();
    };
    links.boardMapScene = [] { return eng::Scene::create(); };
    ScreenRegistry& r = MyListener::sharedListener()->registry;
    r.pvpBattleLayer = nullptr;
    r.firstAttack = nullptr;
    r.readyBattle = nullptr;
    r.immortalAssembly = nullptr;
    r.fightRank = stand<FightRank>();
    r.buyMerchandise = stand<BuyMerchandise>();
    r.selectedCardPK = nullptr;
    r.ticketsConvert = stand<TicketsConvert>();
    r.userChat = stand<UserChat>();
}

void startIteration() {
    fuzzkit::startFreshDirector();
    VelaSFSListener* listener = VelaSFSListener::sharedListener();
    installEveryScreen();
    listener->loginFlag = false;
    listener->slideRunning = false;
    listener->chat.slideQueue->removeAllObjects();
    listener->chat.publicHistory->removeAllObjects();
    listener->chat.privateHistory->removeAllObjects();
    eng::Director::instance().scheduler().unscheduleAllForTarget(listener);
    UserInfo::releaseUserInfo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    std::string type, json;
    fuzzkit::splitAtLine(data, size, type, json);
    startIteration();
    (void)eng::RealtimeEventEntry::deliver(type, json);
    eng::Director::instance().advance(3.0);
    fuzzkit::endIteration();
    eng::Director::instance().reset();
    eng::Director::instance().scheduler().unscheduleAllForTarget(VelaSFSListener::sharedListener());
    UserInfo::releaseUserInfo();
    fuzzkit::endIteration();
    return 0;
}
