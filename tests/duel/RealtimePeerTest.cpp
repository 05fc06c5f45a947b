// The test kit's scripted real-time peer: its rules answer sends after their delays on the
// engine clock, strict mode fails on an unexpected send, its look-ups answer from its state,
// and its builders write the duel's texts as the server does.
#include <gtest/gtest-spi.h>

#include "DuelFixture.h"

#include "Frame/VelaSFSListener.h"

namespace {

using duel_test::DuelTest;

// The steps share one clock. The first send is answered at 0.5 s, and the two repeated sends go
// out at about 0.6 s. Their "game.round" replies would be due at about 1.6 s, but the test stops
// near 1.0 s, so they play no part in the checks.
TEST_F(DuelTest, PeerRulesAnswerSendsAfterTheirDelays) {
    // This rule needs the command, room 42 and a "round" of "2" to match. It stands before the
    // general "game.bReady" rule because the earlier matching rule takes the send.
    peer->expect("game.bReady", 42, [](const eng::RealtimeSend& s) { return s.params->stringForKey("round") == "2"; })
        .reply("game.bReady", R"({"p1": "3"})", 0.5);
    peer->expect("game.bReady").reply("game.round", R"({"round": "9"})", 1.0).repeat();
    peer->expect("public").then("publicMessage", testkit::duel::chatParam(7, "你好", true));
    // The state is merged at the moment the rule fires, while the "roomJoin" event waits 0.2 s.
    // Look-ups can therefore answer before the event arrives.
    peer->expect("room.join").state(R"({"rooms": [{"id": 42, "group": "game", "seat": 2}]})")
        .then("roomJoin", testkit::duel::roomJoinParam("game42", "game", 42), 0.2);

    VelaSFSListener* listener = VelaSFSListener::sharedListener();
    eng::RefPtr<eng::Dictionary> params = eng::Dictionary::create();
    // The value comes first and the key second: this stores "2" under "round", which the first
    // rule's condition reads.
    params->setString("2", "round");
    listener->sendSFSExtensionRoomMessage("game.bReady", 42, params.get());
    ASSERT_EQ(peer->sends().size(), 1u);
    const eng::RealtimeSend& sent = peer->sends()[0];
    EXPECT_EQ(sent.kind, "room");
    EXPECT_EQ(sent.cmd, "game.bReady");
    EXPECT_EQ(sent.room, 42);
    EXPECT_EQ(sent.params->stringForKey("round"), "2");
    EXPECT_NE(runningScene()->getChildByTag(VelaSFSListener::kWaitingOverlayTag), nullptr);
    // The two advances, 0.4 s and then 0.2 s, fall on either side of the reply's 0.5 s, so the
    // overlay is seen both before and after it.
    advance(0.4f);
    EXPECT_NE(runningScene()->getChildByTag(VelaSFSListener::kWaitingOverlayTag), nullptr) << "not yet";
    advance(0.2f);
    EXPECT_EQ(runningScene()->getChildByTag(VelaSFSListener::kWaitingOverlayTag), nullptr) << "the reply arrived";

    // The first rule is used up; the repeating one takes every later send.
    for (int i = 0; i < 2; ++i) listener->sendSFSExtensionRoomMessage("game.bReady", 42, params.get());
    // A repeating rule that has fired at least once is no longer listed, so just the two untouched
    // rules remain, in the order they were added.
    EXPECT_EQ(peer->unfired(), (std::vector<std::string>{"public", "room.join"}));

    listener->sendSFSExtensionMessage("room.join", nullptr);
    EXPECT_EQ(listener->getMySeatId(42), 2) << "the rule's state is announced when it fires";
    // 0.3 s passes the 0.2 s delay of "roomJoin", and handling that event is what stores the room
    // in the player.
    advance(0.3f);
    EXPECT_EQ(player()->duelRoomId, 42);

    listener->sendSFSPublicMessage("你好", "sagaLobby");
    advance(0.1f);
    ASSERT_EQ(listener->chat.publicHistory->count(), 1u);
    EXPECT_EQ(peer->sendsOf("public")[0].params->stringForKey("room"), "sagaLobby");
}

TEST_F(DuelTest, StrictPeerFailsOnAnUnexpectedSend) {
    peer->setStrict(true);
    peer->expect("game.bReady");
    // The macro swallows the one expected failure and checks its text; without it the strict peer
    // would fail this test itself.
    EXPECT_NONFATAL_FAILURE(VelaSFSListener::sharedListener()->sendSFSExtensionRoomMessage("game.useProp", 42, nullptr),
                            "unexpected real-time send: room game.useProp room=42");
    VelaSFSListener::sharedListener()->sendSFSExtensionRoomMessage("game.bReady", 42, nullptr);
    // The unexpected send is recorded too, so it counts beside the expected one.
    EXPECT_EQ(peer->sends().size(), 2u);
}

TEST_F(DuelTest, PeerLookUpsAnswerFromItsState) {
    peer->addRoom(42, "game20", 1, R"({"nickname": "对手", "level": 30})");
    peer->mergeState(R"({"users": {"9": {"nickname": "九", "head": 4}}})");
    VelaSFSListener* listener = VelaSFSListener::sharedListener();
    EXPECT_EQ(listener->getMyUserId(), 7);
    EXPECT_EQ(listener->getMySeatId(42), 1);
    // A room the peer does not hold gives seat -1, so 0 is not the mark for "no seat".
    EXPECT_EQ(listener->getMySeatId(43), -1);
    EXPECT_EQ(listener->getSFSRoomGroupId(42), "game20");
    EXPECT_TRUE(listener->checkRoomById(42));
    EXPECT_FALSE(listener->checkRoomById(43));
    // The search runs from nickname to id; the state keeps the id as the text key "9" and the
    // answer is the number 9.
    EXPECT_EQ(listener->getSFSUserId("九"), 9);
    eng::Dictionary* rival = eng::Dictionary::create();
    // These look-ups fill a dictionary that the caller supplies instead of returning one.
    listener->roomIdGetBattleRivalInfo(42, rival);
    EXPECT_EQ(rival->intForKey("level"), 30);
    eng::Dictionary* user = eng::Dictionary::create();
    listener->getSFSUserInfo(9, user);
    EXPECT_EQ(user->intForKey("head"), 4);
    listener->byRoomIdExitCurrentRoom(42);
    EXPECT_FALSE(listener->checkRoomById(42)) << "a room left is gone";
}

TEST_F(DuelTest, PeerLoadsTheScriptFormatOfTheLocalServer) {
    std::string error;
    ASSERT_TRUE(peer->loadScript(R"({"state": {"myUserId": 12, "rooms": [{"id": 5, "group": "game", "seat": 1}]},
        "onConnect": [{"after": 0.1, "type": "connection", "param": {"success": false}}],
        "rules": [{"expect": "game.bReady", "room": 5, "with": {"round": "3"},
                   "events": [{"after": 0, "type": "extensionResponse", "param": {"cmd": "game.bReady", "params": {}}}]}]})",
                                 &error))
        << error;
    EXPECT_EQ(VelaSFSListener::sharedListener()->getMyUserId(), 12);
    // The top level has to be an object. Neither refused script disturbs the loaded one, whose
    // rule is still waiting in the sends below.
    EXPECT_FALSE(peer->loadScript("[1]", &error));
    EXPECT_FALSE(peer->loadScript(R"({"rules": [{"events": []}]})", &error));
    EXPECT_EQ(error, "a rule without \"expect\"");

    eng::Dictionary* round2 = testkit::parseObject(R"({"round": 2})");
    eng::Dictionary* round3 = testkit::parseObject(R"({"round": 3})");
    VelaSFSListener::sharedListener()->sendSFSExtensionRoomMessage("game.bReady", 5, round2);
    EXPECT_EQ(peer->unfired().size(), 1u) << "\"with\" holds the round 3";
    VelaSFSListener::sharedListener()->sendSFSExtensionRoomMessage("game.bReady", 5, round3);
    EXPECT_TRUE(peer->unfired().empty()) << "numbers and texts compare by their text";
}

