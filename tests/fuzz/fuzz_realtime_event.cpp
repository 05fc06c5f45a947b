// The real-time event entry on any input: an event type, a line break and the event's JSON
// text, delivered as the Java client delivers them, with every duel screen, the chat popup and
// the board map standing registered (so that the dispatch goes all the way to their handlers),
// then the engine's clock runs on for the timed steps the events start.
#include <memory>

#include "Frame/DuelScreenAccess.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "FuzzSetUp.h"
#include "engine/base/Json.h"
#include "engine/services/RealtimeEventEntry.h"

namespace {

// Every screen present; what the dispatch hands them is printed, as a screen would read it.
class EveryScreen : public DuelScreenAccess {
public:
    bool isRegistered(DuelSlot) const override { return true; }
    void deliver(RealtimeHandler, eng::Dictionary* data) override { (void)eng::json::print(data); }
    void hallSetMyUserId(int) override {}
    DuelHallValues hallAdvancedValues() const override { return {30, 500, 400, 6}; }
    void hallAddCardPicking(eng::Dictionary* replyParam) override { (void)eng::json::print(replyParam); }
    void hallCreateLabelSlide() override {}
    void hallMarkNewPrivateMessage() override {}
    int chatPage() const override { return kChatPrivatePage; }
    ChatPartner chatPartner() const override { return {"对手", "一区", "新手"}; }
    void chatSwitchToPublicInterface() override {}
    void chatSwitchToPrivateInterface() override {}
    void chatShowPrivateMarker() override {}
    eng::Scene* duelHallScene() override { return eng::Scene::create(); }
    eng::Scene* duelScene(eng::Dictionary* setup) override {
        (void)eng::json::print(setup);
        return eng::Scene::create();
    }
    eng::Scene* boardMapScene() override { return eng::Scene::create(); }
};

void startIteration() {
    fuzzkit::startFreshDirector();
    VelaSFSListener* listener = VelaSFSListener::sharedListener();
    static const std::shared_ptr<EveryScreen> screens = std::make_shared<EveryScreen>();
    listener->setScreens(screens);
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
