// The real-time road on the recording Java client: zone login, lobby and duel rooms, errors,
// the routing of extension replies, the rounds, the chat store and ignored events.
#include "RealtimeFixture.h"

#include "Other/PopBox.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/RealtimeEventEntry.h"

namespace platformtest {

// Looks only at direct children of the running scene, so a box left on a scene that was replaced
// is not found.
std::vector<std::string> RealtimeTest::boxTexts() {
    std::vector<std::string> texts;
    for (eng::Node* child : scene()->getChildren())
        if (auto* box = dynamic_cast<PopBox*>(child)) texts.push_back(box->getLabel()->getString());
    return texts;
}

namespace {

using Dispatch = RealtimeTest;

TEST_F(Dispatch, ConnectionLogsIntoTheZoneWithThePasswordOfEachLoginMode) {
    // Modes 2 and 0 send this stored account password; modes 3 and 1 send the fixed "000000" and
    // ignore it.
    eng::SecureStore::instance().setString("password_string_key", "acct-pass-9");
    struct Case {
        int mode;
        const char* password;
    };
    const Case cases[] = {{3, "000000"}, {1, "000000"}, {2, "acct-pass-9"}, {0, "acct-pass-9"}};
    for (const Case& c : cases) {
        eng::UserDefault::instance().setIntegerForKey("lastTimeSelectLoginMode", c.mode);
        // Calls and flag are reset for each mode, so the single login and the raised flag belong
        // to this pass and not to the one before.
        client->clearCalls();
        listener->loginFlag = false;
        event("connection", R"({"success":true})");
        const auto logins = client->calls("sendLoginRequest");
        ASSERT_EQ(logins.size(), 1u) << c.mode;
        // The user name is the channel user id set by the fixture, and the last argument is its
        // serverID_str "12" turned into an integer.
        EXPECT_EQ(logins[0].args[0].text, "chan-77");
        EXPECT_EQ(logins[0].args[1].text, c.password) << c.mode;
        EXPECT_EQ(logins[0].args[2].text, "VuDediv");
        EXPECT_EQ(logins[0].args[3].integer, 12);
        EXPECT_TRUE(listener->loginFlag);
        EXPECT_TRUE(overlayShown());
    }
    // Checked after the loop, so the log lines of all four logins are searched.
    EXPECT_FALSE(logged("acct-pass-9"));
    EXPECT_FALSE(logged("000000"));

    // A failed connection takes the overlay away and sends nothing.
    client->clearCalls();
    event("connection", R"({"success":false})");
    EXPECT_TRUE(client->calls().empty());
    EXPECT_FALSE(overlayShown());
}

TEST_F(Dispatch, LobbyOpensTheHallAndAnotherRoomOnlyKeepsItsId) {
    // JSON numbers may come with a fraction part: 57.0 has to end up as the integer room id 57.
    event("roomJoin", R"({"room":{"Room":"duel-9","GroupId":"game","Id":57.0}})");
    EXPECT_EQ(UserInfo::shareSingleton()->duelRoomId, 57);
    EXPECT_FALSE(screens->lastHallScene);

    event("roomJoin", R"({"room":{"Room":"sagaLobby","GroupId":"lobby","Id":1}})");
    ASSERT_TRUE(screens->lastHallScene);
    // Joining the lobby leaves the duel room id alone; its own Id 1 must not replace 57, which
    // later room messages are sent with.
    EXPECT_EQ(UserInfo::shareSingleton()->duelRoomId, 57);
    // The new scene becomes the running one with the next frame, while its transition is still
    // under way.
    advance(1.0 / 60);
    EXPECT_EQ(scene(), screens->lastHallScene.get());
    EXPECT_TRUE(eng::Director::instance().isTransitioning());
}

TEST_F(Dispatch, LoginErrorDisconnectAndWarning) {
    listener->loginFlag = true;
    // Without an errorMessage the event changes nothing: the flag stays up and no disconnect is
    // sent.
    event("loginError", "{}");
    EXPECT_TRUE(listener->loginFlag);
    EXPECT_TRUE(client->calls("disconnectNet").empty());

    event("loginError", R"({"errorMessage":"账号已在别处登录"})");
    EXPECT_FALSE(listener->loginFlag);
    EXPECT_EQ(client->calls("disconnectNet").size(), 1u);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"账号已在别处登录"});
    // Lets the error box run out, so that the empty list below speaks for the disconnect event
    // alone.
    advance(2.5);

