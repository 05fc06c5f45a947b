// The request road end to end: MyListener through the real HTTP client against the loopback
// test server; time moves only when a test advances the engine's clock.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/MyListener.h"
#include "Frame/PendingReceipt.h"
#include "Frame/RequestRoad.h"
#include "Frame/RetryStore.h"
#include "Frame/UserInfo.h"
#include "Other/PopBox.h"
#include "Other/PopupLayer.h"
#include "Other/WaitingLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpResponse.h"
#include "engine/ui/LabelTTF.h"
#include "support/PlistWriter.h"
#include "support/FaultServer.h"
#include "support/SceneFixture.h"
#include "support/TempDirs.h"
#include "support/TestServer.h"
#include "support/Wait.h"

using testkit::Reply;

namespace {

// The give-up box shows this text followed directly by the tag of the dropped request.
const char* const kGiveUpText = "数据异常，如尝试后未能解决！请截屏联系相关客服协助处理。\n";

// Looks at direct children and keeps their order; a null parent gives an empty list. The pointers
// are not retained, so use them before the scene changes.
template <class T>
std::vector<T*> childrenOf(eng::Node* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (eng::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    }
    return found;
}

// The listener, the HTTP client and the player are shared by the whole process, so set-up and
// tear-down both put them back to a known state; otherwise a test would see requests or screens of
// the one before.
class RequestRoadTest : public testkit::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The cookie file lies in the test's own temporary folder, so a session cookie from one
        // test does not reach the next.
        eng::HttpClient::getInstance()->setCookieFilename(dirs.writablePath() + "cookieFile.txt");
        // Both timeouts are shorter than the 10 s that until() waits, so a stuck connection fails
        // as a request before the wait gives up.
        eng::HttpClient::getInstance()->setTimeoutForConnect(5);
        eng::HttpClient::getInstance()->setTimeoutForRead(5);
        listener()->retryStore().clear();
        listener()->registry = ScreenRegistry();
        // Both base addresses have to point at the loopback server: most tests send through the
        // first, while the server list uses the second.
        serverUrl_str = server.base();
        GLOBAL_SERVERURL_URL = server.base();
        currentScene_int = 0;
        UserInfo::releaseUserInfo();
    }
    void TearDown() override {
        // The client goes first so that no new replies arrive; draining the queue then runs the
        // callbacks already posted, which may still write to the store or the registry. Clearing
        // those comes after, or a late callback could fill them again.
        eng::HttpClient::destroyInstance();
        eng::MainThreadQueue::instance().drain();
        listener()->retryStore().clear();
        listener()->registry = ScreenRegistry();
        SceneFixture::TearDown();
        UserInfo::releaseUserInfo();
        // Several tests install a sink that captures their local variables. Removing it here
        // covers a test that ended early at a failed ASSERT, whose locals are gone.
        eng::setLogSink(nullptr);
        eng::AutoreleasePool::instance().drain();
    }

    static MyListener* listener() { return MyListener::sharedListener(); }
    static eng::Scene* scene() { return runningScene(); }
    static RetryStore& store() { return listener()->retryStore(); }

    // The third argument asks for the waiting layer. Sending twice under one tag before a reply
    // updates one store entry.
    void send(const std::string& tag, const std::string& body = "a=1") {
        listener()->sendRequest(serverUrl_str + tag, tag, true, body);
    }
    // Waits (real time) for the replies of the HTTP worker to be delivered on the main loop.
    static bool until(const std::function<bool()>& done) { return testkit::waitUntil(done, 10); }
    // True once the store has no entry for the tag. That says the request is finished, not that it
    // succeeded: a failure that is not retried also passes, and so does a tag that was not sent.
    static bool answered(const std::string& tag) {
        return until([&] { return store().entryFor(tag) == nullptr; });
    }
    // A failed request stays in the store with a mark until the retry pass picks it up, so this
    // holds between the failure and the next advance().
    static bool failed(const std::string& tag) {
        return until([&] { return store().isMarked(tag); });
    }
    // Moves the engine's clock, which drives retry passes and self-closing boxes. It does not wait
    // for the network; until() does that in real time.
    static void advance(double seconds) { eng::Director::instance().advance(seconds); }

    static std::size_t waitingLayers() { return childrenOf<WaitingLayer>(scene()).size(); }
    // Texts come in child order, so back() is the box nearest the end of the scene's list.
    static std::vector<std::string> popTexts() {
        std::vector<std::string> texts;
        for (PopBox* box : childrenOf<PopBox>(scene())) texts.push_back(box->getLabel()->getString());
        return texts;
    }
    static std::vector<std::string> warnTexts() {
        std::vector<std::string> texts;
        for (WarnBox* box : childrenOf<WarnBox>(scene())) texts.push_back(box->getLabel()->getString());
        return texts;
    }

    testkit::TempDirs dirs;
    testkit::TestServer server;
};

