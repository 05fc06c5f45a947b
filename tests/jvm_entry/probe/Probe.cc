// Test-only native library of the JVM entry test: it links against libsaga.so, so it scripts
// and reads the very stand-ins and singletons that the library's entries use.
#include <jni.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "City/RechargeLayer.h"
#include "Frame/ActivityEntries.h"
#include "Other/PopBox.h"
#include "engine/base/MainThreadQueue.h"
#include "Frame/ScreenLinks.h"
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
#include "engine/services/HttpClient.h"
#include "engine/services/JniJavaBridge.h"
#include "engine/services/SoundEngine.h"

namespace {

// Scripts the library's singletons for a Java harness and reads back what its JNI entries did.
// setUp must run first: it resets the stores, director, channel SDK and sound engine, then
// installs recording links and marker screens. Afterwards the harness calls library entries and
// asks the probe for results. Recorders push into function-local lists that live for the whole
// process. The readers of deliveries, pay results, plugin calls and sounds report only what is new
// since their last call, while log counts keep growing.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}
// Filled by the recording links below and by takeRouted. The Java-facing reader empties it, so
// each answer covers one step of the harness.
std::vector<std::string>& deliveries() {
    static std::vector<std::string> list;
    return list;
}
std::vector<int>& payResults() {
    static std::vector<int> list;
    return list;
}

// Number of sound-log entries already reported. The engine's log is left whole, and this index
// marks where the next answer starts.
std::size_t& soundSeen() {
    static std::size_t seen = 0;
    return seen;
}

// {"pause", "destroy"} gives "pause,destroy" and an empty list gives "". The comma depends on the
// text built so far, so empty entries at the front leave no trace.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// The duel screens as links that record; slots marked registered hold a marker address (the
// rows of screens not yet built only compare it with null).
char slotMarker;
// Screen names switched on by registerSlot. Being a set, it takes the same name twice without
// effect, and one erase removes it.
std::set<std::string>& registered() {
    static std::set<std::string> names;
    return names;
}

// Answers a non-null address for a registered name and null otherwise. The address is that of a
// single char, so nothing may be read or called through the pointer.
template <class Screen>
Screen* marker(const char* name) {
    return registered().count(name) ? reinterpret_cast<Screen*>(&slotMarker) : nullptr;
}

// Rewrites these slots from the registered names, so it has to run again after each change of the
// set. A name that has no row here changes nothing in the registry.
void fillSlots() {
    ScreenRegistry& r = MyListener::sharedListener()->registry;
    r.pvpBattleLayer = marker<PVPBattleLayer>("PVPBattleLayer");
    r.firstAttack = nullptr;  // built: its rows would call into a marker
    r.readyBattle = nullptr;  // built: its rows would call into a marker
    r.immortalAssembly = marker<ImmortalAssembly>("ImmortalAssembly");
    r.fightRank = marker<FightRank>("FightRank");
    r.buyMerchandise = marker<BuyMerchandise>("BuyMerchandise");
    r.selectedCardPK = nullptr;  // the same
    r.ticketsConvert = marker<TicketsConvert>("TicketsConvert");
    r.userChat = marker<UserChat>("UserChat");
    r.mainMapLayer = marker<MainMapLayer>("MainMapLayer");
}

void installDuelLinks() {
    ScreenLinks& links = MyListener::sharedListener()->links;
    links.hallCreateLabelSlide = [](ImmortalAssembly*) { deliveries().push_back("createLabelSlide"); };
    // The hall slot holds a marker, never a real hall: its links only record.
    links.hallSetMyUserId = [](ImmortalAssembly*, int) {};
    links.hallAdvancedValues = [](ImmortalAssembly*) { return DuelHallValues{}; };
    links.hallMarkNewPrivateMessage = [](ImmortalAssembly*) {};
    links.duelHallScene = [] {
        deliveries().push_back("hallScene");
        return eng::Scene::create();
    };
    links.duelScene = [](eng::Dictionary*) { return eng::Scene::create(); };
    links.boardMapScene = [] { return eng::Scene::create(); };
}

// The handlers the latest extension reply reached, without their class.
void takeRouted() {
    // Keeps the part after the last "::", so "Hall::onReply" is recorded as "onReply". A name
    // without "::" is kept whole.
    for (const auto& d : VelaSFSListener::sharedListener()->lastDeliveries()) {
        const std::size_t cut = d.handler.rfind("::");
        deliveries().push_back(cut == std::string::npos ? d.handler : d.handler.substr(cut + 2));
    }
}

std::string text(JNIEnv* env, jstring s) { return eng::JniJavaBridge::fromJavaString(env, s); }
jstring javaText(JNIEnv* env, const std::string& s) { return eng::JniJavaBridge::newJavaString(env, s); }

// A marker for "the top-up screen is registered": the slot is only compared with null.
struct RechargeMarker {};
RechargeMarker rechargeMarker;

}  // namespace

