// A real JVM loads libsaga.so (its load hook runs) and calls the activity's, the messaging
// platform's, the share page's and the real-time client's JNI entries; the Java stand-ins
// record the library's calls back into Java. One JVM run feeds every test below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "support/JavaRunner.h"

namespace {

class JvmEntry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char folder[] = "/tmp/saga-jvm-entry-XXXXXX";
        if (!mkdtemp(folder)) return;
        testkit::JavaRun run = testkit::suiteJavaRun("org.larchfield.sagatest.EntryHarness");
        run.options = {"-Dfile.encoding=UTF-8"};
        run.arguments.push_back(ENTRY_PROBE);
        run.arguments.push_back(std::string(folder) + "/");
        testkit::JavaResult result = testkit::runJava(run);
        output() = std::move(result.output);
        status() = result.status;
        std::istringstream lines(output());
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("CHECK ", 0) != 0) continue;
            const std::string rest = line.substr(6);
            const auto space = rest.find(' ');
            checks()[rest.substr(0, space)] = space == std::string::npos ? "" : rest.substr(space + 1);
        }
        std::filesystem::remove_all(folder);
    }
    static std::string& output() {
        static std::string o;
        return o;
    }
    static int& status() {
        static int s = -1;
        return s;
    }
    static std::map<std::string, std::string>& checks() {
        static std::map<std::string, std::string> c;
        return c;
    }
    static std::string at(const std::string& name) {
        const auto found = checks().find(name);
        return found == checks().end() ? "<missing>" : found->second;
    }
};

TEST_F(JvmEntry, HarnessRanCleanlyWithTheVmFromTheLoadHook) {
    ASSERT_EQ(status(), 0) << output();
    EXPECT_EQ(at("bridgeIsJni"), "true") << output();
    // -Xcheck:jni reports leaked local references and unchecked exceptions as warnings.
    EXPECT_EQ(output().find("WARNING"), std::string::npos) << output();
}

TEST_F(JvmEntry, PauseDestroyBackgroundForegroundAndLoginCall) {
    EXPECT_EQ(at("pauseDestroy"), "pause,destroy");
    EXPECT_EQ(at("pauseUnsupported"), "[]");
    EXPECT_EQ(at("backgroundSound"), "pauseBackgroundMusic,pauseAllEffects");
    EXPECT_EQ(at("foregroundSound"), "resumeBackgroundMusic,resumeAllEffects");
    EXPECT_EQ(at("loginCallLoggedOut"), "login");
    EXPECT_EQ(at("loginCallLoggedIn"), "[]");
}

TEST_F(JvmEntry, AccountSwitchTwiceWithinOneSecondCallsBackOnce) {
    EXPECT_EQ(at("switchBefore"), "0");
    EXPECT_EQ(at("switchAfter"), "1");
    EXPECT_EQ(at("switchLater"), "1");
}

TEST_F(JvmEntry, DeviceInformationShareSignatureAndMessagingLogin) {
    EXPECT_EQ(at("deviceInfo"), "Pixel 7 / Android 14 / 设备");
    EXPECT_EQ(at("shareSign"), "sig-42,meid-9");
    EXPECT_EQ(at("shareState"), "1");
    EXPECT_EQ(at("wxName"), "微信用户");
    EXPECT_EQ(at("wxLogin"), "acc-1,union-2");
}

TEST_F(JvmEntry, TheRealTopUpScreenShowsResultsLater) {
    EXPECT_EQ(at("topUpAfter1s"), "0");
    EXPECT_EQ(at("topUpAfter1.6s"), "1,1");  // the list again and the delivery notice
    EXPECT_EQ(at("topUpCode5"), "0,0");
    EXPECT_EQ(at("channelAfterClose"), "1");
}

TEST_F(JvmEntry, PayResultsReachOnlyAnOpenTopUpScreen) {
    EXPECT_EQ(at("payWhileClosed"), "[]");
    EXPECT_EQ(at("payWhileOpen"), "1,3");
    EXPECT_EQ(at("activityCalls"), "[]");
}

TEST_F(JvmEntry, RealtimeRoadThroughTheJavaClient) {
    EXPECT_EQ(at("guestLogin"), "sendLoginRequest chan-77 000000 VuDediv 12");
    EXPECT_EQ(at("messagingLogin"), "sendLoginRequest chan-77 000000 VuDediv 12");
    EXPECT_EQ(at("accountLogin"), "sendLoginRequest chan-77 acct-pass-9 VuDediv 12");
    EXPECT_EQ(at("duelRoom"), "57");
    EXPECT_EQ(at("lobbyHall"), "hallScene");
    EXPECT_EQ(at("beanUnregistered"), "[]");
    EXPECT_EQ(at("beanRegistered"), "beanReceiveDataCallBack");
    // 45 messages: the queue stops at 40, the history keeps the first and the 19 latest; the
    // sender's user variables come from the Java client.
    EXPECT_EQ(at("chatCounts"), "40,20,m0,m44,阿飞");
    EXPECT_EQ(at("slideStarted"), "createLabelSlide");
    EXPECT_EQ(at("malformed"), "[]");
    EXPECT_EQ(at("emptyParamSeen"), "1");
    EXPECT_EQ(at("passwordLogged"), "0");
}

}  // namespace
