// The opening story on the manual clock: the three pages, taps, the skip item and the music.
#include "Frame/BackStoryLayer.h"
#include "Frame/Globals.h"
#include "Frame/TransitionLayer.h"
#include "ResourcesFixture.h"
#include "engine/core/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/SoundEngine.h"
#include "engine/ui/LabelTTF.h"
#include "support/SceneQuery.h"

namespace {

// Runs the opening story in stepped time and looks at the page number, text, pictures and music
// shortly before and after each turn. open() makes the story the running scene and keeps a counted
// reference to its layer, so a test can still ask for the page once the story has ended. The sound
// engine is shared by the whole process and is therefore reset on both sides of a test.
const char* const kPage1Start = "这是一个由人类、动物、精怪所组成的大陆";
const char* const kPage2Start = "崇尚攻击的金属性";

class BackStoryLayerTest : public ResourcesFixture {
protected:
    void SetUp() override {
        ResourcesFixture::SetUp();
        eng::SoundEngine::instance().reset();
        // Cleared so that the 15 expected later must have been set by opening the story.
        currentScene_int = 0;
    }
    void TearDown() override {
        eng::SoundEngine::instance().reset();
        ResourcesFixture::TearDown();
    }
    // The frame lets the scene change take effect before the layer is looked up. front() needs at
    // least one match, so the story must be running by then.
    BackStoryLayer* open() {
        eng::Director::instance().replaceScene(BackStoryLayer::scene());
        eng::Director::instance().runFrame();
        story = eng::RefPtr<BackStoryLayer>(testkit::findOfType<BackStoryLayer>(testkit::runningScene()).front());
        return story.get();
    }
    std::string text() const { return story->textLabel()->getString(); }
    // Looks in the running scene, so after the story ends a test must let frames pass before
    // asking.
    bool loadingScreenShown() const { return !testkit::findOfType<TransitionLayer>(testkit::runningScene()).empty(); }
    static int pictures(const char* file) {
        return static_cast<int>(testkit::findByFrameName(testkit::runningScene(), file).size());
    }
    void tapWindow() { testkit::tapPoint({320, 480}); }

    eng::RefPtr<BackStoryLayer> story;
};

TEST_F(BackStoryLayerTest, PagesTurnByThemselvesAndPageThreeWaitsForATap) {
    open();
    EXPECT_EQ(currentScene_int, 15);
    EXPECT_EQ(eng::SoundEngine::instance().music().path, "Music/VelaBattle.mp3");
    EXPECT_TRUE(eng::SoundEngine::instance().music().loop);
    EXPECT_EQ(text().find(kPage1Start), 0u);
    EXPECT_EQ(pictures("InterfaceUI/LogPic/BackStoryBg1.pvr.ccz"), 1);

    // The checks at 11.4 s and 11.6 s enclose the first turn, at about 11.5 s.
    testkit::advanceSeconds(11.4);
    EXPECT_EQ(story->page(), 1);
    testkit::advanceSeconds(0.2);
    EXPECT_EQ(story->page(), 2);
    EXPECT_EQ(text().find(kPage2Start), 0u);
    EXPECT_EQ(pictures("InterfaceUI/LogPic/BackStoryBg1.pvr.ccz"), 0);
    EXPECT_EQ(pictures("InterfaceUI/LogPic/BackStoryBg21.pvr.ccz"), 1);
    EXPECT_EQ(pictures("InterfaceUI/LogPic/BackStoryBg25.pvr.ccz"), 1);

    // 7 s shown, 2.5 s fading out.
    testkit::advanceSeconds(9.3);
    EXPECT_EQ(story->page(), 2);
    testkit::advanceSeconds(0.2);
    // Page 2 began at about 11.5 s and takes 9.5 s, so this turn falls near 21.0 s, between the
    // checks at 20.9 s and 21.1 s.
    EXPECT_EQ(story->page(), 3);
    EXPECT_EQ(pictures("InterfaceUI/LogPic/BackStoryBg21.pvr.ccz"), 0);
    EXPECT_EQ(pictures("InterfaceUI/LogPic/BackStoryBg3.pvr.ccz"), 1);

    // Far longer than either earlier page lasted, so a timer like theirs would have turned page 3
    // by now.
    testkit::advanceSeconds(30);
    EXPECT_EQ(story->page(), 3);
    tapWindow();
    testkit::advanceFrames(2);
    EXPECT_TRUE(loadingScreenShown());
    EXPECT_EQ(eng::SoundEngine::instance().music().path, "Music/VelaContext.mp3");
}

TEST_F(BackStoryLayerTest, TapsTurnPagesEarlyAlsoWhilePageTwoFadesOut) {
    open();
    testkit::advanceSeconds(3);
    tapWindow();
    EXPECT_EQ(story->page(), 2);
    // Into page 2's fade-out, then a tap: page 3 at once, and the pending fade-out call is gone.
    testkit::advanceSeconds(8);
    // 8 s after the tap is 1 s into the fade-out that starts at 7 s, and the page number has not
    // moved yet.
    EXPECT_EQ(story->page(), 2);
    tapWindow();
    EXPECT_EQ(story->page(), 3);
    // Outlasts the 1.5 s that were left of the fade-out. A call still pending from page 2 would
    // act within this time.
    testkit::advanceSeconds(3);
    EXPECT_EQ(story->page(), 3);
    EXPECT_NE(text().find("朝歌"), std::string::npos);
    // The interrupted fade must not leave page 3's text partly transparent.
    EXPECT_EQ(story->textLabel()->getOpacity(), 255);
}

TEST_F(BackStoryLayerTest, SkipEndsTheStoryFromAnyPage) {
    // With turns near 11.5 s and 21.0 s, these waits land on pages 1, 2 and 3.
    for (double wait : {0.5, 12.0, 22.0}) {
        SCOPED_TRACE(wait);
        open();
        testkit::advanceSeconds(wait);
        ASSERT_TRUE(testkit::tapText("跳过"));
        // 4 marks the ended story and is set by the tap itself, before the frames that bring the
        // loading screen.
        EXPECT_EQ(story->page(), 4);
        testkit::advanceFrames(2);
        EXPECT_TRUE(loadingScreenShown());
    }
}

TEST_F(BackStoryLayerTest, WithMusicOffNoMusicStarts) {
    // Must be stored before open(), because the music starts with the scene.
    eng::UserDefault::instance().setBoolForKey("gameMusicSwitch_bool_key", false);
    open();
    ASSERT_TRUE(testkit::tapText("跳过"));
    testkit::advanceFrames(2);
    EXPECT_TRUE(loadingScreenShown());
    EXPECT_FALSE(eng::SoundEngine::instance().music().playing);
    // An empty log also rules out music that was started and then stopped, which the check above
    // would miss.
    EXPECT_TRUE(eng::SoundEngine::instance().callLog().empty());
}

}  // namespace