TEST_F(RequestRoadTest, TwoRequestsInFlightShareOneWaitingLayer) {
    server.reply("task!listTasks", Reply::json(R"({"res":0})"));
    // The one-second delay keeps this request open while the checks after the first reply run.
    server.reply("mall!listProducts", Reply::json(R"({"res":0})").after(1.0));
    send("task!listTasks");
    send("mall!listProducts");
    // The second send finds the layer already there and must not stack another, since one reply
    // takes the cover away.
    EXPECT_EQ(waitingLayers(), 1u);
    EXPECT_NE(scene()->getChildByTag(MyListener::kWaitingLayerTag), nullptr);

    ASSERT_TRUE(answered("task!listTasks"));
    EXPECT_NE(store().entryFor("mall!listProducts"), nullptr) << "the slow one is still running";
    EXPECT_EQ(waitingLayers(), 0u) << "the first reply uncovers the screen";
    ASSERT_TRUE(answered("mall!listProducts"));
    EXPECT_EQ(listener()->lastRoute().tag, "mall!listProducts");
}

TEST_F(RequestRoadTest, TheSameTagTwiceBeforeAReplyIsOneEntryWithTwoSends) {
    // Without the delay the first reply could arrive before the second send, and the two would no
    // longer share an entry.
    server.reply("gu!gainFightInfo", Reply::json(R"({"res":0})").after(0.5));
    send("gu!gainFightInfo", "x=1");
    send("gu!gainFightInfo", "x=2");
    ASSERT_EQ(store().size(), 1u);
    // The entry counts both sends but keeps the newest body, so a retry would send x=2.
    EXPECT_EQ(store().sendCount("gu!gainFightInfo"), 2);
    EXPECT_EQ(store().entryFor("gu!gainFightInfo")->stringForKey("data"), "x=2");
    // Sharing an entry does not merge the traffic: both requests reach the server.
    ASSERT_TRUE(server.waitForRequests("gu!gainFightInfo", 2));
    ASSERT_TRUE(answered("gu!gainFightInfo"));
}

TEST_F(RequestRoadTest, SixFailedSendsGiveTheConfirmBoxAndDropTheRequest) {
    const std::string tag = "city!buyHS";
    server.reply(tag, Reply::text("busy", 503));
    send(tag);
    // In round 1 the first send fails with a count of 1, and the advance makes the retry pass send
    // number 2. In round 6 the count is 6, and the pass drops the request and shows the confirm
    // box, so the server has seen six requests, not seven.
    for (int sends = 1; sends <= 6; ++sends) {
        ASSERT_TRUE(failed(tag)) << "send " << sends;
        EXPECT_EQ(store().sendCount(tag), sends);
        EXPECT_TRUE(warnTexts().empty());
        EXPECT_EQ(waitingLayers(), 1u) << "the waiting layer stays while retrying";
        // Slightly more than the 3 s retry delay, so one pass is due in this step and a second is
        // not.
        advance(3.1);
    }
    EXPECT_EQ(server.count(tag), 6u);
    EXPECT_EQ(store().entryFor(tag), nullptr);
    // Exactly one box: the loop has already checked that none appeared during the retries.
    EXPECT_EQ(warnTexts(), std::vector<std::string>{kGiveUpText + tag});
    EXPECT_EQ(waitingLayers(), 0u);
    advance(3.1);
    EXPECT_EQ(server.count(tag), 6u) << "nothing is sent after the give-up";
}

