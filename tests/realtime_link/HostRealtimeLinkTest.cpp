// The host's real-time client against saga-server's real-time port: the game's own listener
// connects, logs in, joins a duel room and sends a room command; the server plays its script
// and logs each send, and its answers reach the listener on the game's clock.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>

#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "support/GameStateFixture.h"
#include "HostRealtimeLink.h"
#include "support/TempDirs.h"
#include "support/Wait.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/RecordingJavaBridge.h"

// POSIX leaves it to the program to declare environ. It is passed on so that the server inherits
// the test's environment.
extern char** environ;

namespace {

const char* const kScript = R"({
  "state": {"myUserId": 7},
  "onConnect": [{"after": 0, "type": "connection", "param": {"success": true}}],
  "rules": [
    {"expect": "login", "events": [{"after": 0.2, "type": "login", "param": {}}]},
    {"expect": "room.join",
     "state": {"rooms": [{"id": 42, "name": "game42", "group": "game", "seat": 2,
                          "rival": {"nickname": "Star", "head": 3}}]},
     "events": [{"after": 0.5, "type": "roomJoin",
                 "param": {"room": {"Room": "game42", "GroupId": "game", "Id": 42}}}]},
    {"expect": "game.bReady", "room": 42, "with": {"round": "1"},
     "events": [{"after": 1.0, "type": "extensionResponse",
                 "param": {"cmd": "game.bReady", "params": {"tType": "1"}}}]}
  ]})";

// A file that is missing or cannot be opened reads as an empty string. The wait for the port files
// relies on this.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps one server process running for as long as the object lives. The server picks its own ports
// and writes them to files, which the constructor waits for, and its output goes to a log that the
// tests read back.
class ServerProcess {
public:
    // The file names are appended directly, so folder has to end with a slash.
    ServerProcess(const std::string& folder, const std::string& script) : log_(folder + "server.log") {
        const std::string portFile = folder + "realtime.port";
        const std::string httpPortFile = folder + "http.port";
        std::vector<std::string> args = {SAGA_SERVER_BINARY, "--port", "0", "--port-file", httpPortFile,
                                         "--fixtures", folder + "fixtures",
                                         "--realtime-script", script, "--realtime-port-file", portFile};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must stay unchanged until the spawn
        // is done. The list must end with a null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output goes to the log file, which is emptied at each start.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        started_ = posix_spawn(&pid_, SAGA_SERVER_BINARY, &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // Both files must have content before they are read. If the wait runs out, atoi makes 0 of
        // the empty text and the port checks at the start of the tests fail.
        if (started_) testkit::waitUntil([&] { return !readAll(portFile).empty() && !readAll(httpPortFile).empty(); });
        port_ = std::atoi(readAll(portFile).c_str());
        httpPort_ = std::atoi(readAll(httpPortFile).c_str());
    }
    ~ServerProcess() {
        // Without a child pid_ is still 0, and kill with 0 would signal the test's own process
        // group.
        if (!started_) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Collects the ended child, so no zombie stays behind and the server is gone before the
        // next test starts one.
        waitpid(pid_, &status, 0);
    }
    int port() const { return port_; }
    int httpPort() const { return httpPort_; }
    // Reads the file anew at each call, so a polling wait sees lines that the server has added
    // since.
    std::string log() const { return readAll(log_); }

private:
    std::string log_;
    pid_t pid_ = 0;
    bool started_ = false;
    int port_ = 0;
    int httpPort_ = 0;
};

class HostRealtimeLinkTest : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        eng::JavaBridge::setCurrent(bridge);
        link.install(*bridge);
    }
    void TearDown() override {
        eng::JavaBridge::setCurrent(nullptr);
        GameStateFixture::TearDown();
    }
    // What the server sends arrives on the main queue; its events then wait on the clock.
    void settle(double seconds) {
        // The order matters: the answers are first awaited in real time, and only then does the
        // game clock move. Moved too early, the clock would be past before the events had been
        // queued, and their delays would still lie ahead.
        EXPECT_TRUE(testkit::waitUntil([&] { return link.awaitingAnswers() == 0; }));
        advance(static_cast<float>(seconds));
    }

    // Declared before link, so it is destroyed after it: link was installed on this bridge and
    // must not outlive it.
    std::shared_ptr<eng::RecordingJavaBridge> bridge = std::make_shared<eng::RecordingJavaBridge>();
    HostRealtimeLink link;
};