    // Flag cleared (the hall closed itself or the login failed): no message.
    event("disconnect", "");
    EXPECT_TRUE(boxTexts().empty());

    listener->loginFlag = true;
    event("disconnect", "");
    EXPECT_FALSE(listener->loginFlag);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"您已断线请重新连接！"});
    advance(2.1);  // the box presses itself and the board map comes
    ASSERT_TRUE(screens->lastBoardScene);
    EXPECT_EQ(scene(), screens->lastBoardScene.get());

    // Dropped so that the check below sees a scene made by WARN, not the one left by the
    // disconnect.
    screens->lastBoardScene.reset();
    listener->loginFlag = true;
    // With no main map open, a warning disconnects, clears the flag and moves to the board map.
    event("WARN", R"({"message":"server restarts"})");
    EXPECT_FALSE(listener->loginFlag);
    EXPECT_EQ(client->calls("disconnectNet").size(), 2u);
    EXPECT_TRUE(screens->lastBoardScene);
    advance(1.0 / 60);
    EXPECT_EQ(boxTexts().size(), 0u);  // the box stayed with the scene that was left

    screens->lastBoardScene.reset();
    // With the main map slot filled no board scene is made, so the box stays on the running scene
    // and its text can be read.
    screens->registered = {DuelSlot::MainMapLayer};
    event("WARN", R"({"message":1})");
    EXPECT_FALSE(screens->lastBoardScene);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"请重新登陆"});
    event("WARN", "{}");
    // The count runs on from the start of the test: one from loginError, one from the first WARN,
    // and only one more from the last two WARN events together.
    EXPECT_EQ(client->calls("disconnectNet").size(), 3u);
}

TEST_F(Dispatch, ExtensionRepliesGoToTheirRegisteredScreenOnly) {
    struct Case {
        const char* cmd;
        std::set<DuelSlot> registered;
        std::vector<std::string> expected;
        // Expected wholeEvent flag of the first delivery. Later deliveries are not compared, and
        // rows that deliver nothing do not use it.
        bool wholeEventFirst;
    };
    using S = DuelSlot;
    // The rows fix priority and order as well as the target. With both screens open,
    // game.getOpponentInfo goes to FirstAttack alone, while game.takingPos goes to the duel screen
    // first and then to FirstAttack. A reply whose screen is closed, such as room.getBean with
    // only the hall open, is delivered to nobody.
    const Case cases[] = {
        {"room.getBean", {S::BuyMerchandise}, {"BuyMerchandise::beanReceiveDataCallBack"}, true},
        {"room.getBean", {S::ImmortalAssembly}, {}, false},
        {"game.bReady", {S::PVPBattleLayer}, {"PVPBattleLayer::getReadyDate"}, false},
        {"game.getOpponentInfo", {S::FirstAttack, S::ReadyBattle}, {"FirstAttack::getHostilityInfo"}, false},
        {"game.getOpponentInfo", {S::ReadyBattle}, {"ReadyBattle::getHostilityInfo"}, false},
        {"game.takingPos", {S::PVPBattleLayer, S::FirstAttack},
         {"PVPBattleLayer::getFightFirst", "FirstAttack::whoeverShotCallBack"}, false},
        {"game.takingCardPos", {S::FirstAttack}, {"FirstAttack::whoeverShotCallBack"}, true},
        {"room.join", {S::ImmortalAssembly}, {"ImmortalAssembly::enterRoomCallBack"}, true},
        {"System.notice", {S::ImmortalAssembly, S::PVPBattleLayer}, {}, false},
    };
    for (const Case& c : cases) {
        // Assigning the set is enough: event() rewrites the registry from it before each dispatch,
        // so slots of the previous row are emptied.
        screens->registered = c.registered;
        extension(c.cmd, R"({"n":"5"})");
        EXPECT_EQ(delivered(), c.expected) << c.cmd;
        if (!listener->lastDeliveries().empty()) {
            EXPECT_EQ(listener->lastDeliveries().front().wholeEvent, c.wholeEventFirst) << c.cmd;
        }
    }
    // A row of a screen not in the build yet names its handler in the log.
    EXPECT_TRUE(logged("BuyMerchandise::beanReceiveDataCallBack is not in this build"));
}