TEST_F(RequestRoadTest, OneRetryPassServesEveryFailureOfItsWindow) {
    // Two different tags fail within the same 3.0 s: each is sent again once.
    server.enqueue("task!listTasks", Reply::dropped());
    // A queued answer is used once, before the standing one set by reply(); the first send
    // therefore fails and the retry succeeds.
    server.enqueue("mall!listProducts", Reply::text("oops", 500));
    server.reply("task!listTasks", Reply::json(R"({"res":0})"));
    server.reply("mall!listProducts", Reply::json(R"({"res":0})"));
    send("task!listTasks");
    send("mall!listProducts");
    // Both failures must be marked before the clock moves, or the single pass below would find
    // just one of them.
    ASSERT_TRUE(failed("task!listTasks"));
    ASSERT_TRUE(failed("mall!listProducts"));
    EXPECT_EQ(listener()->failedTag().empty(), false);
    advance(3.1);
    ASSERT_TRUE(answered("task!listTasks"));
    ASSERT_TRUE(answered("mall!listProducts"));
    // Two each: the failed send and one retry. A pass for each failure would risk sending a tag
    // more often.
    EXPECT_EQ(server.count("task!listTasks"), 2u);
    EXPECT_EQ(server.count("mall!listProducts"), 2u);
    EXPECT_TRUE(store().empty());
}

TEST_F(RequestRoadTest, TheServerListMovesToTheUrgentServerAfterItsEighthFailedSend) {
    // A second server plays the urgent one, so its own counter shows where the request went after
    // the move.
    testkit::TestServer urgent;
    urgent.reply("servers!showServers", Reply::json(R"({"res":0})"));
    eng::Dictionary* config = eng::Dictionary::create();
    // The urgent address comes from configuration.plist, under serverrequest_urgent and
    // server_url; the file has to exist before the eighth failure.
    eng::Dictionary* urgentSection = eng::Dictionary::create();
    urgentSection->setString(urgent.base(), "server_url");
    config->setObject(urgentSection, "serverrequest_urgent");
    ASSERT_TRUE(testkit::PlistWriter::writeFile(dirs.resourceRoot() + "configuration.plist", config));
    // The login scene is the one that asks again.
    LoginLayer* login = LoginLayer::create();
    scene()->addChild(login);
    login->unscheduleAllSelectors();  // no aggregator poll in this test

    const std::string tag = "servers!showServers";
    server.reply(tag, Reply::text("down", 502));
    // This request starts from GLOBAL_SERVERURL_URL, the address that the move replaces.
    listener()->sendRequest(GLOBAL_SERVERURL_URL + tag, tag, false);
    EXPECT_EQ(waitingLayers(), 0u) << "the server list runs without the waiting layer";
    // Eight sends fail at the old address. The pass after the eighth switches the address and
    // empties the store, and the login scene's own request then makes the single entry checked
    // below.
    for (int sends = 1; sends <= 8; ++sends) {
        ASSERT_TRUE(failed(tag)) << "send " << sends;
        // Each failure of the server list shows a box at once, unlike the silent retries of other
        // tags, so the last box is the one to look at.
        EXPECT_EQ(popTexts().back(), "服务器请求错误！\n" + tag);
        advance(3.1);
    }
    EXPECT_TRUE(warnTexts().empty()) << "the server list is never given up";
    EXPECT_EQ(server.count(tag), 8u);
    // The address changes for the whole program, not just for the one entry; SetUp puts it back
    // for the next test.
    EXPECT_EQ(GLOBAL_SERVERURL_URL, urgent.base());
    ASSERT_EQ(store().size(), 1u) << "the old entries went; the login scene asked again";
    EXPECT_EQ(store().entryFor(tag)->stringForKey("url"), urgent.base() + tag);
    EXPECT_TRUE(answered(tag));
    EXPECT_EQ(urgent.count(tag), 1u);
}

