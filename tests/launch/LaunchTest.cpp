// The launch, driven the way the activity drives it: the renderer's init entry at a surface
// size, against real configuration, rule table and sprite sheet files.
#include <gtest/gtest.h>

#include "Frame/MyListener.h"

#include <cmath>
#include <filesystem>

#include "Frame/BuildSettings.h"
#include "Frame/Globals.h"
#include "App/NativeEntry.h"
#include "LaunchFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureArchive.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/ShareKit.h"
#include "engine/services/SoundEngine.h"

namespace fs = std::filesystem;

using LaunchTest = LaunchFixture;

TEST_F(LaunchTest, InitEntryRunsEveryLaunchStep) {
    const std::string cookieJar = folders.writeWritable("cookieFile.txt", "127.0.0.1\tFALSE\t/\tFALSE\t0\tJSESSIONID\tx\n");
    eng::ChannelSdk::instance().setChannelId("000003");
    eng::Director& director = eng::Director::instance();
    director.setAnimationInterval(1.0 / 30.0);
    ASSERT_EQ(director.openGLView(), nullptr);

    NativeEntry::rendererInit(720, 1280);

    // Share kit with the messaging (997) and social (1) platforms.
    const auto& platforms = eng::ShareKit::instance().platformConfigs();
    ASSERT_EQ(platforms.size(), 2u);
    EXPECT_EQ(eng::ShareKit::instance().appKey(), BuildSettings::kShareAppKey);
    EXPECT_EQ(platforms.at(997).at("app_id"), BuildSettings::kMessagingAppId);
    EXPECT_EQ(platforms.at(997).count("app_secret"), 1u);
    EXPECT_EQ(platforms.at(1).at("app_key"), BuildSettings::kSocialAppKey);
    EXPECT_EQ(platforms.at(1).at("redirect_uri"), BuildSettings::kSocialRedirectUri);

    EXPECT_FALSE(fs::exists(cookieJar));

    // The view took the surface size; the game is laid out on the whole 640 x 960 design.
    EXPECT_EQ(director.openGLView(), &eng::GLView::shared());
    EXPECT_EQ(director.frameSize().width, 720);
    EXPECT_EQ(director.frameSize().height, 1280);
    EXPECT_EQ(director.winSize().width, 640);
    EXPECT_EQ(director.winSize().height, 960);

    EXPECT_EQ(GLOBAL_VERSION_NUMBER, 54);
    EXPECT_EQ(GLOBAL_SERVERURL_URL, kAccountServer);
    EXPECT_EQ(GLOBAL_STRONG_PORT, 9933);
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60.0);

    EXPECT_EQ(pathToSave, downloadFolder());
    EXPECT_TRUE(fs::is_directory(downloadFolder()));
    EXPECT_EQ(eng::FileUtils::instance().searchPaths().front(), downloadFolder() + "/");

    ASSERT_TRUE(enemyInfoGlobal_dic);
    EXPECT_TRUE(enemyInfoGlobal_dic->empty());
    for (const auto* holder : {&versionUpdateUrl_str, &versionUpdateUrlFor91_str, &androidVersionUpdateUrl_str}) {
        ASSERT_TRUE(*holder);
        EXPECT_EQ((*holder)->str(), "");
    }

    EXPECT_NE(eng::SpriteFrameCache::instance().spriteFrameByName("waiting1.png"), nullptr);

    ASSERT_TRUE(eng::TextureArchive::hasKey());
    for (int part = 0; part < 4; ++part)
        EXPECT_EQ(eng::TextureArchive::keyPart(part), BuildSettings::kTextureKeyParts[part]);
    EXPECT_TRUE(eng::TextureArchive::premultipliedAlpha());

    ASSERT_TRUE(dataGlobal_dic);
    EXPECT_EQ(dataGlobal_dic->get<eng::Dictionary>("blood")->intForKey("basis"), 100);

    const eng::ChannelSdk& channel = eng::ChannelSdk::instance();
    ASSERT_TRUE(channel.isInitialised());
    EXPECT_EQ(channel.initRecord().appKey, BuildSettings::kAggregatorAppKey);
    EXPECT_EQ(channel.initRecord().appSecret, BuildSettings::kAggregatorAppSecret);
    EXPECT_EQ(channel.initRecord().privateKey, BuildSettings::kAggregatorPrivateKey);
    EXPECT_EQ(channel.initRecord().loginCheckUrl, std::string(kAccountServer) + "account!validLoginForAny");
    EXPECT_NE(channel.getUserPlugin(), nullptr);  // plug-ins loaded
    EXPECT_EQ(GLOBAL_CHANNEL_MARK, "000003");

    // The central listener presents rewards and level-ups through the kit's popups.
    const ScreenLinks& links = MyListener::sharedListener()->links;
    EXPECT_TRUE(links.gainBox && links.newCardPresentation && links.levelUpPresentation && links.unlockPresentation);

    // The first scene is the login scene.
    ASSERT_NE(director.runningScene(), nullptr);
    EXPECT_TRUE(director.runningScene()->isRunning());
    EXPECT_NE(MyListener::sharedListener()->registry.loginLayer, nullptr);
}

TEST_F(LaunchTest, StepsHappenInTheirOrder) {
    // A rule table in the download folder of the current version wins over the packaged one,
    // so the folder is first in the search paths before the table is read.
    eng::UserDefault::instance().setStringForKey("res_version_number", "5400");
    folders.writeDownloadedTable("Res/WorldUI/MainUIPSJ.pvr.ccz", ruleTable(7));
    eng::ChannelSdk::instance().setChannelId("000800");

    NativeEntry::rendererInit(640, 960);

    EXPECT_EQ(dataGlobal_dic->get<eng::Dictionary>("blood")->intForKey("basis"), 7);
    // The configuration is read (and logged between its two rules) before the aggregator takes
    // the account server's URL; the channel id is logged once the plug-ins are loaded.
    const int configurationRule = logIndexOf("配置文件信息");
    const int channelId = logIndexOf("channel id = 000800");
    ASSERT_GE(configurationRule, 0);
    ASSERT_GE(channelId, 0);
    EXPECT_LT(configurationRule, channelId);
    EXPECT_EQ(eng::ChannelSdk::instance().initRecord().loginCheckUrl,
              std::string(kAccountServer) + "account!validLoginForAny");
    // The first scene runs last.
    EXPECT_NE(eng::Director::instance().runningScene(), nullptr);
}

TEST_F(LaunchTest, SecondInitCallChangesNothing) {
    NativeEntry::rendererInit(640, 960);
    eng::Director& director = eng::Director::instance();
    eng::Scene* first = director.runningScene();
    eng::Application* application = eng::Application::sharedApplication();
    const std::size_t logged = logLines().size();
    folders.writeWritable("cookieFile.txt", "jar");

    NativeEntry::rendererInit(320, 480);

    EXPECT_EQ(director.runningScene(), first);
    EXPECT_EQ(eng::Application::sharedApplication(), application);
    EXPECT_EQ(director.frameSize().width, 640);
    EXPECT_EQ(director.frameSize().height, 960);
    EXPECT_EQ(logLines().size(), logged);
    EXPECT_TRUE(fs::exists(folders.writablePath() + "cookieFile.txt"));
}

TEST_F(LaunchTest, LoadHookAnswersJni14AndLeavesTheBridgeWithoutAVm) {
    EXPECT_EQ(NativeEntry::onLoad(nullptr), JNI_VERSION_1_4);
}