TEST_F(Dispatch, RoundsAreStoredAndTheFirstOpensTheDuel) {
    // The round is stored even with no screen to receive it, and a round other than "0" does not
    // open a duel.
    extension("game.round", R"({"round":"3","data":"a#b"})");
    ASSERT_TRUE(battleBoutInfo_dic);
    EXPECT_EQ(battleBoutInfo_dic->stringForKey("data"), "a#b");
    EXPECT_TRUE(delivered().empty());
    EXPECT_FALSE(screens->lastDuelScene);

    screens->registered = {DuelSlot::PVPBattleLayer};
    extension("game.round", R"({"round":"4","other":"x"})");
    // Each round replaces the stored one. Were it merged, "data" from round 3 would still be here.
    EXPECT_FALSE(battleBoutInfo_dic->hasKey("data"));
    EXPECT_EQ(delivered(), std::vector<std::string>{"PVPBattleLayer::getBattleDateFromServer"});
    EXPECT_EQ(eng::json::print(battleBoutInfo_dic.get()), R"({"round":"4","other":"x"})");

    // A reply without a round leaves an empty dictionary, not the old round and not null.
    extension("game.round", R"({"noRound":1})");
    EXPECT_TRUE(battleBoutInfo_dic->empty());

    screens->registered = {DuelSlot::ImmortalAssembly};
    // Level, the two blood totals and magic, in the order in which they appear in the set-up
    // below.
    screens->hall = {20, 3000, 2800, 9};
    UserInfo::shareSingleton()->duelRoomId = 57;
    UserInfo::shareSingleton()->firstMove = 2;
    // Round "0" opens the duel. Its set-up is the reply plus the hall's four values and fightFirst
    // as strings, and roomId as a number; the printed text also pins the key order.
    extension("game.round", R"({"round":"0","cards":"1,2"})");
    ASSERT_TRUE(screens->lastDuelSetup);
    EXPECT_EQ(eng::json::print(screens->lastDuelSetup.get()),
              R"({"round":"0","cards":"1,2","level":"20","totalBlood1":"3000","totalBlood2":"2800","magic":"9",)"
              R"("roomId":57,"fightFirst":"2"})");
    advance(1.0 / 60);
    EXPECT_EQ(scene(), screens->lastDuelScene.get());
    // Unlike the hall, the duel scene is put in place without a transition.
    EXPECT_FALSE(eng::Director::instance().isTransitioning());

    // A first round that says who moves first keeps its own word over the wheel's answer.
    extension("game.round", R"({"round":"0","fightFirst":"1"})");
    ASSERT_TRUE(screens->lastDuelSetup);
    EXPECT_EQ(screens->lastDuelSetup->stringForKey("fightFirst"), "1");
}

TEST_F(Dispatch, RejoinReturnsToTheFightOrToTheHall) {
    // While a fight is on, the duel is set up from the reply: roomId turns from "88" into a
    // number, isReconnect is added, isFighting is left out and the rest is passed on.
    extension("room.rejoin", R"({"isFighting":"1","roomId":"88","opponent":{"nickname":"敌"},"magic":"7"})");
    ASSERT_TRUE(screens->lastDuelSetup);
    EXPECT_EQ(eng::json::print(screens->lastDuelSetup.get()),
              R"({"roomId":88,"isReconnect":1,"opponent":{"nickname":"敌"},"magic":"7"})");

    UserInfo::shareSingleton()->duelRoomId = 57;
    // With no fight on, the hall opens and the server is asked to go on with the card choice. The
    // reply names no room, so the request uses the stored duelRoomId, 57.
    extension("room.rejoin", R"({"isFighting":"0"})");
    EXPECT_TRUE(screens->lastHallScene);
    const auto sent = client->calls("sendExtensionRoomMessage");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[0].text, "game.toContinueChooseCard");
    EXPECT_EQ(sent[0].args[1].text, "{}");
    EXPECT_EQ(sent[0].args[2].integer, 57);

    client->answer("getMyUserId", 31);
    extension("game.toContinueChooseCard", R"({"userScores":"1"})");
    EXPECT_TRUE(screens->calls.empty());  // the hall is not open
    // Same reply again, now with the hall open: the user id comes from the Java client's answer 31
    // and is handed over together with the cards.
    screens->registered = {DuelSlot::ImmortalAssembly};
    extension("game.toContinueChooseCard", R"({"userScores":"1"})");
    EXPECT_TRUE(screens->called("hallSetMyUserId 31"));
    // called() matches by prefix, so this proves that the picking gets the whole event, starting
    // with cmd, and not just its params.
    EXPECT_TRUE(screens->called("hallAddCardPicking {\"cmd\":\"game.toContinueChooseCard\""));
}

