// Test-only native library of the JVM entry test: it links against libsaga.so, so it scripts
// and reads the very stand-ins and singletons that the library's entries use.
#include <jni.h>

#include <set>
#include <string>
#include <vector>

#include "Frame/ActivityEntries.h"
#include "Frame/DuelScreenAccess.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/JniJavaBridge.h"
#include "engine/services/SoundEngine.h"

namespace {

std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}
std::vector<std::string>& deliveries() {
    static std::vector<std::string> list;
    return list;
}
std::vector<int>& payResults() {
    static std::vector<int> list;
    return list;
}

std::size_t& soundSeen() {
    static std::size_t seen = 0;
    return seen;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

class ProbeScreens : public DuelScreenAccess {
public:
    std::set<std::string> registered;
    static const char* name(DuelSlot slot) {
        switch (slot) {
            case DuelSlot::PVPBattleLayer: return "PVPBattleLayer";
            case DuelSlot::FirstAttack: return "FirstAttack";
            case DuelSlot::ReadyBattle: return "ReadyBattle";
            case DuelSlot::ImmortalAssembly: return "ImmortalAssembly";
            case DuelSlot::FightRank: return "FightRank";
            case DuelSlot::BuyMerchandise: return "BuyMerchandise";
            case DuelSlot::SelectedCardPK: return "SelectedCardPK";
            case DuelSlot::TicketsConvert: return "TicketsConvert";
            case DuelSlot::UserChat: return "UserChat";
            case DuelSlot::MainMapLayer: return "MainMapLayer";
        }
        return "";
    }
    bool isRegistered(DuelSlot slot) const override { return registered.count(name(slot)) != 0; }
    void deliver(RealtimeHandler handler, eng::Dictionary*) override {
        deliveries().push_back(handler == RealtimeHandler::BuyMerchandise_beanReceiveDataCallBack
                                   ? "beanReceiveDataCallBack"
                                   : "handler" + std::to_string(static_cast<int>(handler)));
    }
    void hallSetMyUserId(int) override {}
    DuelHallValues hallAdvancedValues() const override { return {}; }
    void hallAddCardPicking(eng::Dictionary*) override {}
    void hallCreateLabelSlide() override { deliveries().push_back("createLabelSlide"); }
    void hallMarkNewPrivateMessage() override {}
    int chatPage() const override { return 0; }
    ChatPartner chatPartner() const override { return {}; }
    void chatSwitchToPublicInterface() override {}
    void chatSwitchToPrivateInterface() override {}
    void chatShowPrivateMarker() override {}
    eng::Scene* duelHallScene() override {
        deliveries().push_back("hallScene");
        return eng::Scene::create();
    }
    eng::Scene* duelScene(eng::Dictionary*) override { return eng::Scene::create(); }
    eng::Scene* boardMapScene() override { return eng::Scene::create(); }
};

std::shared_ptr<ProbeScreens>& screens() {
    static std::shared_ptr<ProbeScreens> s = std::make_shared<ProbeScreens>();
    return s;
}

std::string text(JNIEnv* env, jstring s) { return eng::JniJavaBridge::fromJavaString(env, s); }
jstring javaText(JNIEnv* env, const std::string& s) { return eng::JniJavaBridge::newJavaString(env, s); }

// A marker for "the top-up screen is registered": the slot is only compared with null.
struct RechargeMarker {};
RechargeMarker rechargeMarker;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_setUp(JNIEnv* env, jclass, jstring folder) {
    eng::setLogSink([](const std::string& line) { logLines().push_back(line); });
    eng::FileUtils::instance().setWritablePath(text(env, folder));
    eng::UserDefault::instance().reset();
    eng::SecureStore::instance().reset();
    eng::SecureStore::instance().setString("password_string_key", "acct-pass-9");
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setDesignResolutionSize(640, 960, eng::ResolutionPolicy::ShowAll);
    d.runWithScene(eng::Scene::create());
    eng::ChannelSdk& sdk = eng::ChannelSdk::instance();
    sdk.reset();
    sdk.setInitReply(-1);
    sdk.setUserPluginPresent(true);
    sdk.userPluginForScripting()->setUserId("chan-77");
    sdk.loadPlugins();
    MyListener::sharedListener()->attachChannelListener();
    serverID_str = "12";
    VelaSFSListener::sharedListener()->setScreens(screens());
    eng::SoundEngine::instance().reset();
    eng::SoundEngine::instance().playBackgroundMusic("Music/home.mp3", true);
    soundSeen() = eng::SoundEngine::instance().callLog().size();
    ActivityEntries::rechargeBoxYanChi() = [](int result) { payResults().push_back(result); };
}

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_scriptUser(JNIEnv* env, jclass, jboolean loggedIn,
                                                                      jstring supported) {
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().getUserPlugin();
    user->setLoggedIn(loggedIn);
    std::vector<std::string> names;
    std::string all = text(env, supported), part;
    for (char c : all + ",") {
        if (c != ',') { part += c; continue; }
        if (!part.empty()) names.push_back(part);
        part.clear();
    }
    user->setSupportedFunctions(names);
    user->clearCalls();
}

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_userCalls(JNIEnv* env, jclass) {
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().getUserPlugin();
    std::vector<std::string> names;
    for (const auto& call : user->calls()) names.push_back(call.name);
    user->clearCalls();
    return javaText(env, join(names));
}

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_advance(JNIEnv*, jclass, jdouble seconds) {
    eng::Director::instance().advance(seconds);
}

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_registerSlot(JNIEnv* env, jclass, jstring slot, jboolean on) {
    if (on) screens()->registered.insert(text(env, slot));
    else screens()->registered.erase(text(env, slot));
}

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_deliveries(JNIEnv* env, jclass) {
    const std::string all = join(deliveries());
    deliveries().clear();
    return javaText(env, all);
}

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_chatCounts(JNIEnv* env, jclass) {
    const ChatStore& chat = VelaSFSListener::sharedListener()->chat;
    auto* first = chat.publicHistory->at<eng::Dictionary>(0);
    auto* last = chat.publicHistory->at<eng::Dictionary>(chat.publicHistory->count() - 1);
    return javaText(env, std::to_string(chat.slideQueue->count()) + "," + std::to_string(chat.publicHistory->count()) +
                             "," + (first ? first->stringForKey("message") : "") + "," +
                             (last ? last->stringForKey("message") : "") + "," +
                             (first ? first->stringForKey("nickname") : ""));
}

JNIEXPORT jint JNICALL Java_org_larchfield_sagatest_Probe_duelRoomId(JNIEnv*, jclass) {
    return UserInfo::shareSingleton()->duelRoomId;
}

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_setLoginMode(JNIEnv*, jclass, jint mode) {
    eng::UserDefault::instance().setIntegerForKey("lastTimeSelectLoginMode", mode);
}

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_userDefault(JNIEnv* env, jclass, jstring key) {
    eng::UserDefault::instance().reloadForTests();  // what was flushed, as a new process reads it
    return javaText(env, eng::UserDefault::instance().getStringForKey(text(env, key)));
}

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_deviceInfo(JNIEnv* env, jclass) {
    return javaText(env, infoDevice_string);
}

JNIEXPORT jint JNICALL Java_org_larchfield_sagatest_Probe_shareState(JNIEnv*, jclass) { return omnikitIsShare_int; }

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_soundLog(JNIEnv* env, jclass) {
    const auto& log = eng::SoundEngine::instance().callLog();
    const std::vector<std::string> fresh(log.begin() + static_cast<long>(soundSeen()), log.end());
    soundSeen() = log.size();
    return javaText(env, join(fresh));
}

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_setRechargeOpen(JNIEnv*, jclass, jboolean open) {
    MyListener::sharedListener()->registry.rechargeLayer =
        open ? reinterpret_cast<RechargeLayer*>(&rechargeMarker) : nullptr;
}

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_payResults(JNIEnv* env, jclass) {
    std::vector<std::string> parts;
    for (int r : payResults()) parts.push_back(std::to_string(r));
    payResults().clear();
    return javaText(env, join(parts));
}

JNIEXPORT jint JNICALL Java_org_larchfield_sagatest_Probe_logCount(JNIEnv* env, jclass, jstring part) {
    const std::string wanted = text(env, part);
    int count = 0;
    for (const auto& line : logLines()) count += line.find(wanted) != std::string::npos;
    return count;
}

JNIEXPORT jboolean JNICALL Java_org_larchfield_sagatest_Probe_bridgeIsJni(JNIEnv*, jclass) {
    return dynamic_cast<eng::JniJavaBridge*>(&eng::JavaBridge::current()) != nullptr && eng::JniJavaBridge::javaVM();
}

}  // extern "C"
