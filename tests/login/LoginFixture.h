/*
 * Puts process-wide state (director, channel user, listener, globals, scene factories) into a
 * known condition before a test and clears most of it afterwards. Tests usually call
 * startWithServerList() first, which runs the scene up to a read server list, and then act through
 * login() or the button helpers. Requests are followed by tag in the listener's retry store, while
 * the two test servers record what arrived. Time moves only through advance(), but replies arrive
 * in real time and are awaited with until().
 */
#pragma once
// The login scene on the director's manual clock against two loopback servers (the account
// server and one game server) through the real HTTP client, with the channel aggregator's user
// logged in and the next scenes replaced by marked stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/LoginNextScenes.h"
#include "Frame/MyListener.h"
#include "Frame/RetryStore.h"
#include "Frame/UserInfo.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/RecordingJavaBridge.h"
#include "engine/services/SoundEngine.h"
#include "support/SceneQuery.h"
#include "support/TempDirs.h"
#include "support/TestServer.h"
#include "support/Wait.h"

using testkit::Reply;

class LoginFixture : public ::testing::Test {
protected:
    static constexpr int kRoleCreationMark = 4101;
    static constexpr int kLoadingMark = 4102;
    static constexpr const char* kUserId = "player-7";

    void SetUp() override {
        eng::Director::instance().reset();
        eng::SoundEngine::instance().reset();
        bridge = std::make_shared<eng::RecordingJavaBridge>();
        eng::JavaBridge::setCurrent(bridge);
        eng::ChannelSdk& sdk = eng::ChannelSdk::instance();
        sdk.reset();
        sdk.setChannelId("000003");
        sdk.setUserPluginPresent(true);
        sdk.userPluginForScripting()->setLoggedIn(true);
        sdk.userPluginForScripting()->setUserId(kUserId);
        sdk.loadPlugins();
        listener()->retryStore().clear();
        listener()->registry = ScreenRegistry();
        GLOBAL_SERVERURL_URL = account.base();
        // Version and channel mark also travel joined: 54 and "000003" are expected as "000003v54"
        // in the server list request.
        GLOBAL_VERSION_NUMBER = 54;
        GLOBAL_LOGIN_MODE = 0;
        GLOBAL_CHANNEL_MARK = "000003";
        GLOBAL_SERVER_STATS_MARK = "android";
        serverUrl_str.clear();
        serverID_str.clear();
        need_email_valid_int = 0;
        currentScene_int = 0;
        isSwitching = false;
        // Drops the player of an earlier test, so that player data found later must come from this
        // test's login reply.
        UserInfo::releaseUserInfo();
        LoginNextScenes::setRoleCreation([] { return markedScene(kRoleCreationMark); });
        LoginNextScenes::setLoadingScreen([] { return markedScene(kLoadingMark); });
        eng::HttpClient::getInstance()->setTimeoutForConnect(5);
        eng::HttpClient::getInstance()->setTimeoutForRead(5);
    }

    // The client goes first and the queue is drained next, so callbacks already queued run while
    // the scene still exists and not in the following test. The autorelease pool comes last, to
    // pick up objects let go by the steps before it.
    void TearDown() override {
        eng::HttpClient::destroyInstance();
        eng::MainThreadQueue::instance().drain();
        eng::Director::instance().reset();
        listener()->retryStore().clear();
        listener()->registry = ScreenRegistry();
        listener()->links.loginScene = nullptr;
        LoginNextScenes::setRoleCreation(nullptr);
        LoginNextScenes::setLoadingScreen(nullptr);
        UserInfo::releaseUserInfo();
        eng::ChannelSdk::instance().reset();
        eng::JavaBridge::setCurrent(nullptr);
        eng::setLogSink(nullptr);
        eng::AutoreleasePool::instance().drain();
    }

    // The mark is the tag of an empty child, so a test can recognise the scene by looking up that
    // tag.
    static eng::Scene* markedScene(int mark) {
        eng::Scene* scene = eng::Scene::create();
        eng::Node* marker = eng::Node::create();
        scene->addChild(marker, 0, mark);
        return scene;
    }