extern "C" {

// The log sink goes in first so that lines written by the later steps are captured too. The SDK is
// reset before it is scripted, and its plugins load only after the reply, the user plugin and the
// user id are in place.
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
    // The plugin is used at once without a null check, so it has to be declared present on the
    // line before.
    sdk.userPluginForScripting()->setUserId("chan-77");
    sdk.loadPlugins();
    MyListener::sharedListener()->attachChannelListener();
    serverID_str = "12";
    installDuelLinks();
    fillSlots();
    eng::SoundEngine::instance().reset();
    eng::SoundEngine::instance().playBackgroundMusic("Music/home.mp3", true);
    // Taken after the music has started, so the set-up's own sound calls are not part of the first
    // soundLog answer.
    soundSeen() = eng::SoundEngine::instance().callLog().size();
    ActivityEntries::rechargeBoxYanChi() = [](int result) { payResults().push_back(result); };
}

// Sets the login state and the functions the user plugin claims to support, given as a
// comma-separated list. An empty list means that no function is supported.
JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_scriptUser(JNIEnv* env, jclass, jboolean loggedIn,
                                                                      jstring supported) {
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().getUserPlugin();
    user->setLoggedIn(loggedIn);
    std::vector<std::string> names;
    std::string all = text(env, supported), part;
    // The added comma closes the last name, which would otherwise stay in part. Empty pieces are
    // dropped, so "pause,,destroy" gives two names.
    for (char c : all + ",") {
        if (c != ',') { part += c; continue; }
        if (!part.empty()) names.push_back(part);
        part.clear();
    }
    user->setSupportedFunctions(names);
    // Forgets earlier calls, so the next userCalls shows only what happened under this script.
    user->clearCalls();
}

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_userCalls(JNIEnv* env, jclass) {
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().getUserPlugin();
    std::vector<std::string> names;
    for (const auto& call : user->calls()) names.push_back(call.name);
    user->clearCalls();
    return javaText(env, join(names));
}

