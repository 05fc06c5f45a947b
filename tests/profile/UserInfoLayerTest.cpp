// The profile over the board: the switches as stored and their sound, the experience bar, the
// statistics and their refusal, the review check, and the HUD's head that opens it.
#include <gtest/gtest.h>

#include "Frame/BuildSettings.h"
#include "Map/HudDicePanel.h"
#include "Map/MainInterface.h"
#include "Player/UserInfoLayer.h"
#include "engine/core/Menu.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class UserInfoLayerTest : public profiletest::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the HUD
        // without checking it again.
        ASSERT_NE(openHud(), nullptr);
    }
};

TEST_F(UserInfoLayerTest, TheSwitchesShowWhatIsStoredAndSwitchTheSoundAtOnce) {
    // Music is stored as off and effects as on. The two differ, so a mix-up of the keys or the
    // buttons would show.
    storeSwitches(false, true);
    UserInfoLayer* profile = openProfile();
    eng::MenuItem* music = profile->setButton(UserInfoLayer::kMusicBoxTag);
    eng::MenuItem* effect = profile->setButton(UserInfoLayer::kEffectBoxTag);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(music->isSelected());
    EXPECT_TRUE(effect->isSelected());

    eng::SoundEngine& sound = eng::SoundEngine::instance();
    testkit::tapNode(music);
    EXPECT_TRUE(music->isSelected());
    EXPECT_EQ(sound.music().path, "Music/VelaContext.mp3");
    // Background music has to loop, while the welcome sample further down plays once.
    EXPECT_TRUE(sound.music().loop);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    // The default is false here and true after switching off. Each is the opposite of what is
    // expected, so a value that was not stored cannot pass.
    EXPECT_TRUE(eng::UserDefault::instance().getBoolForKey(UserInfoLayer::kMusicKey, false));
    testkit::tapNode(music);
    EXPECT_FALSE(music->isSelected());
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    EXPECT_FALSE(eng::UserDefault::instance().getBoolForKey(UserInfoLayer::kMusicKey, true));

    // Effects off: the sample starts and stops at once; on again it plays once.
    testkit::tapNode(effect);
    EXPECT_FALSE(effect->isSelected());
    EXPECT_TRUE(sound.effects().empty());
    EXPECT_FALSE(eng::UserDefault::instance().getBoolForKey(UserInfoLayer::kSoundKey, true));
    testkit::tapNode(effect);
    EXPECT_TRUE(effect->isSelected());
    // The whole list is compared, so a second start of the sample, or one left from switching off,
    // would fail.
    EXPECT_EQ(sound.effectPaths(), std::vector<std::string>{"Music/welcome.wav"});
}

TEST_F(UserInfoLayerTest, TheExperienceBarAndTextFollowThePlayer) {
    struct Case { int experience, rate; const char* text; float percent; };
    // The last case has a rate of 0: the bar must stay at 0 instead of dividing by it, and the
    // text still shows 5/0. The middle case gives 25 of 100, which is 25 percent.
    const Case cases[] = {{0, 100, "经验0/100", 0}, {25, 100, "经验25/100", 25}, {5, 0, "经验5/0", 0}};
    for (const Case& c : cases) {
        player()->experience = c.experience;
        player()->expRate = c.rate;
        UserInfoLayer* profile = openProfile();
        EXPECT_TRUE(shown(c.text)) << c.text;
        auto* bar = dynamic_cast<eng::ProgressTimer*>(profile->experienceBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.percent) << c.text;
        // The profile is removed before the next round, so the texts and the bar found there
        // belong to the new one.
        profile->removeLayer(nullptr);
    }
}

TEST_F(UserInfoLayerTest, TheStatisticsAreShownAndARefusalLeavesTheBlockEmpty) {
    cardTypes(12);
    ownCard(101);
    ownCard(102);
    UserInfoLayer* profile = openProfile();
    ASSERT_NE(profile->statisticsBlock(), nullptr);
    // 2/12 is the two owned cards over the twelve card types set above.
    for (const char* text : {"31", "4", "12", "88", "2/12"}) EXPECT_TRUE(shown(text)) << text;
    EXPECT_EQ(server.last(UserInfoLayer::kStatisticsTag).method, "GET");
    EXPECT_EQ(listener()->registry.userInfoLayer, profile);
    profile->removeLayer(nullptr);
    // The listener's registry is looked at one frame after the removal. It must then be empty, so
    // that a later answer is not handed to a layer that is gone.
    testkit::advanceFrames(1);
    EXPECT_EQ(listener()->registry.userInfoLayer, nullptr);

    // The reply has a message but no figures, so no block is made and the message goes to the
    // popup.
    answer(UserInfoLayer::kStatisticsTag, R"({"res": 0, "message": "统计暂不可用"})");
    UserInfoLayer* refused = openProfile();
    EXPECT_EQ(refused->statisticsBlock(), nullptr);
    EXPECT_EQ(popText(), "统计暂不可用");
}

TEST_F(UserInfoLayerTest, TheReviewCheckHidesTheGiftCodeAndTheMessagingPicture) {
    for (bool check : {false, true}) {
        // The check is on when the platform's version string equals this build's channel mark, a
        // "v" and its version number.
        plat_versions_string = check ? GLOBAL_CHANNEL_MARK + "v" + std::to_string(GLOBAL_VERSION_NUMBER) : "";
        UserInfoLayer* profile = openProfile();
        // The gift button stays in the tree and is only made invisible, so it can be asked
        // directly. The picture is judged by whether a search finds it.
        EXPECT_EQ(profile->setButton(UserInfoLayer::kGiftTag)->isVisible(), !check);
        EXPECT_EQ(testkit::findByFrameName(profile, "InterfaceUI/UserPic/weixin.png").empty(), check);
        profile->removeLayer(nullptr);
    }
    // The string is a global and would otherwise keep the check on for later tests.
    plat_versions_string.clear();
}

TEST_F(UserInfoLayerTest, TheHudsHeadOpensTheProfileWhichKeepsTouchesFromTheHud) {
    // The menu and the item inside it carry the same tag, so the head is reached by two lookups,
    // one in the HUD and one in the menu.
    eng::Node* headMenu = hud()->getChildByTag(MainInterface::kHeadTag);
    ASSERT_NE(headMenu, nullptr);
    // The count is taken before the tap, so the statistics answer that the tap brings about is the
    // one waited for.
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(headMenu->getChildByTag(MainInterface::kHeadTag));
    waitForRoute(UserInfoLayer::kStatisticsTag, before);
    const std::vector<UserInfoLayer*> profiles = shownOf<UserInfoLayer>();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front()->nickname()->getString(), "姜子牙");
    // The dice box under the profile takes no touch while the profile is open.
    testkit::tapNode(hud()->dice().box());
    // Half a second gives a dice request time to go out. Without it, a count of 0 could just mean
    // that it was looked at too early.
    testkit::advanceSeconds(0.5);
    EXPECT_EQ(server.count("gu!shakeDice"), 0u);
    const std::vector<eng::Node*> close = testkit::findByFrameName(profiles.front(), "InterfaceUI/UserPic/exitBt1.png");
    ASSERT_EQ(close.size(), 1u);
    testkit::tapNode(close.front());
    EXPECT_TRUE(shownOf<UserInfoLayer>().empty());
}

}  // namespace