TEST(DuelTexts, BuildersWriteTheServersTexts) {
    using namespace testkit::duel;
    RoundText record;
    // The first argument is the group's place, counted from 0, so place 4 is written after four
    // "#". The attack follows two "#" later, at place 6, with "!" between entries and ";" between
    // its two halves.
    record.group(4, {{1, 3, 30, 0, 0, 0, 0}, {205, 0, 120, 0, 0}});
    record.attack({{{1, 2, 0, 0}, {11, 80, 0, 0}}, {{2, 12, 0, 0}, {2, 60, 0, 0}}});
    EXPECT_EQ(record.text(), "####1,3,30,0,0,0,0!205,0,120,0,0##1,2,0,0!11,80,0,0;2,12,0,0!2,60,0,0");
    // The "@" is written even when both lists are empty, so the text still splits into two sides.
    EXPECT_EQ(embattle({}, {}), "@");
    EXPECT_EQ(embattle({{230, 0}}, {{101, 3}, {102, 2}}), "230,0@101,3!102,2");
    EXPECT_EQ(dealt({}, {101, 102}), "!101,102");
    EXPECT_EQ(deck({{101, 2, 0}, {102, 1, 1}}), "101,2,0!102,1,1");
    EXPECT_EQ(replyParam("game.bReady", R"({"tType": "1"})"), R"({"cmd":"game.bReady","params":{"tType":"1"}})");
}

}  // namespace