TEST_F(RequestRoadTest, RepliesOfEveryJsonKindTakeTheirOwnRoad) {
    // An empty object and a list end the request unrouted, the first with a box. Text that is not
    // JSON is routed without a reply and keeps its entry. A bare number is routed without a reply
    // too, but its entry goes and a toast joins the box.
    const struct {
        const char* body;
        bool entryStays;
        bool routed;
        bool routedWithReply;
        std::vector<std::string> boxes;
        bool toast;
    } cases[] = {
        {"{}", false, false, false, {"数据异常,请重新操作"}, false},
        {"<html>502</html>", true, true, false, {"数据异常，请重试，如果仍然不能正常游戏请联系客服"}, false},
        {"[1, 2]", false, false, false, {}, false},
        {"42", false, true, false, {"数据异常，请重试，如果仍然不能正常游戏请联系客服"}, true},
        {R"({"res":0,"n":1})", false, true, true, {}, false},
    };
    for (const auto& c : cases) {
        // Boxes and toasts of the case before would otherwise be counted in this one.
        scene()->removeAllChildren();
        store().clear();
        // The count runs on across cases, so it is the change from this value that shows whether a
        // reply was routed.
        const unsigned long routedBefore = listener()->routedCount();
        server.reply("cityIn!intoCity", Reply::text(c.body));
        send("cityIn!intoCity");
        // Neither sign is enough alone: the HTML body leaves its entry in place, and the empty
        // object is not routed.
        ASSERT_TRUE(until([&] {
            return listener()->routedCount() != routedBefore || store().entryFor("cityIn!intoCity") == nullptr;
        })) << c.body;
        EXPECT_EQ(store().entryFor("cityIn!intoCity") != nullptr, c.entryStays) << c.body;
        EXPECT_EQ(listener()->routedCount() != routedBefore, c.routed) << c.body;
        if (c.routed) {
            EXPECT_EQ(listener()->lastRoute().hadReply, c.routedWithReply) << c.body;
        }
        EXPECT_EQ(popTexts(), c.boxes) << c.body;
        const auto toasts = childrenOf<PopupLayer>(scene());
        EXPECT_EQ(toasts.size(), c.toast ? 1u : 0u) << c.body;
        if (c.toast && !toasts.empty()) {
            EXPECT_EQ(toasts[0]->getLabel()->getString(), "服务器异常");
        }
        // The waiting layer must go for each kind of body, even those that are not routed, or the
        // screen would stay covered.
        EXPECT_EQ(waitingLayers(), 0u) << c.body;
        server.clearReplies();
    }
}

TEST_F(RequestRoadTest, ResultTenEmptiesTheStoreAndItsBoxLeadsBackToTheLoginScene) {
    // Puts a second entry in the store without sending it. An empty store afterwards proves that
    // result 10 clears everything, not just the tag that was answered.
    listener()->copyCommunicationDataStorage(serverUrl_str + "task!listTasks", "task!listTasks", true, "");
    server.reply("gu!shakeDice", Reply::json(R"({"res":10,"message":"您的账号已在别处登录"})"));
    send("gu!shakeDice", "diceNum=1&shakeNo=3");
    ASSERT_TRUE(answered("gu!shakeDice"));
    EXPECT_TRUE(store().empty());
    EXPECT_EQ(popTexts(), std::vector<std::string>{"您的账号已在别处登录"});
    EXPECT_NE(listener()->lastRoute().tag, "gu!shakeDice") << "a res 10 reply is not routed";

    // The box acts by itself after about 2 s. SetUp set currentScene_int to 0, so the 15 below
    // comes from the box's action.
    advance(2.1);  // the box presses its own button
    EXPECT_EQ(currentScene_int, 15);
    EXPECT_TRUE(popTexts().empty());
}

