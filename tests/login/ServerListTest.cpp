// The server list and the server choice of the login scene, end to end through the real client.
#include "LoginFixture.h"

#include "Frame/BulletinPromptBox.h"
#include "Frame/ShareGlobals.h"
#include "engine/ui/LabelTTF.h"

namespace {

// Feeds the login scene different server lists and checks what it stores, shows and sends. Tests
// start from startWithServerList() and then look at the parsed list, the stored choice, the
// message boxes or the request that follows. The stored choice links them: reading the list keeps
// or replaces it, picking a server overwrites it, and entering logs in at its address. Tests with
// several cases call TearDown() and SetUp() for each one, while servers and directories stay the
// same throughout.
class ServerListTest : public LoginFixture {};

TEST_F(ServerListTest, TheRequestCarriesTheChannelVersionAndAggregatorUser) {
    startWithServerList(threeServers());
    const testkit::RecordedRequest request = account.last("servers!showServers");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.field("iosOrAndroid"), "android");
    EXPECT_EQ(request.field("platVersion"), "000003v54");
    EXPECT_EQ(request.field("plat"), "000003");
    EXPECT_EQ(request.field("account"), kUserId);
    EXPECT_EQ(login()->serverList()->count(), 3u);
}

TEST_F(ServerListTest, AStoredServerStillListedStandsOtherwiseTheLastEntryBecomesTheChoice) {
    struct Case {
        const char* storedExtension;  // null: nothing stored
        const char* expectedName;
        const char* expectedExtension;
        const char* expectedId;
    } cases[] = {
        {"s2", "二区", "s2", "2"},       // still listed: the player's choice stands
        {"gone", "十一区", "s3", "11"},  // no longer listed: the last entry
        {nullptr, "十一区", "s3", "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedExtension ? c.storedExtension : "none");
        // The framework has already run SetUp() once, so a case begins by undoing it. The last
        // case is left set up for the framework's own TearDown().
        TearDown();
        SetUp();
        if (c.storedExtension) {
            store().setStringForKey("serverAddress_key", addressOf(c.storedExtension));
            // Name and id belong to "二区" in both stored cases. With "gone" they still match a
            // listed server, yet "s3" is expected, so neither of them can be what decides whether
            // the stored server is listed.
            store().setStringForKey("serverName_key", std::string("二区"));
            store().setStringForKey("id", std::string("2"));
            store().setStringForKey("extension", std::string(c.storedExtension));
            // The values must be written out before the reload, which then has them to read back.
            store().flush();
            store().reloadForTests();
        }
        startWithServerList(threeServers());
        EXPECT_EQ(store().getStringForKey("serverName_key"), c.expectedName);
        EXPECT_EQ(store().getStringForKey("serverAddress_key"), addressOf(c.expectedExtension));
        EXPECT_EQ(store().getStringForKey("extension"), c.expectedExtension);
        EXPECT_EQ(store().getStringForKey("id"), c.expectedId);

        // Entering without a pick logs into the stored server.
        const std::string path = std::string(c.expectedExtension) + "/account!login";
        game.reply(path, Reply::json(R"({"info":"维护中"})"));
        const std::size_t before = game.count(path);  // the servers serve every case
        login()->clickEnterGame(nullptr);
        ASSERT_TRUE(answered("account!login"));
        // Two cases end at "s3", so the count is compared with its value before the click: exactly
        // one login per case.
        EXPECT_EQ(game.count(path), before + 1);
        EXPECT_EQ(serverUrl_str, addressOf(c.expectedExtension));
        EXPECT_EQ(serverID_str, c.expectedId);
        EXPECT_TRUE(hasPop("维护中"));
    }
}

TEST_F(ServerListTest, TheReplySetsTheAnnouncedGlobals) {
    startWithServerList(threeServers(
        R"("is_wei_chat_pay":"1","plat_versions":"000003v54","res_version":"7","app_download_url":"http://a/",)"
        R"("android_download_url":"http://old/","download_url":"http://new/","need_email_valid":"1",)"
        R"("show_week_copper":"1","able_gift_code":"1","url_to_share":"http://share/","info_to_share":"来玩",)"));
    EXPECT_EQ(isWeCatPay_int, 1);
    EXPECT_EQ(plat_versions_string, "000003v54");
    // The reply carries the numbers as strings, and "7" has to arrive as the integer 7.
    EXPECT_EQ(serverResVersion_int, 7);
    EXPECT_EQ(versionUpdateUrl_str->str(), "http://a/");
    EXPECT_EQ(androidVersionUpdateUrl_str->str(), "http://new/") << "download_url wins";
    EXPECT_EQ(need_email_valid_int, 1);
    EXPECT_EQ(show_week_copper_int, 1);
    EXPECT_EQ(able_gift_code_int, 1);
    EXPECT_EQ(mobShare_url_str, "http://share/");
    EXPECT_EQ(mobShare_info_str, "来玩");
}

TEST_F(ServerListTest, EntriesLackingTheirAddressPartsAreSkipped) {
    startWithServerList("{\"results\":[" + serverElement("一区", "s1", 10, 1) +
                        R"(,{"name":"无端口","ip":"127.0.0.1","extension":"x","group":10},)"
                        R"({"name":"无地址","port":80,"extension":"x","group":10},)"
                        R"({"name":"无扩展","ip":"127.0.0.1","port":80,"group":10},"not a server"]})");
    // Five elements go in: one complete, one without a port, one without an address, one without
    // an extension and one that is a plain string. Only the first stays. The count must hold
    // before entry 0 is read.
    ASSERT_EQ(login()->serverList()->count(), 1u);
    EXPECT_EQ(login()->serverList()->at<eng::Dictionary>(0)->stringForKey("name"), "一区");
    // The entry that is left is also the last one, so it becomes the choice.
    EXPECT_EQ(store().getStringForKey("serverAddress_key"), addressOf("s1"));
}

TEST_F(ServerListTest, AnEmptyListSaysSoAndLeavesTheEnterButtonInert) {
    // Three ways to end up without servers: an empty list, a list whose single entry lacks its
    // address parts, and a reply with no "results" at all.
    for (const char* reply : {R"({"results":[]})", R"({"results":[{"name":"坏","group":10}]})", R"({"res":0})"}) {
        SCOPED_TRACE(reply);
        TearDown();
        SetUp();
        startWithServerList(reply);
        EXPECT_TRUE(login()->serverList()->empty());
        EXPECT_TRUE(hasPop("暂无可用的服务器,请稍后再试"));
        EXPECT_EQ(store().getStringForKey("serverAddress_key"), "");
        ASSERT_NE(login()->enterMenu(), nullptr) << "the enter-game panel is shown";
        press(buttonWithPicture(login(), "InterfaceUI/LogPic/EnterGame0.png"));
        // Gives a delayed request the time to show up before its absence is checked.
        advance(0.5);
        testkit::drainMainQueue();
        EXPECT_EQ(listener()->retryStore().entryFor("account!login"), nullptr) << "nothing sent";
        // Covers a request that was sent and already finished, which would leave no retry entry.
        // The server is shared by the three cases, so this holds for the earlier ones too.
        EXPECT_TRUE(game.requests().empty());
        // The server choice opens with no group.
        login()->clickServerButton(nullptr);
        EXPECT_TRUE(testkit::findByFrameName(login(), "InterfaceUI/LogPic/severQK0.png").empty());
    }
}

TEST_F(ServerListTest, AnOutdatedClientIsToldSoEvenWithoutServers) {
    startWithServerList(R"({"min_version":"9999","results":[]})");
    ASSERT_TRUE(login()->serverList()->empty());
    // The empty list has already put up a message, so the click is judged by one more box and by
    // the text of the newest.
    const std::size_t before = popTexts().size();
    login()->clickEnterGame(nullptr);
    ASSERT_EQ(popTexts().size(), before + 1);
    // The version is checked ahead of the empty list. In the opposite order the click would stay
    // silent, as it does for a current client without servers.
    EXPECT_EQ(popTexts().back(), "您当前版本太低,请先前往更新游戏。");
    EXPECT_EQ(listener()->retryStore().entryFor("account!login"), nullptr);
}

TEST_F(ServerListTest, AnInvalidAccountShowsTheAggregatorLoginButtonOnly) {
    startWithServerList(R"({"code":"1"})");
    EXPECT_TRUE(hasPop("无效账号，请联系客服。"));
    EXPECT_EQ(login()->enterMenu(), nullptr);
    ASSERT_NE(login()->getChildByTag(LoginLayer::kAggregatorLoginTag), nullptr);
    eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().userPluginForScripting();
    // Logged out, so that pressing the button has to call the channel's login. Earlier calls are
    // cleared to make the count exact.
    user->setLoggedIn(false);
    user->clearCalls();
    press(buttonWithPicture(login(), "InterfaceUI/LogPic/Log0.png"));
    // The button goes away with the press.
    EXPECT_EQ(login()->getChildByTag(LoginLayer::kAggregatorLoginTag), nullptr);
    EXPECT_EQ(user->callsOf("login").size(), 1u);
}

TEST_F(ServerListTest, VersionBoxesAndTheBulletin) {
    // Notices are part of each case, so where no bulletin appears the version box must have held
    // it back.
    const std::string notices = R"("notices":[{"title":"公告","content":"开服","importance":2}],)";
    struct Case {
        std::string extra;
        std::string popText;   // a box that stays open
        std::string warnText;  // a confirm box
        bool bulletin;
    } cases[] = {
        {notices + R"("version":"60","min_version":"55","version_info":"新玩法",)", "您版本太低,当前最新版本是0.60\n新玩法\n请先更新游戏。", "", false},
        {notices + R"("version":"60","min_version":"55",)", "您版本太低,当前最新版本是0.60,请先更新游戏。", "", false},
        {notices + R"("min_version":"55",)", "您当前版本太低,请先前往更新游戏。", "", false},
        {notices + R"("version":"60","version_info":"新玩法",)", "", "当前最新版本是0.60\n新玩法\n是否前往更新?", false},
        {notices + R"("version":"60",)", "", "当前最新版本是0.60,是否前往更新?", false},
        {notices + R"("version":"54","min_version":"54",)", "", "", true},
    };
    // The client is version 54. A min_version of 55 forces the update with a box that stays, while
    // a version of 60 alone only asks. With both at 54 the client is current and the bulletin
    // opens. The number is shown with "0." in front, so 60 reads as 0.60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        TearDown();
        SetUp();
        // The download link is added here for all the cases, because the box needs an address to
        // open.
        startWithServerList(threeServers(c.extra + R"("download_url":"http://dl/",)"));
        if (c.popText.empty()) {
            EXPECT_TRUE(popTexts().empty());
        } else {
            // Compares the complete list, so a second box would fail as well. It also makes
            // front() below valid.
            ASSERT_EQ(popTexts(), std::vector<std::string>{c.popText});
        }
        if (c.warnText.empty()) {
            EXPECT_TRUE(warnTexts().empty());
        } else {
            EXPECT_EQ(warnTexts(), std::vector<std::string>{c.warnText});
        }
        EXPECT_EQ(testkit::findOfType<BulletinPromptBox>(login()).size(), c.bulletin ? 1u : 0u);
        EXPECT_NE(login()->enterMenu(), nullptr) << "the enter-game panel is shown either way";

        if (!c.popText.empty()) {
            // The box stays open: each tap opens the link again, and entering is refused.
            PopBox* box = testkit::findOfType<PopBox>(running()).front();
            // Three seconds would be enough to expose a box that closes by itself. The pointer is
            // used again afterwards, which is valid only because the box stays.
            advance(3);
            box->getMenuItem()->activate();
            box->getMenuItem()->activate();
            EXPECT_EQ(testkit::findOfType<PopBox>(running()).size(), 1u);
            std::size_t links = 0;
            for (const eng::JavaCall& call : bridge->calls())
                if (call.method == "openDownLoadURL") ++links;
            // SetUp() installs a new bridge for each case, so the two calls come from the two taps
            // above.
            EXPECT_EQ(links, 2u);
            login()->clickEnterGame(nullptr);
            EXPECT_EQ(popTexts().back(), "您当前版本太低,请先前往更新游戏。");
            EXPECT_EQ(listener()->retryStore().entryFor("account!login"), nullptr);
        }
    }
}

TEST_F(ServerListTest, APickedServerIsUsedForTheLoginOverTheStoredOne) {
    // The stored server is still in the list and would be used without a pick, so a login at "s1"
    // later can only come from the press.
    store().setStringForKey("serverAddress_key", addressOf("s3"));
    store().setStringForKey("serverName_key", std::string("十一区"));
    store().flush();
    startWithServerList(threeServers());
    login()->clickServerButton(nullptr);
    eng::Layer* choice = login()->panel(LoginLayer::kServerChoicePanel);
    EXPECT_FALSE(testkit::findByText(choice, "最近登录： 十一区").empty());

    // Two groups; the last one starts selected but the server area stays empty until pressed.
    eng::MenuItem* group10 = itemByTag(choice, 10);
    // Group buttons carry the group number as their tag, server buttons the index in the server
    // list.
    eng::MenuItem* group20 = itemByTag(choice, 20);
    ASSERT_NE(group10, nullptr);
    ASSERT_NE(group20, nullptr);
    EXPECT_TRUE(group20->isSelected());
    EXPECT_TRUE(testkit::findByFrameName(choice, "InterfaceUI/LogPic/fuqDT0.png").empty());
    press(group20);
    // One picture per server shown: group 20 has one server, group 10 has two.
    EXPECT_EQ(testkit::findByFrameName(choice, "InterfaceUI/LogPic/fuqDT0.png").size(), 1u);
    press(group10);
    EXPECT_FALSE(group20->isSelected());
    EXPECT_EQ(login()->shownServerGroup(), 10);
    // Walked from the last entry: "二区" on top.
    std::vector<eng::Node*> names = testkit::findByText(choice, "二区");
    ASSERT_EQ(names.size(), 1u);
    // A greater y is higher up, so the later entry stands above the earlier one.
    EXPECT_GT(names[0]->getPositionY(), testkit::findByText(choice, "一区").at(0)->getPositionY());
    press(group10);  // the shown group again: nothing changes
    // Still two pictures. Building the group again on top of the old buttons would give four.
    EXPECT_EQ(testkit::findByFrameName(choice, "InterfaceUI/LogPic/fuqDT0.png").size(), 2u);

    press(itemByTag(choice, 0));  // the server button of "一区" (index 0)
    // The index counts in the whole list in reply order, not in the order drawn, where "一区" comes
    // second.
    EXPECT_EQ(login()->chosenServerIndex(), 0);
    EXPECT_EQ(store().getStringForKey("serverName_key"), "一区");
    EXPECT_EQ(store().getStringForKey("id"), "1");
    // The number 20 is serverElement()'s default statement, stored as text.
    EXPECT_EQ(store().getStringForKey("serverStatement_key"), "20");
    ASSERT_NE(login()->enterMenu(), nullptr);
    EXPECT_FALSE(testkit::findByText(login()->panel(LoginLayer::kEnterGamePanel), "一区").empty());

    // Only "s1" gets a reply, and the request count and address below confirm that the login went
    // there and not to the stored "s3".
    game.reply("s1/account!login", Reply::json(R"({"info":"x"})"));
    login()->clickEnterGame(nullptr);
    ASSERT_TRUE(answered("account!login"));
    EXPECT_EQ(game.count("s1/account!login"), 1u);
    EXPECT_EQ(serverUrl_str, addressOf("s1"));
}

}  // namespace