    static MyListener* listener() { return MyListener::sharedListener(); }
    // Read from the registry at each call and null once the login scene has left its slot, so the
    // result must not be kept across a scene change.
    static LoginLayer* login() { return listener()->registry.loginLayer; }
    static eng::Scene* running() { return eng::Director::instance().runningScene(); }
    static void advance(double seconds) { eng::Director::instance().advance(seconds); }
    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
    static bool until(const std::function<bool()>& done) { return testkit::waitUntil(done, 10); }
    // Waits until the reply of the tag has been read (its retry entry is gone).
    static bool answered(const std::string& tag) {
        // A tag that was never sent has no entry either and counts as answered at once. Where that
        // matters, check the server's request count as well.
        return until([&] { return listener()->retryStore().entryFor(tag) == nullptr; });
    }

    // A game server entry of the server list, reached at this test's game server.
    std::string serverElement(const std::string& name, const std::string& extension, int group, int id,
                              int statement = 20) const {
        // Name and extension are pasted in unescaped, so they must hold no quotes or backslashes.
        // The port is read from the running server.
        return "{\"name\":\"" + name + "\",\"ip\":\"127.0.0.1\",\"port\":" + std::to_string(game.port()) +
               ",\"extension\":\"" + extension + "\",\"group\":" + std::to_string(group) +
               ",\"id\":" + std::to_string(id) + ",\"statement\":" + std::to_string(statement) + "}";
    }
    // Ends in a slash so that an action name can be appended directly, as in serverUrl_str +
    // "gu!createRole".
    std::string addressOf(const std::string& extension) const { return game.base() + extension + "/"; }

    // Runs the login scene and lets the aggregator poll ask for the server list, answered with
    // `listReply`; returns once the reply has been read.
    void startWithServerList(const std::string& listReply) {
        account.reply("servers!showServers", Reply::json(listReply));
        eng::Director::instance().runWithScene(LoginLayer::scene());
        ASSERT_NE(login(), nullptr);
        // Just over one second, so that the poll has come round once and sent the request.
        advance(1.05);
        // Waiting for the request first keeps answered() from passing on a request that was never
        // made. A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(account.waitForRequests("servers!showServers", 1));
        ASSERT_TRUE(answered("servers!showServers"));
    }

    // The list with three servers over two groups: "s1" and "s2" in group 10, "s3" in group 20.
    std::string threeServers(const std::string& extra = "") const {
        // `extra` goes in front of "results", so it must be empty or end with a comma.
        return "{" + extra + "\"results\":[" + serverElement("一区", "s1", 10, 1) + "," +
               serverElement("二区", "s2", 10, 2) + "," + serverElement("十一区", "s3", 20, 11) + "]}";
    }

    static std::vector<std::string> popTexts() {
        std::vector<std::string> texts;
        for (PopBox* box : testkit::findOfType<PopBox>(running())) texts.push_back(box->getLabel()->getString());
        return texts;
    }
    static std::vector<std::string> warnTexts() {
        std::vector<std::string> texts;
        for (WarnBox* box : testkit::findOfType<WarnBox>(running())) texts.push_back(box->getLabel()->getString());
        return texts;
    }
    // Compares the whole text, not a part of it.
    static bool hasPop(const std::string& text) {
        for (const std::string& shown : popTexts())
            if (shown == text) return true;
        return false;
    }

    // The menu item showing this picture inside `root` (its normal sprite is the child).
    static eng::MenuItem* buttonWithPicture(eng::Node* root, const std::string& picture) {
        // A picture may also be used outside a menu item, so matches with another kind of parent
        // are passed over.
        for (eng::Node* node : testkit::findByFrameName(root, picture)) {
            if (auto* item = dynamic_cast<eng::MenuItem*>(node->getParent())) return item;
        }
        return nullptr;
    }
    // Activates the item without a touch, so nothing lying above it can block the press. Use
    // testkit::tapNode where blocking is the point.
    static void press(eng::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        item->activate();
    }
    static eng::MenuItem* itemByTag(eng::Node* root, int tag) {
        for (eng::Node* node : testkit::allNodes(root)) {
            if (node->getTag() == tag)
                if (auto* item = dynamic_cast<eng::MenuItem*>(node)) return item;
        }
        return nullptr;
    }

    // The directories and servers belong to the test object, not to SetUp(). A test that calls
    // TearDown() and SetUp() between cases therefore keeps its ports and recorded requests.
    testkit::TempDirs dirs;
    testkit::TestServer account;
    testkit::TestServer game;
    std::shared_ptr<eng::RecordingJavaBridge> bridge;
};
