// Entering the game: "account!login" on the chosen game server, its cookie, the device link and
// the road to role creation or the loading screen.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Frame/CreateRoles.h"
#include "Frame/TransitionLayer.h"
#include "LoginFixture.h"

namespace {

std::string loginReplyFixture() {
    const char* source = std::getenv("SAGA_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/tests/serverlink/fixtures/loginReply.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LoginRoadTest : public LoginFixture {
protected:
    // The two device values differ so that the tests can tell the fields apart: "device-info" is
    // expected as deviceId in the login, "imei-1" as device in the link request.
    void SetUp() override {
        LoginFixture::SetUp();
        store().setStringForKey("deviceInformationMEID", std::string("imei-1"));
        store().flush();
        infoDevice_string = "device-info";
    }
    // Logs in on "s3", the default choice of the three-server list, with this login reply.
    void enterWith(const Reply& reply) {
        startWithServerList(threeServers());
        game.reply("s3/account!login", reply);
        // The link request follows the login by itself, so its reply has to be ready before the
        // click. It is not awaited here, and tests that check it wait for it themselves.
        account.reply("account!linkDevice", Reply::json(R"({"res":0})"));
        login()->clickEnterGame(nullptr);
        ASSERT_TRUE(answered("account!login"));
        advance(0.1);  // the scene change happens at the next frame
    }
    static bool runningIs(int mark) { return running() && running()->getChildByTag(mark) != nullptr; }
};

TEST_F(LoginRoadTest, AReplyWithUsernameOpensRoleCreation) {
    enterWith(Reply::json(R"({"username":"player-7"})"));
    EXPECT_TRUE(runningIs(kRoleCreationMark));
    EXPECT_EQ(login(), nullptr) << "the login scene left its slot";
    const testkit::RecordedRequest request = game.last("s3/account!login");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.field("versionCode"), "54");
    // The "email" field carries the channel user's id, not a mail address.
    EXPECT_EQ(request.field("email"), kUserId);
    EXPECT_EQ(request.field("plat"), "000003");
    EXPECT_EQ(request.field("deviceId"), "device-info");
    EXPECT_EQ(store().getStringForKey("onlineAccount"), kUserId);
}

TEST_F(LoginRoadTest, AReplyWithoutUsernameFillsThePlayerAndOpensTheLoadingScreen) {
    const std::string reply = loginReplyFixture();
    // Without this check a fixture that could not be read would go out as an empty reply and test
    // something else.
    ASSERT_FALSE(reply.empty());
    enterWith(Reply::json(reply));
    EXPECT_TRUE(runningIs(kLoadingMark));
    EXPECT_EQ(currentScene_int, 1);
    ASSERT_NE(UserInfo::shareSingleton()->nickname.get(), nullptr);
    EXPECT_FALSE(UserInfo::shareSingleton()->nickname->str().empty());

    // The device link always follows, on the account server.
    ASSERT_TRUE(account.waitForRequests("account!linkDevice", 1));
    const testkit::RecordedRequest link = account.last("account!linkDevice");
    EXPECT_EQ(link.field("playerAccount"), kUserId);
    // This is the id of "s3" in the list, not its index, which would be 2.
    EXPECT_EQ(link.field("serverid"), "11");
    EXPECT_EQ(link.field("channel"), "000003");
    EXPECT_EQ(link.field("device"), "imei-1");
}

TEST_F(LoginRoadTest, AReplyWithInfoShowsItAndStays) {
    enterWith(Reply::json(R"({"info":"服务器维护"})"));
    EXPECT_NE(login(), nullptr);
    EXPECT_TRUE(hasPop("服务器维护"));
    // The link request goes out even though the login was turned down.
    EXPECT_TRUE(account.waitForRequests("account!linkDevice", 1));
}

TEST_F(LoginRoadTest, TheLoginCookieGoesWithTheNextRequestAndAStaleOneIsDropped) {
    // A cookie of an earlier session, still in the jar file when the scene starts.
    dirs.writeWritable("cookieFile.txt", "127.0.0.1\tFALSE\t/\tFALSE\t0\tSESSION\tstale\n");
    eng::HttpClient::getInstance()->setCookieFilename("");
    enterWith(Reply::json(R"({"username":"player-7"})").withCookie("SESSION", "fresh"));
    // Cookies are matched by host and not by port, and both servers are on loopback. The account
    // server receiving the stale cookie shows that it was loaded, so its absence at the game
    // server means that login dropped it.
    EXPECT_EQ(account.last("servers!showServers").cookies.count("SESSION"), 1u) << "the old jar was in use";
    EXPECT_EQ(game.last("s3/account!login").cookies.count("SESSION"), 0u) << "login starts a fresh session";

    game.reply("s3/gu!createRole", Reply::json(R"({"res":0})"));
    listener()->sendRequest(serverUrl_str + "gu!createRole", "gu!createRole", true, "a=1");
    ASSERT_TRUE(answered("gu!createRole"));
    const testkit::RecordedRequest next = game.last("s3/gu!createRole");
    // Must hold before the next line, because at() throws when the cookie is missing.
    ASSERT_EQ(next.cookies.count("SESSION"), 1u);
    EXPECT_EQ(next.cookies.at("SESSION"), "fresh");
}

TEST_F(LoginRoadTest, AnAggregatorUserNotLoggedInIsAskedToLogInAndNothingIsSent) {
    startWithServerList(threeServers());
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().userPluginForScripting();
    // The user is logged out only after the list has been read, as the scene asks for the list on
    // behalf of a user. Clearing the calls leaves just the login call caused by the click.
    user->setLoggedIn(false);
    user->clearCalls();
    login()->clickEnterGame(nullptr);
    EXPECT_EQ(user->callsOf("login").size(), 1u);
    EXPECT_EQ(listener()->retryStore().entryFor("account!login"), nullptr);
}

TEST_F(LoginRoadTest, TheSceneWaitsForTheAggregatorUser) {
    eng::ChannelSdk::instance().userPluginForScripting()->setUserId("");
    account.reply("servers!showServers", Reply::json(threeServers()));
    eng::Director::instance().runWithScene(LoginLayer::scene());
    // Long enough for three rounds of the poll, which must pass without a request while the user
    // id is empty. One more second then brings the round that sends it.
    advance(3.05);
    EXPECT_EQ(listener()->retryStore().entryFor("servers!showServers"), nullptr) << "no user yet";
    eng::ChannelSdk::instance().userPluginForScripting()->setUserId(kUserId);
    advance(1.0);
    ASSERT_TRUE(answered("servers!showServers"));
    // A poll still running would have asked again within these two seconds.
    advance(2.0);
    EXPECT_EQ(account.count("servers!showServers"), 1u) << "the poll stopped";
}

TEST_F(LoginRoadTest, LogoutReturnsToAFreshLoginScene) {
    installScreenLinks(listener()->links);  // the app installs the login scene's link at launch
    startWithServerList(threeServers());
    ASSERT_TRUE(static_cast<bool>(listener()->links.loginScene));
    // Another scene has to push the login scene out of its slot first, otherwise finding a login
    // scene at the end would prove nothing.
    eng::Director::instance().replaceScene(markedScene(kLoadingMark));
    advance(0.1);
    EXPECT_EQ(login(), nullptr);
    listener()->resTen(nullptr);
    advance(0.1);
    EXPECT_NE(login(), nullptr);
    EXPECT_EQ(currentScene_int, 15);
}

}  // namespace

namespace {

class LoginRoadRealScenesTest : public LoginRoadTest {
protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        LoginNextScenes::setRoleCreation(nullptr);
        LoginNextScenes::setLoadingScreen(nullptr);
    }
};

TEST_F(LoginRoadRealScenesTest, TheRoadsOpenRoleCreationAndTheLoadingScreen) {
    enterWith(Reply::json(R"({"username":"player-7"})"));
    EXPECT_FALSE(testkit::findOfType<CreateRoles>(running()).empty());
}

TEST_F(LoginRoadRealScenesTest, ALoginWithARoleOpensTheLoadingScreen) {
    enterWith(Reply::json(loginReplyFixture()));
    EXPECT_FALSE(testkit::findOfType<TransitionLayer>(running()).empty());
}

}  // namespace