TEST_F(RequestRoadTest, ResultOneIsRoutedForTheDiceAndShownForOtherTags) {
    // For the dice the same result code goes to the screen's handler, and no box is shown.
    server.reply("gu!shakeDice", Reply::json(R"({"res":1,"message":"体力不足"})"));
    send("gu!shakeDice");
    ASSERT_TRUE(answered("gu!shakeDice"));
    EXPECT_EQ(listener()->lastRoute().tag, "gu!shakeDice");
    EXPECT_TRUE(listener()->lastRoute().hadReply);
    EXPECT_TRUE(popTexts().empty());

    server.reply("city!buyHS", Reply::json(R"({"res":1,"message":"铜币不足"})"));
    send("city!buyHS");
    ASSERT_TRUE(answered("city!buyHS"));
    // The last route still names the dice, which shows that the second reply did not pass through
    // the router.
    EXPECT_EQ(listener()->lastRoute().tag, "gu!shakeDice") << "not routed";
    EXPECT_EQ(popTexts(), std::vector<std::string>{"铜币不足"});
    advance(2.1);
    EXPECT_TRUE(popTexts().empty()) << "closes by itself";

    // The purchase confirmation (empty tag) forgets its receipt and waits for a tap.
    PendingReceipt::store("receipt-1");
    // An empty tag means the request goes to the base address itself, and the reply is registered
    // under the empty path.
    server.reply("", Reply::json(R"({"res":1,"message":"订单无效"})"));
    listener()->sendRequest(serverUrl_str, "", true, "");
    ASSERT_TRUE(answered(""));
    EXPECT_EQ(PendingReceipt::read(), "");
    // The same 2.1 s that closed the previous box leaves this one open, so the player has to
    // answer it.
    advance(2.1);
    EXPECT_EQ(popTexts(), std::vector<std::string>{"订单无效"});
}

TEST_F(RequestRoadTest, AnUnknownResultIsRoutedAndLoggedWithItsTag) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // A positive code, a negative one and a number given as text all take the same road: routed
    // with the reply, no box, one mention in the log.
    for (const char* reply : {R"({"res":2,"info":"x"})", R"({"res":-3})", R"({"res":"7"})"}) {
        SCOPED_TRACE(reply);
        lines.clear();
        server.reply("task!listTasks", Reply::json(reply));
        send("task!listTasks");
        ASSERT_TRUE(answered("task!listTasks"));
        EXPECT_EQ(listener()->lastRoute().tag, "task!listTasks");
        EXPECT_TRUE(listener()->lastRoute().hadReply);
        EXPECT_TRUE(popTexts().empty());
        // One line has to hold the tag, "res" and "routed" together; finding them spread over
        // several lines would not do.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("task!listTasks") != std::string::npos && l.find("res") != std::string::npos &&
                   l.find("routed") != std::string::npos;
        }));
    }
    // The counter-check: a plain result 0 must not produce the "routed" line, so the log stays
    // free of it for normal replies.
    lines.clear();
    server.reply("task!listTasks", Reply::json(R"({"res":0})"));
    send("task!listTasks");
    ASSERT_TRUE(answered("task!listTasks"));
    eng::setLogSink(nullptr);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("routed") != std::string::npos; }));
}

// The log takes a line a request at its default level; the whole request and reply go only to
// a sink that asked for them.
TEST_F(RequestRoadTest, AWholeReplyReachesOnlyASinkThatOptedIn) {
    std::vector<std::string> lines;
    const auto mentions = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // The same exchange runs twice, first with a sink that names no level and then with one that
    // asks for Detail.
    for (const eng::LogLevel level : {eng::LogLevel::Info, eng::LogLevel::Detail}) {
        const bool detail = level == eng::LogLevel::Detail;
        SCOPED_TRACE(detail ? "detail" : "default");
        lines.clear();
        if (detail) eng::setLogSink([&](const std::string& line) { lines.push_back(line); }, level);
        else eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
        // The reply and the request carry different markers, so the log can be searched for each
        // body separately.
        server.reply("task!listTasks", Reply::json(R"({"res":0,"marker":"reply-body-7"})"));
        send("task!listTasks", "form=request-body-3");
        ASSERT_TRUE(answered("task!listTasks"));
        eng::setLogSink(nullptr);
        EXPECT_TRUE(mentions("task!listTasks")) << "the request's line";
        // Both checks work in two directions: the bodies must be missing by default and must be
        // present at Detail.
        EXPECT_EQ(mentions("reply-body-7"), detail);
        EXPECT_EQ(mentions("request-body-3"), detail);
    }
}