TEST_F(HostRealtimeLinkTest, TheListenerPlaysAScriptOfTheLocalServer) {
    const std::string script = dirs.writeWritable("duel.json", kScript);
    ServerProcess server(dirs.writablePath(), script);
    ASSERT_GT(server.port(), 0);
    VelaSFSListener* listener = VelaSFSListener::sharedListener();
    // The listener is shared by the tests, so a login left from an earlier one has to be cleared.
    listener->loginFlag = false;

    listener->connectSFS("127.0.0.1", server.port());
    ASSERT_TRUE(link.connected());
    settle(0.1);  // the connection event: the listener logs in
    EXPECT_TRUE(listener->loginFlag);
    // Longer than the login's delay of 0.2 s.
    settle(0.3);
    EXPECT_EQ(listener->getMyUserId(), 7);

    listener->sendSFSExtensionMessage("room.join", nullptr);
    // 0.2 s is short of the join's 0.5 s, so only the rule's state has arrived. The further 0.4 s
    // below makes 0.6 s and lets the event through.
    settle(0.2);
    EXPECT_EQ(UserInfo::shareSingleton()->duelRoomId, 0) << "the join waits for its delay";
    EXPECT_EQ(listener->getMySeatId(42), 2) << "the announced state answers at once";
    advance(0.4f);
    EXPECT_EQ(UserInfo::shareSingleton()->duelRoomId, 42);
    EXPECT_EQ(listener->getSFSRoomGroupId(42), "game");

    eng::Dictionary* ready = eng::Dictionary::create();
    // The value comes first and the key second. The server's log confirms it with the fields round
    // and embattle. The rule fires only for a round of "1".
    ready->setString("1", "round");
    ready->setString("@", "embattle");
    listener->sendSFSExtensionRoomMessage("game.bReady", 42, ready);
    settle(1.1);
    EXPECT_EQ(link.pendingEvents(), 0);
    EXPECT_EQ(runningScene()->getChildByTag(VelaSFSListener::kWaitingOverlayTag), nullptr)
        << "the reply took the waiting overlay away";

    // The room is left while the link still stands, so that the server can log the removal of room
    // 42 ahead of the disconnect.
    listener->byRoomIdExitCurrentRoom(42);
    listener->disconnectSFS();
    settle(0.1);
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(listener->loginFlag) << "the link's end came as a disconnection";
    // -1 means no seat: the state announced for the room no longer holds once the link is gone.
    EXPECT_EQ(listener->getMySeatId(42), -1);

    // The log is written by another process, so the test waits for the closing line before it
    // takes the copy that is searched below.
    ASSERT_TRUE(testkit::waitUntil([&] { return server.log().find("realtime link closed") != std::string::npos; }));
    const std::string log = server.log();
    // A room of -1 marks a message not tied to a room. rule=fired shows that the script's rule
    // matched.
    for (const char* line : {"realtime connect - room=", "realtime login - room=-1 fields=zone,serverId rule=fired",
                             "realtime zone room.join room=-1 fields= rule=fired",
                             "realtime room game.bReady room=42 fields=round,embattle rule=fired",
                             "realtime removeRoom - room=42", "realtime disconnect - room=-1"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(HostRealtimeLinkTest, AServerListNamesTheRealtimePort) {
    const std::string script = dirs.writeWritable("duel.json", kScript);
    // The server puts its own ports in place of the two marks, since they are not known until it
    // runs. The file goes into the fixtures folder passed to the server, and its name without
    // .json is the path asked for below.
    dirs.writeWritable("fixtures/servers!list.json", R"({"strong_port": @REALTIME_PORT@, "url": "http://127.0.0.1:@PORT@/"})");
    ServerProcess server(dirs.writablePath(), script);
    ASSERT_GT(server.httpPort(), 0);
    httplib::Client client("127.0.0.1", server.httpPort());
    const auto reply = client.Get("/servers!list");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "{\"strong_port\": " + std::to_string(server.port()) + ", \"url\": \"http://127.0.0.1:" +
                               std::to_string(server.httpPort()) + "/\"}");
}

TEST_F(HostRealtimeLinkTest, NoServerIsAFailedConnection) {
    VelaSFSListener* listener = VelaSFSListener::sharedListener();
    listener->loginFlag = false;
    // The test counts on nothing listening on port 1, so the connection fails without a server.
    listener->connectSFS("127.0.0.1", 1);
    EXPECT_FALSE(link.connected());
    // The failure also reaches the listener through the clock. After it there must be no login,
    // and no waiting overlay left over the scene.
    advance(0.1f);
    EXPECT_FALSE(listener->loginFlag);
    EXPECT_EQ(runningScene()->getChildByTag(VelaSFSListener::kWaitingOverlayTag), nullptr);
}

}  // namespace