TEST_F(Dispatch, ChatStoreKeepsItsCapsAndTellsTheOpenScreens) {
    client->answer("getUserInfo", std::string(R"({"nickname":"阿飞","head":3,"serverName":"一区","title":"道童"})"));
    screens->registered = {DuelSlot::ImmortalAssembly};
    // Sends m0 to m40, one more than the slide queue takes.
    for (int i = 0; i < 41; ++i)
        event("publicMessage", R"({"message":"m)" + std::to_string(i) + R"(","sender":{"Id":9.0,"isMe":false}})");
    EXPECT_EQ(listener->chat.slideQueue->count(), 40u);
    ASSERT_EQ(listener->chat.publicHistory->count(), 20u);
    auto* first = listener->chat.publicHistory->at<eng::Dictionary>(0);
    EXPECT_EQ(first->stringForKey("message"), "m0");
    // The event carries only the text and the sender's id; the nickname is filled in from the
    // getUserInfo answer.
    EXPECT_EQ(first->stringForKey("nickname"), "阿飞");
    EXPECT_EQ(first->intForKey("Id"), 9);
    // History holds the first message and the latest 19: after m40 that is m0 followed by m22 to
    // m40, so index 1 is m22.
    EXPECT_EQ(listener->chat.publicHistory->at<eng::Dictionary>(1)->stringForKey("message"), "m22");
    // The slide is started by the first message only; slideRunning then stays true and the other
    // 40 just join the queue. The match is exact, not by prefix.
    EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "hallCreateLabelSlide"), 1);
    EXPECT_TRUE(listener->slideRunning);

    // Own private message while the chat popup shows its public page.
    screens->registered.insert(DuelSlot::UserChat);
    screens->page = VelaSFSListener::kChatPublicPage;
    screens->partner = {"阿飞", "一区", "道童"};
    screens->calls.clear();
    // A private message arriving on the public page does not switch pages; it shows a marker in
    // the popup and another in the hall.
    event("privateMessage", R"({"message":"hi","sender":{"Id":4,"isMe":true}})");
    EXPECT_EQ(listener->chat.slideQueue->count(), 40u);
    ASSERT_EQ(listener->chat.privateHistory->count(), 1u);
    auto* own = listener->chat.privateHistory->at<eng::Dictionary>(0);
    EXPECT_EQ(own->stringForKey("nameReceiving"), "阿飞");
    EXPECT_FALSE(eng::readBool(own->objectForKey("isPublicBool")));
    EXPECT_TRUE(screens->called("chatShowPrivateMarker"));
    EXPECT_TRUE(screens->called("hallMarkNewPrivateMessage"));

    // On the private page the popup is switched to its private interface on arrival.
    screens->page = VelaSFSListener::kChatPrivatePage;
    event("privateMessage", R"({"message":"yo","sender":{"Id":5,"isMe":false}})");
    EXPECT_TRUE(screens->called("chatSwitchToPrivateInterface"));
}