TEST_F(RequestRoadTest, CentralKeysUpdateThePlayerOnAnyReply) {
    UserInfo* user = UserInfo::shareSingleton();
    // Gives the player four task flags and one award waiting, the starting values for the sums
    // below.
    user->initInfo(dynamic_cast<eng::Dictionary*>(
        eng::json::parse(R"({"taskStatus":[2,0,0,0],"awardTaskNum":1,"dailyTaskStatus":0})")));
    // The reached achievements are shown as well as counted.
    std::vector<int> shownIds;
    // Takes the place of the real achievement list: it records the ids and returns a node whose
    // tag, 4321, lets the test find it in the scene.
    listener()->links.achievementList = [&](eng::Array* ids) -> eng::Node* {
        for (std::size_t i = 0; ids && i < ids->count(); ++i) shownIds.push_back(eng::readInt(ids->objectAtIndex(i)));
        eng::Node* list = eng::Node::create();
        list->setTag(4321);
        return list;
    };
    server.reply("task!gainAward", Reply::json(R"({"res":0,"task":3,"taskIds":[11,12],"dailyTaskStatus":1})"));
    send("task!gainAward");
    const bool replied = answered("task!gainAward");
    // The link refers to shownIds, a local. It is removed before the ASSERT, which would leave the
    // function at once and skip the removal.
    listener()->links.achievementList = nullptr;
    ASSERT_TRUE(replied);
    // Task 3 is the third flag, so index 2 turns to 1. The count goes from 1 to 3 because taskIds
    // holds two ids, and dailyTaskStatus takes the value sent.
    EXPECT_EQ(eng::readInt(user->taskStatus->objectAtIndex(2)), 1);
    EXPECT_EQ(user->awardTaskNum, 3);
    EXPECT_EQ(user->dailyTaskStatus, 1);
    EXPECT_EQ(shownIds, (std::vector<int>{11, 12}));
    EXPECT_NE(scene()->getChildByTag(4321), nullptr);

    // A task number outside the known flags is ignored instead of writing past the list.
    server.reply("task!gainAward", Reply::json(R"({"res":0,"task":9})"));
    send("task!gainAward");
    ASSERT_TRUE(answered("task!gainAward"));
    // Still four flags: task 9 neither wrote past the end nor made the list longer.
    EXPECT_EQ(user->taskStatus->count(), 4u);
}

TEST_F(RequestRoadTest, TheOnlineFlagIsNeitherRetriedNorShown) {
    server.reply("gu!updateOnlineStatus", Reply::text("down", 500));
    send("gu!updateOnlineStatus", "online=0&account=a");
    // The server answers 500, yet the entry leaves the store at once because this tag is not kept
    // for a retry.
    ASSERT_TRUE(answered("gu!updateOnlineStatus"));
    advance(3.1);
    // By now a retry pass would have run; a count of 1 shows there was none.
    EXPECT_EQ(server.count("gu!updateOnlineStatus"), 1u);
    EXPECT_TRUE(popTexts().empty());
    EXPECT_TRUE(warnTexts().empty());
}

TEST_F(RequestRoadTest, UserInfoReplyRefreshesThePlayerAndAsksForTheNews) {
    // This reply has no "res" key and is still applied to the player.
    server.reply("gu!gainUserInfo", Reply::json(R"({"dices":33,"serverTime":1500000000000,"god":110})"));
    server.reply("gu!gainNewInfo", Reply::json(R"({"unReadNum":7,"gold":120})"));
    listener()->sendRequest(serverUrl_str + "gu!gainUserInfo", "gu!gainUserInfo", false);
    ASSERT_TRUE(answered("gu!gainUserInfo"));
    EXPECT_EQ(UserInfo::shareSingleton()->dices, 33);
    EXPECT_EQ(listener()->vigourPeriod(), 20);
    // The test does not send gu!gainNewInfo; the handling of the user info reply does, as a GET
    // without a body of its own.
    ASSERT_TRUE(server.waitForRequests("gu!gainNewInfo", 1));
    EXPECT_EQ(server.last("gu!gainNewInfo").method, "GET");
    // The follow-up request may not be in the store yet when the test looks, so the wait is on the
    // value it brings instead.
    ASSERT_TRUE(until([] { return UserInfo::shareSingleton()->unReadNum == 7; }));
    EXPECT_EQ(UserInfo::shareSingleton()->gold, 120);
}