// Requests sent in a step end (here: refused by a closed loopback port) before the clock moves
// on, so what they lead to never depends on how fast the HTTP thread was.
void settleRequests() {
    // Waits for at most 2000 sleeps of one millisecond, then goes on even if a request is still
    // pending. The drain afterwards runs on the calling thread what has been queued for the main
    // thread.
    for (int i = 0; i < 2000 && eng::HttpClient::pendingCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    eng::MainThreadQueue::instance().drain();
}

// Settles on both sides of the clock: first the requests sent by earlier steps, then those that
// the timers fired by this advance have sent.
JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_advance(JNIEnv*, jclass, jdouble seconds) {
    settleRequests();
    eng::Director::instance().advance(seconds);
    settleRequests();
}

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_registerSlot(JNIEnv* env, jclass, jstring slot, jboolean on) {
    if (on) registered().insert(text(env, slot));
    else registered().erase(text(env, slot));
    fillSlots();
}

JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_deliveries(JNIEnv* env, jclass) {
    // Comes before the join, so routed handlers follow the links' own records in the answer.
    takeRouted();
    const std::string all = join(deliveries());
    deliveries().clear();
    return javaText(env, all);
}

// Answers queue length, history length, first message, last message and the first sender's
// nickname. An entry that comes back null leaves its fields empty, so the reply still has four
// commas.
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

// Answers the entries added since the last call: with 5 in the log and 3 seen, the last 2. The log
// must not shrink in between, or the start would lie past its end; setUp therefore resets the log
// and the index together.
JNIEXPORT jstring JNICALL Java_org_larchfield_sagatest_Probe_soundLog(JNIEnv* env, jclass) {
    const auto& log = eng::SoundEngine::instance().callLog();
    const std::vector<std::string> fresh(log.begin() + static_cast<long>(soundSeen()), log.end());
    soundSeen() = log.size();
    return javaText(env, join(fresh));
}

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_openTopUp(JNIEnv*, jclass, jboolean open) {
    // Static so that the screen outlives this call and a later call with open false can find it.
    // Closing when nothing is open only sets the pay recorder again.
    static eng::RefPtr<RechargeLayer> screen;
    if (open) {
        // Nobody listens there: the requests stay in the retry store, which is what is counted.
        serverUrl_str = "http://127.0.0.1:1/";
        installScreenLinks(MyListener::sharedListener()->links);
        installDuelLinks();  // the duel slots hold markers: keep their recording links
        eng::ChannelSdk::instance().setPayPluginCount(1);
        screen = RechargeLayer::create();
        eng::Director::instance().runningScene()->addChild(screen.get());
        return;
    }
    if (screen) screen->removeFromParent();
    screen.reset();
    // Puts the recorder back, so results that arrive after closing go to payResults whatever was
    // installed while the screen was open.
    ActivityEntries::rechargeBoxYanChi() = [](int result) { payResults().push_back(result); };
}

// Counts over the whole log since the sink was installed, so a test of one step has to compare the
// values before and after it.
JNIEXPORT jint JNICALL Java_org_larchfield_sagatest_Probe_topUpListRequests(JNIEnv*, jclass) {
    int n = 0;
    for (const auto& line : logLines()) n += line.find("RechargeLayer: asking for the product list") != std::string::npos;
    return n;
}

JNIEXPORT jint JNICALL Java_org_larchfield_sagatest_Probe_messageBoxes(JNIEnv*, jclass) {
    int n = 0;
    // Looks only at direct children of the running scene; a box nested deeper is not counted.
    for (eng::Node* child : eng::Director::instance().runningScene()->getChildren()) n += dynamic_cast<PopBox*>(child) != nullptr;
    return n;
}

JNIEXPORT void JNICALL Java_org_larchfield_sagatest_Probe_channelPayResult(JNIEnv*, jclass, jint code) {
    if (eng::ChannelPayPlugin* plugin = eng::ChannelSdk::instance().getPayPlugin()) plugin->reportPayResult(code);
    // Runs the work the report has queued before returning, so Java can read its effects straight
    // away.
    eng::MainThreadQueue::instance().drain();
}

// This slot is not among those fillSlots rewrites, so a later registerSlot leaves it as set here.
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
    // Adds one per matching line, however often the text occurs in it. An empty text would match
    // every line.
    for (const auto& line : logLines()) count += line.find(wanted) != std::string::npos;
    return count;
}

JNIEXPORT jboolean JNICALL Java_org_larchfield_sagatest_Probe_bridgeIsJni(JNIEnv*, jclass) {
    // Needs both halves: the current bridge is the JNI one, and it holds a VM.
    return dynamic_cast<eng::JniJavaBridge*>(&eng::JavaBridge::current()) != nullptr && eng::JniJavaBridge::javaVM();
}

}  // extern "C"
