/*
 * One node, built on first use, stands between the game, the Java activity and the scheduler. A
 * login call fetches the activity through the bridge and then calls it, while an account switch
 * goes through a one-shot timer that belongs to the central listener, not to this node.
 */
#include "Frame/PlatformManagement.h"

#include "Frame/MyListener.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/services/JavaBridge.h"

const char* const PlatformManagement::kActivityClass = "org/larchfield/saga/Saga";
const char* const PlatformManagement::kActivityInstanceSignature = "()Lorg/larchfield/saga/Saga;";
const char* const PlatformManagement::kSwitchAccountKey = "PlatformManagement::switchingAccountCallback";

// The lambda runs on the first call only, so init is done before a caller gets the pointer.
PlatformManagement* PlatformManagement::getStaticListener() {
    static PlatformManagement* instance = [] {
        auto* created = new PlatformManagement();
        created->init();
        return created;
    }();
    return instance;
}

void PlatformManagement::initSDK(eng::Dictionary*) {}
void PlatformManagement::login(eng::Dictionary*) {}
void PlatformManagement::pay(eng::Dictionary*) {}
void PlatformManagement::formalHuaWeiPay(const std::string&) {}
void PlatformManagement::productSuccess(const std::string&) {}
void PlatformManagement::submitRoleData(eng::Dictionary*) {}
void PlatformManagement::exit(eng::Dictionary*) {}
void PlatformManagement::logout(eng::Dictionary*) {}
std::string PlatformManagement::getSdkToken() { return ""; }

void PlatformManagement::wxLogin() {
    eng::JavaBridge& bridge = eng::JavaBridge::current();
    // wxLoginStart is an instance method, so the static getInstance must supply the object first;
    // without one nothing is started.
    const auto activity = bridge.callStaticObject(kActivityClass, "getInstance", kActivityInstanceSignature);
    if (activity) bridge.callVoid(activity, "wxLoginStart", "()V");
}

void PlatformManagement::switchingAccountCallback(float) {
    MyListener* listener = MyListener::sharedListener();
    listener->resTen(nullptr);
    eng::log("华为再次调用登入接口");
    // Target and key must match those of the scheduling call; a direct call thereby also drops a
    // timer still waiting.
    eng::Director::instance().scheduler().unschedule(listener, kSwitchAccountKey);
}

void PlatformManagement::scheduleSwitchingAccountCallback() {
    eng::Director::instance().scheduler().scheduleOnce(
        MyListener::sharedListener(), kSwitchAccountKey, [this](float dt) { switchingAccountCallback(dt); },
        kSwitchAccountDelay);
}