TEST_F(RequestRoadTest, UserInfoReplyTurnsTheGodAtThePlayersSideAndRefreshesTheVigour) {
    // These values give a level 10 player a cap of 52, which agrees with 50 + 10 / 5 and appears
    // after the slash in "33/52".
    dataGlobal_dic = dynamic_cast<eng::Dictionary*>(eng::json::parse(R"({"vigor":{"basis":50,"level":5}})"));
    eng::RefPtr<eng::Node> map(eng::Node::create());
    eng::RefPtr<eng::Sprite> godSprite(eng::Sprite::create());
    eng::RefPtr<eng::LabelTTF> vigour(eng::LabelTTF::create("", "Arial", 20));
    listener()->registry.mainMapLayer = reinterpret_cast<MainMapLayer*>(map.get());        // only compared
    listener()->registry.mainInterface = reinterpret_cast<MainInterface*>(map.get());      // only compared
    // The links hand out the real sprite and label in place of the screens' own parts, so the
    // registry's cast pointers need not be real screens.
    listener()->links.mapGodStage = [&](MainMapLayer*) { return MapGodStage{map.get(), nullptr, godSprite.get()}; };
    listener()->links.hudGauges = [&](MainInterface*) {
        HudGauges hud;
        hud.vigourLabel = vigour.get();
        return hud;
    };
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // Both frames must be in the cache before the replies come, since the handler picks them by
    // name. They have no texture; the test reads just the frame name.
    for (const char* name : {"God30D4.png", "GodNull.png"})
        frames.addSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 10, 10)), name);
    // With god 30 and direction 3 the expected picture is God30D4.png turned over: this side
    // reuses another side's drawing, mirrored.
    UserInfo::shareSingleton()->direction = 3;
    UserInfo::shareSingleton()->level = 10;  // cap 52

    server.reply("gu!gainUserInfo", Reply::json(R"({"dices":33,"god":30})"));
    listener()->sendRequest(serverUrl_str + "gu!gainUserInfo", "gu!gainUserInfo", false);
    const bool first = answered("gu!gainUserInfo");
    // Saved now because the second reply changes the same sprite and label.
    const std::string firstFrame = godSprite->frameName();
    const bool firstMirrored = godSprite->isFlipX();
    const std::string firstVigour = vigour->getString();

    server.reply("gu!gainUserInfo", Reply::json(R"({"dices":34})"));  // the god has left
    listener()->sendRequest(serverUrl_str + "gu!gainUserInfo", "gu!gainUserInfo", false);
    const bool second = answered("gu!gainUserInfo");

    // Clean-up comes before the ASSERT: the links and the cached frames outlive the test, and an
    // early return would leave them pointing at local objects.
    listener()->links = ScreenLinks();
    frames.removeSpriteFrameByName("God30D4.png");
    frames.removeSpriteFrameByName("GodNull.png");
    dataGlobal_dic.reset();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(firstFrame, "God30D4.png");
    EXPECT_TRUE(firstMirrored);
    EXPECT_EQ(firstVigour, "33/52");
    // A reply without "god" puts the empty frame in place, rather than leaving the old god
    // standing.
    EXPECT_EQ(godSprite->frameName(), "GodNull.png");
    EXPECT_TRUE(godSprite->isFlipX()) << "without a god the mirroring stays";
    EXPECT_EQ(vigour->getString(), "34/52");
}

TEST_F(RequestRoadTest, SecretsNeverReachTheLog) {
    std::vector<std::string> lines;
    // Detail is the level that writes whole requests and replies, so it is the one where a secret
    // could show.
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); }, eng::LogLevel::Detail);
    // One marker word is hidden in three places, the reply's token, the session cookie and the
    // password sent below, so a single search covers them.
    server.reply("account!login", Reply::json(R"({"res":0,"token":"tok-SECRET-42"})").withCookie("JSESSIONID", "sid-SECRET-7"));
    send("account!login", "account=ann&password=pw-SECRET-1");
    ASSERT_TRUE(answered("account!login"));
    eng::setLogSink(nullptr);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    // Shows that the request's body really was logged with the password left out; an empty log
    // would pass the loop above as well.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("account=ann") != std::string::npos; }));
}

