#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Frame/MySFSClient.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/services/RealtimeClientStandIn.h"
#include "engine/services/RecordingJavaBridge.h"

namespace {

class MySFSClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        recording = std::make_shared<eng::RecordingJavaBridge>();
        eng::JavaBridge::setCurrent(recording);
        client = std::make_unique<eng::RealtimeClientStandIn>(recording);
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before logLines is destroyed.
        eng::setLogSink({});
        eng::JavaBridge::setCurrent(nullptr);
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::shared_ptr<eng::RecordingJavaBridge> recording;
    std::unique_ptr<eng::RealtimeClientStandIn> client;
    std::vector<std::string> logLines;
    MySFSClient* sfs = MySFSClient::getInstance();
};

TEST_F(MySFSClientTest, CallsGoToTheJavaClientWithTheirSignatures) {
    eng::Dictionary* params = eng::Dictionary::create();
    // The value comes first and the key second: this stores roomId = "7", which the expected JSON
    // below shows.
    params->setString("7", "roomId");
    sfs->connect("rt.example", 9933);
    sfs->disconnectNet();
    sfs->sendLoginRequest("user-1", "s3cret-pass", "VuDediv", 12);
    sfs->sendPublicMessage("hi", "sagaLobby");
    sfs->sendPrivateMessage("psst", 44);
    // A null dictionary still crosses as text: Java receives "{}".
    sfs->sendExtensionMessage("room.getBean", nullptr);
    sfs->sendExtensionRoomMessage("game.bReady", 57, params);
    sfs->removeRoom(57);

    // One row per call, in sending order. The JNI signature must match the Java method exactly,
    // since the look-up goes by name and signature together.
    struct Expected {
        const char* method;
        const char* signature;
        std::vector<std::string> args;
    };
    const std::vector<Expected> expected = {
        {"connect", "(Ljava/lang/String;I)V", {"\"rt.example\"", "9933"}},
        {"disconnectNet", "()V", {}},
        {"sendLoginRequest", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         {"\"user-1\"", "\"s3cret-pass\"", "\"VuDediv\"", "12"}},
        {"sendPublicMessage", "(Ljava/lang/String;Ljava/lang/String;)V", {"\"hi\"", "\"sagaLobby\""}},
        {"sendPrivateMessage", "(Ljava/lang/String;I)V", {"\"psst\"", "44"}},
        {"sendExtensionMessage", "(Ljava/lang/String;Ljava/lang/String;)V", {"\"room.getBean\"", "\"{}\""}},
        {"sendExtensionRoomMessage", "(Ljava/lang/String;Ljava/lang/String;I)V",
         {"\"game.bReady\"", "\"{\"roomId\":\"7\"}\"", "57"}},
        {"removeRoom", "(I)V", {"57"}},
    };
    const auto calls = client->calls();
    // Has to be fatal, because the loop indexes both lists by the same i.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_TRUE(calls[i].isStatic());
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].signature, expected[i].signature) << expected[i].method;
        std::vector<std::string> args;
        // describe() puts quotes around strings but not integers, so 57 and "57" compare as
        // different arguments.
        for (const auto& a : calls[i].args) args.push_back(a.describe());
        EXPECT_EQ(args, expected[i].args) << expected[i].method;
    }
    EXPECT_TRUE(logged("主通讯发送"));
    EXPECT_TRUE(logged("user-1"));
    // The password was among the arguments passed to Java above, yet must not show up in any log
    // line, while the user id may.
    EXPECT_FALSE(logged("s3cret-pass"));
}

TEST_F(MySFSClientTest, LookUpsAnswerTheirFallbacksWhenTheJavaMethodIsMissing) {
    for (const char* m : {"getMyUserId", "getMySeatId", "getUserId", "checkRoomById", "getSFSRoomGroupId",
                          "getRoomGroupId", "getUserInfo", "roomIdGetBattleRivalInfo", "getJoinedRooms"})
        client->hide(m);
    // The fallbacks differ: -1 for the own user id and seat, 0 for another user's id, an empty
    // string for a group.
    EXPECT_EQ(sfs->getMyUserId(), -1);
    EXPECT_EQ(sfs->getMySeatId(3), -1);
    EXPECT_EQ(sfs->getUserId("x"), 0);
    // A missing Java method counts as "room exists", so callers do not take the room for gone.
    EXPECT_TRUE(sfs->checkRoomById(3));
    EXPECT_EQ(sfs->getRoomGroupId("r"), "");
    EXPECT_EQ(sfs->getRoomGroupId(3), "");
    eng::Dictionary* out = eng::Dictionary::create();
    out->setString("keep", "message");
    sfs->getUserInfo(5, out);
    sfs->roomIdGetBattleRivalInfo(5, out);
    // Neither look-up may clear or extend the caller's dictionary when it has no answer; the one
    // entry set above remains.
    EXPECT_EQ(out->count(), 1u);
    eng::Array* rooms = eng::Array::create();
    sfs->getJoinedRooms(rooms);
    EXPECT_TRUE(rooms->empty());
    // A hidden method leaves no recorded call either.
    EXPECT_TRUE(client->calls().empty());
}

TEST_F(MySFSClientTest, LookUpsReturnJavaAnswersAndMergeUserVariables) {
    client->answer("getMyUserId", 31);
    client->answer("getMySeatId", 2);
    // False is the opposite of the fallback, so the check below can pass only if the Java answer
    // is used.
    client->answer("checkRoomById", eng::JavaValue::ofBool(false));
    client->answer("getRoomGroupId", std::string("game20"));
    client->answer("getUserInfo", std::string(R"({"nickname":"阿飞","level":7,"message":"new"})"));
    client->answer("getJoinedRooms", std::string(R"([{"Id":1},{"Id":2}])"));
    EXPECT_EQ(sfs->getMyUserId(), 31);
    EXPECT_EQ(sfs->getMySeatId(9), 2);
    EXPECT_FALSE(sfs->checkRoomById(9));
    EXPECT_EQ(sfs->getRoomGroupId(9), "game20");

    eng::Dictionary* out = eng::Dictionary::create();
    out->setString("old", "message");
    out->setString("kept", "other");
    // The reply is merged into the caller's dictionary: "message" is in both and takes the new
    // value, "other" is only in the old one and stays.
    sfs->getUserInfo(5, out);
    EXPECT_EQ(out->stringForKey("nickname"), "阿飞");
    EXPECT_EQ(out->intForKey("level"), 7);
    EXPECT_EQ(out->stringForKey("message"), "new");
    EXPECT_EQ(out->stringForKey("other"), "kept");

    eng::Array* rooms = eng::Array::create();
    rooms->addObject(eng::String::create("before"));
    sfs->getJoinedRooms(rooms);
    // Rooms are appended, not replaced: one entry from before plus two from Java makes three.
    EXPECT_EQ(rooms->count(), 3u);

    sfs->testkillConnection();
    EXPECT_TRUE(logged("不用实现"));
}

}  // namespace
