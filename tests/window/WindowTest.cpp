// The desktop host's window on a private X server: its size, the mouse as the finger, Escape as
// the back key, the picture it shows and the frames it does not paint again.
#include "WindowFixture.h"
#include "engine/core/Actions.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/LabelTTF.h"

namespace {

class WindowTest : public WindowFixture {
protected:
    WindowTest() : WindowFixture(1280, 1024) {}
};

// A screen smaller than the scene: the window is scaled down to fit, keeping the aspect.
class SmallScreenWindowTest : public WindowFixture {
protected:
    SmallScreenWindowTest() : WindowFixture(800, 600) {}
};

TEST_F(WindowTest, OpensAtTheScenesSize) {
    const VirtualDisplay::Area area = display.areaOf(handle);
    EXPECT_EQ(area.width, 640);
    EXPECT_EQ(area.height, 960);
    EXPECT_DOUBLE_EQ(window.scale(), 1.0);
}

TEST_F(WindowTest, AClickOnTheEnterButtonSendsTheLogin) {
    startWithServerList(threeServers());
    game.reply("s3/account!login", Reply::json(R"({"username":"player-7"})"));
    account.reply("account!linkDevice", Reply::json(R"({"res":0})"));
    window.present();
    clickEnterGame();
    ASSERT_TRUE(pumpUntil([&] { return game.count("s3/account!login") == 1; }));
    const testkit::RecordedRequest request = game.last("s3/account!login");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.field("email"), kUserId);
    EXPECT_EQ(request.field("plat"), "000003");
}

TEST_F(WindowTest, APressDraggedOffTheButtonBeforeTheReleaseSendsNothing) {
    startWithServerList(threeServers());
    eng::MenuItem* enter = buttonWithPicture(running(), "InterfaceUI/LogPic/EnterGame0.png");
    ASSERT_NE(enter, nullptr);
    int x = 0, y = 0;
    windowPointOf(window, enter, &x, &y);
    // One touch: down on the button, dragged away, up far from it.
    display.moveTo(handle, x, y);
    display.setButton(true);
    ASSERT_TRUE(pumpUntil([&] { return enter->isSelected(); }));
    display.moveTo(handle, 20, 20);
    display.setButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !enter->isSelected(); }));
    testkit::waitUntil([&] { return listener()->retryStore().entryFor("account!login") != nullptr; }, 0.2);
    EXPECT_EQ(listener()->retryStore().entryFor("account!login"), nullptr);
    EXPECT_EQ(game.count("s3/account!login"), 0u);
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndAsksWhetherToQuitAndItsOkEndsTheGame) {
    startWithServerList(threeServers());
    display.moveTo(handle, 10, 10);
    display.pressKey(XK_Escape);
    ASSERT_TRUE(pumpUntil([&] { return !warnTexts().empty(); }));
    EXPECT_EQ(warnTexts(), std::vector<std::string>({"您是否要退出游戏?"}));

    // Its OK closes the game: this channel has no exit page, so the game ends at once.
    advance(1.0);  // the box has scaled in
    window.present();
    WarnBox* box = testkit::findOfType<WarnBox>(running()).at(0);
    int x = 0, y = 0;
    windowPointOf(window, box->getConfirmItem(), &x, &y);
    display.click(handle, x, y);
    ASSERT_TRUE(pumpUntil([&] {
        advance(1.0 / 60);
        return eng::Director::instance().hasEnded();
    }));
}

TEST_F(WindowTest, ShowsTheRenderersOwnPictureOfTheScene) {
    startWithServerList(threeServers());
    ASSERT_TRUE(window.present());
    const eng::RgbaImage expected = eng::SoftwareRenderer::renderRunningScene();
    const eng::RgbaImage shown = display.capture(handle);
    ASSERT_EQ(shown.width(), expected.width());
    ASSERT_EQ(shown.height(), expected.height());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!(shown.pixelAt(x, y) == expected.pixelAt(x, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(WindowTest, AFrameWithoutChangesIsNotPaintedAgain) {
    startWithServerList(threeServers());
    EXPECT_TRUE(window.present());
    const unsigned long long painted = window.paintCount();
    EXPECT_FALSE(window.present());
    EXPECT_EQ(window.paintCount(), painted);

    eng::LabelTTF* label = testkit::findOfType<eng::LabelTTF>(running()).at(0);
    label->setString(label->getString() + "!");
    EXPECT_TRUE(window.present());
    EXPECT_FALSE(window.present());
    EXPECT_EQ(window.paintCount(), painted + 1);
}

void stopEverything(eng::Node* node) {
    node->stopAllActions();
    for (eng::Node* child : node->getChildren()) stopEverything(child);
}

// The window idles: over a second of frames a still scene is painted once at most, and a scene
// that moves is painted once a frame, not more.
TEST_F(WindowTest, ASecondOfAStillSceneIsNotPaintedAgainAndAMovingOneOnceAFrame) {
    constexpr int kSecondOfFrames = 60;
    startWithServerList(threeServers());
    // The login's drifting clouds stopped: nothing on the scene changes any more.
    stopEverything(running());
    window.present();
    const unsigned long long still = window.paintCount();
    for (int frame = 0; frame < kSecondOfFrames; ++frame) {
        testkit::advanceFrames(1);
        window.handleEvents();
        window.present();
    }
    EXPECT_EQ(window.paintCount(), still);

    eng::LabelTTF* label = testkit::findOfType<eng::LabelTTF>(running()).at(0);
    label->runAction(eng::MoveBy::create(2, eng::Point(120, 0)));
    for (int frame = 0; frame < kSecondOfFrames; ++frame) {
        testkit::advanceFrames(1);
        window.present();
        window.present();  // a second look within the same frame paints nothing
    }
    EXPECT_EQ(window.paintCount(), still + kSecondOfFrames);
}

TEST_F(SmallScreenWindowTest, FitsTheScreenKeepingTheAspectAndClicksStillLand) {
    const VirtualDisplay::Area area = display.areaOf(handle);
    EXPECT_EQ(area.width, 400);
    EXPECT_EQ(area.height, 600);
    startWithServerList(threeServers());
    game.reply("s3/account!login", Reply::json(R"({"username":"player-7"})"));
    account.reply("account!linkDevice", Reply::json(R"({"res":0})"));
    window.present();
    clickEnterGame();
    EXPECT_TRUE(pumpUntil([&] { return game.count("s3/account!login") == 1; }));
}

}  // namespace