// A reply is applied once per send: a second one under the same tag (a server answering
// twice) is logged and dropped, while two sends of one tag each get their reply.
TEST_F(RequestRoadTest, AReplyWithNoSendOutstandingIsDropped) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    UserInfo* player = UserInfo::shareSingleton();
    player->gold = 100;
    const std::string tag = "gu!gainShareAward";
    server.reply(tag, Reply::json(R"({"res":0,"addedGold":5})"));
    // Two sends go out under one tag before any reply, so two replies are due: 100 + 5 + 5 = 110
    // gold.
    listener()->sendRequest(serverUrl_str + tag, tag, false);
    listener()->sendRequest(serverUrl_str + tag, tag, false);
    EXPECT_EQ(listener()->requests().outstandingSends(tag), 2);
    ASSERT_TRUE(until([&] { return player->gold == 110; }));
    // Each reply used up one outstanding send, so the next one under this tag has none to answer.
    EXPECT_EQ(listener()->requests().outstandingSends(tag), 0);

    // Builds a successful reply by hand and gives it straight to the callback, with no request
    // behind it. The RefPtr holds its own reference, so release() gives up the one from new and
    // the response is freed when the lambda ends.
    const auto replyAgain = [&](const std::string& replyTag, const std::string& body) {
        eng::HttpRequest* request = eng::HttpRequest::create();
        request->setTag(replyTag);
        eng::RefPtr<eng::HttpResponse> response(new eng::HttpResponse(request));
        response->release();
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        listener()->responseCallback(nullptr, response.get());
    };
    const unsigned long routed = listener()->routedCount();
    replyAgain(tag, R"({"res":0,"addedGold":5})");
    // Applying the extra reply would have made this 115.
    EXPECT_EQ(player->gold, 110);
    EXPECT_EQ(listener()->routedCount(), routed);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("gu!gainShareAward answers no send outstanding") != std::string::npos;
    }));
    // A tag the game never sends itself is taken as it comes.
    replyAgain("city!enterLT", R"({"res":0})");
    // One more than before: the dropped reply did not count, and this one did, although no send
    // was outstanding for it.
    EXPECT_EQ(listener()->routedCount(), routed + 1);
    EXPECT_EQ(listener()->lastRoute().tag, "city!enterLT");
    eng::setLogSink(nullptr);
}

// The server closes a kept connection just as a purchase arrives: the client does not send it
// again by itself; the road's retry pass sends it once more, counted, 3 s later.
TEST_F(RequestRoadTest, APurchaseLostUnderAClosingConnectionIsSentAgainOnlyAsACountedRetry) {
    testkit::FaultServer faults;
    // The server breaks the connection under the second request, so the first purchase goes
    // through and leaves a kept connection to reuse.
    faults.closeUnderRequest(2);
    serverUrl_str = faults.url("");
    send("mall!buy", "propId=70&num=1");
    ASSERT_TRUE(answered("mall!buy"));
    send("mall!buy", "propId=70&num=2");
    ASSERT_TRUE(failed("mall!buy"));
    // Two requests for two sends: the client did not repeat the lost one by itself, which could
    // have bought the item twice.
    EXPECT_EQ(faults.count(), 2u);
    // This "num" is the entry's own send count, not the num=2 in the body. It is 1 because the
    // first purchase was answered and its entry removed, so counting began anew.
    EXPECT_EQ(store().entryFor("mall!buy")->intForKey("num"), 1);
    // The exact delay is enough to make the retry pass due.
    advance(MyListener::kRetryDelay);
    ASSERT_TRUE(answered("mall!buy"));
    const auto requests = faults.requests();
    ASSERT_EQ(requests.size(), 3u);  // three sends the road counted, three requests
    // The retry repeats the lost purchase unchanged, and over a new connection, since the old one
    // was closed.
    EXPECT_EQ(requests[2].body, "propId=70&num=2");
    EXPECT_NE(requests[2].connection, requests[1].connection);
}

TEST_F(RequestRoadTest, AScreenChangeRunsTheDeferredSetUpOnce) {
    // Does not do the work at once but schedules it for a later frame, under the name checked
    // here.
    listener()->removeTexturesScheduler();
    eng::Scheduler& scheduler = eng::Director::instance().scheduler();
    EXPECT_TRUE(scheduler.isScheduled(listener(), "removeMyUnusedTextures"));
    // One step runs the job, and the job must then be off the schedule, or it would run again on
    // later frames.
    advance(0.1);
    EXPECT_FALSE(scheduler.isScheduled(listener(), "removeMyUnusedTextures"));
}

}  // namespace