TEST_F(Dispatch, MalformedEventsAreIgnored) {
    screens->registered = {DuelSlot::BuyMerchandise, DuelSlot::ImmortalAssembly};
    // Raises the waiting overlay, which then serves as a probe: it stays up as long as no event
    // gets through to the handling.
    listener->sendSFSExtensionMessage("room.getBean", nullptr);
    ASSERT_TRUE(overlayShown());
    for (const char* text : {"[1,2]", "not json", "42"}) event("extensionResponse", text);
    EXPECT_TRUE(overlayShown());  // nothing was handled

    // These are valid objects with one part missing in turn: cmd, params, room, the sender's Id,
    // the sender. None may reach a screen, the history or the hall, though the overlay is gone
    // afterwards.
    event("extensionResponse", R"({"params":{}})");
    event("extensionResponse", R"({"cmd":"room.getBean"})");
    event("roomJoin", R"({"nothing":1})");
    event("publicMessage", R"({"message":"x","sender":{"isMe":false}})");
    event("publicMessage", R"({"message":"x"})");
    EXPECT_TRUE(delivered().empty());
    EXPECT_TRUE(listener->chat.publicHistory->empty());
    EXPECT_FALSE(screens->lastHallScene);
    EXPECT_FALSE(overlayShown());

    // "{}" still reaches the listener; the stand-in's entry reaches it too.
    EXPECT_TRUE(eng::RealtimeEventEntry::deliver("connection", "{}"));
    EXPECT_TRUE(logged("success_bool === 0"));
}

TEST_F(Dispatch, SendingShowsOneOverlayExceptForTheCommandsThatSkipIt) {
    struct Case {
        bool room;
        const char* cmd;
        bool overlay;
    };
    const Case cases[] = {
        {false, "room.getBean", true},    {false, "room.join", false}, {false, "room.toCJDF", false},
        {false, "room.cancelMatching", false}, {true, "game.takingPos", false}, {true, "game.takingCardPos", false},
        {true, "game.bReady", true},
    };
    for (const Case& c : cases) {
        // An overlay from the row before would otherwise make a command that skips it look as if
        // it had shown one.
        scene()->removeChildByTag(VelaSFSListener::kWaitingOverlayTag);
        if (c.room) listener->sendSFSExtensionRoomMessage(c.cmd, 57, nullptr);
        else listener->sendSFSExtensionMessage(c.cmd, nullptr);
        EXPECT_EQ(overlayShown(), c.overlay) << c.cmd;
    }
    // The last row left its overlay up, so these two sends would bring the count above one if
    // overlays could pile up.
    listener->sendSFSPublicMessage("a", "sagaLobby");
    listener->sendSFSPrivateMessage("b", 4);
    int overlays = 0;
    for (eng::Node* child : scene()->getChildren())
        overlays += child->getTag() == VelaSFSListener::kWaitingOverlayTag;
    EXPECT_EQ(overlays, 1);
    advance(30.1);  // the overlay gives up by itself
    EXPECT_FALSE(overlayShown());

    // Connecting also registers this listener with the client and raises the overlay again after
    // the previous one has expired.
    listener->connectSFS("rt.example", 9933);
    EXPECT_EQ(MySFSClient::getInstance()->getListener(), listener);
    EXPECT_EQ(client->lastTextArgument("connect", 0), "rt.example");
    EXPECT_TRUE(overlayShown());
}

TEST(LevelTitles, TableEdges) {
    // Titles exist for levels 1 to 20; one step outside either end gives an empty string instead
    // of reading past the table.
    EXPECT_EQ(VelaSFSListener::levelConvertTitle(0), "");
    EXPECT_EQ(VelaSFSListener::levelConvertTitle(1), "凡人");
    EXPECT_EQ(VelaSFSListener::levelConvertTitle(11), "大师");
    EXPECT_EQ(VelaSFSListener::levelConvertTitle(20), "天尊");
    EXPECT_EQ(VelaSFSListener::levelConvertTitle(21), "");
}

}  // namespace
}  // namespace platformtest
