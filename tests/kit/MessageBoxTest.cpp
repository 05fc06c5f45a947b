// The message box, the toast and the confirm box: who closes them, when, and which taps they
// take at the top of the priority ladder.
#include "KitFixture.h"
#include "Frame/Globals.h"
#include "Other/MyMenu.h"
#include "Other/PopBox.h"
#include "Other/PopupLayer.h"
#include "Other/WarnBox.h"

namespace {

// A screen-like target whose handlers count their calls; `closing` removes the box the way
// the game's callbacks do (the sender's grandparent).
class BoxOwner : public eng::Layer {
public:
    static BoxOwner* create() { return eng::makeAutoreleased<BoxOwner>(); }
    void counted(eng::Object*) { ++calls; }
    void closing(eng::Object* sender) {
        ++calls;
        static_cast<eng::Node*>(sender)->getParent()->getParent()->removeFromParent();
    }
    // The confirm box's callbacks reach the box through menu → inner layer → box.
    void closingConfirm(eng::Object* sender) {
        ++calls;
        eng::Node* inner = static_cast<eng::Node*>(sender)->getParent()->getParent();
        inner->stopAllActions();
        inner->getParent()->removeFromParent();
    }
    int calls = 0;
};

class MessageBoxTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        owner = BoxOwner::create();
        scene->addChild(owner);
    }
    // Adds as the central service does: scaled to 0, into the running scene.
    template <class Box>
    Box* show(Box* box, int zOrder) {
        scene->addChild(box, zOrder);
        return box;
    }
    // Reads the node's parent, so the node must still exist. Tests that expect a box to close hold
    // it in a RefPtr, because leaving the scene could otherwise destroy it before this call.
    static bool shown(eng::Node* node) { return node->getParent() != nullptr; }

    BoxOwner* owner = nullptr;
};

TEST_F(MessageBoxTest, APlainBoxClosesItselfAfterTwoSeconds) {
    eng::RefPtr<PopBox> box(show(PopBox::create("已保存", nullptr), PopBox::kZOrderInScene));
    EXPECT_EQ(box->getLabel()->getString(), "已保存");
    // The steps of 1.95 s and 0.1 s bracket the two-second mark: open just before it, closed at
    // 2.05 s.
    advance(1.95);
    EXPECT_TRUE(shown(box.get()));
    advance(0.1);
    EXPECT_FALSE(shown(box.get()));
}

TEST_F(MessageBoxTest, ItScalesInToOnePointTwoAndSettlesAtOne) {
    PopBox* box = show(PopBox::create("x", nullptr), PopBox::kZOrderInScene);
    EXPECT_FLOAT_EQ(box->getBoxLayer()->getScale(), 0);
    // The two steps read the animation at 0.15 s, where 1.2 is expected, and at 0.25 s, its end.
    // Both lie well before the two-second timer, so a raw pointer is enough.
    advance(0.15);
    EXPECT_NEAR(box->getBoxLayer()->getScale(), 1.2f, 0.01f);
    advance(0.1);
    EXPECT_FLOAT_EQ(box->getBoxLayer()->getScale(), 1.0f);
}

TEST_F(MessageBoxTest, TheTimerPressesTheCallersCallbackOnce) {
    eng::RefPtr<PopBox> box(show(PopBox::create("x", owner, &BoxOwner::counted), PopBox::kZOrderInScene));
    advance(1.95);
    EXPECT_EQ(owner->calls, 0);
    advance(0.1);
    EXPECT_EQ(owner->calls, 1);
    EXPECT_TRUE(shown(box.get())) << "a callback that does not close the box leaves it";
    // Brings the clock to 7.05 s: a timer that repeated would have pressed again by now.
    advance(5);
    EXPECT_EQ(owner->calls, 1);
}

TEST_F(MessageBoxTest, ATapAnywhereClosesAtOnceAndTheTimerNeverPressesAfterIt) {
    eng::RefPtr<PopBox> box(show(PopBox::create("x", owner, &BoxOwner::closing), PopBox::kZOrderInScene));
    advance(0.5);
    tap(5, 5);  // far outside the frame
    EXPECT_EQ(owner->calls, 1);
    EXPECT_FALSE(shown(box.get()));
    // The box was closed at 0.5 s. Running on to 3.5 s passes the two-second mark, so a timer
    // still pending would raise the count to 2.
    advance(3);
    EXPECT_EQ(owner->calls, 1);
}

TEST_F(MessageBoxTest, AnEventTitleOrStayOpenWaitsForATap) {
    // The third argument asks for an event title, the fifth keeps the box open. Either one must
    // switch off the two-second timer, which the ten-second wait checks.
    eng::RefPtr<PopBox> titled(show(PopBox::create("x", nullptr, true), PopBox::kZOrderInScene));
    eng::RefPtr<PopBox> waiting(show(PopBox::create("y", nullptr, false, 0, true), PopBox::kZOrderInScene));
    EXPECT_EQ(titled->getBoxLayer()->getChildrenCount(), 3u) << "frame, text and event title";
    EXPECT_EQ(waiting->getBoxLayer()->getChildrenCount(), 2u) << "no title";
    advance(10);
    EXPECT_TRUE(shown(titled.get()));
    EXPECT_TRUE(shown(waiting.get()));
    tap(320, 480);
    tap(320, 480);
    EXPECT_FALSE(shown(titled.get()));
    EXPECT_FALSE(shown(waiting.get()));
}

TEST_F(MessageBoxTest, TheItemCarriesTheCallersTagAboveZero) {
    PopBox* tagged = PopBox::create("x", nullptr, false, 42);
    // A tag of 0 counts as no tag: the item keeps the invalid default rather than getting 0.
    PopBox* untagged = PopBox::create("x", nullptr, false, 0);
    EXPECT_EQ(tagged->getMenuItem()->getTag(), 42);
    EXPECT_EQ(untagged->getMenuItem()->getTag(), eng::kNodeTagInvalid);
}

TEST_F(MessageBoxTest, ABoxWhoseTargetIsGoneClosesItselfInstead) {
    BoxOwner* gone = BoxOwner::create();
    // This extra reference is given back once the box is made, and the next pool drain then
    // destroys the target, which no scene holds. The box must therefore not keep its target alive
    // but notice that it is gone. It is told to stay open, so the tap closes it and not the timer.
    gone->retain();
    eng::RefPtr<PopBox> box(show(PopBox::create("x", gone, &BoxOwner::counted, false, 0, true), PopBox::kZOrderInScene));
    gone->release();
    advance(0.3);  // the pool lets go of the target
    tap(320, 480);
    EXPECT_FALSE(shown(box.get()));
}

TEST_F(MessageBoxTest, OfTwoBoxesTheOneShownLastTakesTheTap) {
    eng::RefPtr<PopBox> first(show(PopBox::create("first", nullptr, false, 0, true), PopBox::kZOrderInScene));
    eng::RefPtr<PopBox> second(show(PopBox::create("second", nullptr, false, 0, true), PopBox::kZOrderInScene));
    tap(320, 480);
    EXPECT_TRUE(shown(first.get()));
    EXPECT_FALSE(shown(second.get()));
    tap(320, 480);
    EXPECT_FALSE(shown(first.get()));
}

TEST_F(MessageBoxTest, ABoxGoesIntoAGivenParentAtItsOwnZOrder) {
    eng::Layer* popup = eng::Layer::create();
    scene->addChild(popup);
    PopBox* box = PopBox::create("x", nullptr);
    popup->addChild(box, PopBox::kZOrderInParent);
    EXPECT_EQ(box->getZOrder(), 101);
    advance(2.05);
    // The parent's child count is read rather than the box, which may be destroyed once its parent
    // lets go.
    EXPECT_EQ(popup->getChildrenCount(), 0u);
}

TEST_F(MessageBoxTest, TheToastSwallowsTapsAndGoesAfterOnePointFiveSeconds) {
    TouchProbe* below = TouchProbe::create(0);
    scene->addChild(below);
    eng::RefPtr<PopupLayer> toast(PopupLayer::create("网络异常"));
    toast->setAnchorPoint(eng::Point(0, 0));
    toast->setPosition(eng::Point(0, 0));
    scene->addChild(toast.get());
    tap(10, 10);
    tap(320, 480);
    EXPECT_EQ(below->began, 0);
    advance(1.45);
    EXPECT_TRUE(shown(toast.get()));
    advance(0.1);
    EXPECT_FALSE(shown(toast.get()));
    // The same tap now reaches the probe, so the earlier 0 came from the toast and not from a
    // probe that hears nothing.
    tap(320, 480);
    EXPECT_EQ(below->began, 1);
}

// ---- Confirm box ----

constexpr float kConfirmX = 220, kCancelX = 420, kButtonsY = 380;

TEST_F(MessageBoxTest, AConfirmBoxSwallowsTapsBesideItsButtonsAndWaits) {
    TouchProbe* below = TouchProbe::create(0);
    scene->addChild(below);
    int pressed = 0;
    // The menu's button fills the 640 x 960 window, so a tap that slipped past the box would press
    // it wherever it landed.
    MyMenu* screenMenu = MyMenu::createWithItem(button(0, 0, 640, 960, [&pressed](eng::Object*) { ++pressed; }));
    screenMenu->setPosition(eng::Point(0, 0));
    scene->addChild(screenMenu);
    eng::RefPtr<WarnBox> box(show(WarnBox::create("确定吗?", nullptr, nullptr), WarnBox::kZOrderInScene));
    tap(320, 480);  // during the opening, too
    advance(0.3);
    tap(320, 480);
    tap(10, 900);
    advance(10);
    EXPECT_TRUE(shown(box.get()));
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(pressed, 0);
}

TEST_F(MessageBoxTest, ItsButtonsAreAskedBeforeItsOwnBlockerAtTheSamePriority) {
    // The first target and callback belong to the confirm button, the second pair to the cancel
    // button. Tapping cancel runs counted and leaves the box up, then confirm runs closingConfirm
    // and removes it, so each tap also shows which pair it reached. If the blocker were asked
    // first, calls would stay at 0.
    eng::RefPtr<WarnBox> box(
        show(WarnBox::create("x", owner, &BoxOwner::closingConfirm, owner, &BoxOwner::counted), WarnBox::kZOrderInScene));
    advance(0.3);
    tap(kCancelX, kButtonsY);
    EXPECT_EQ(owner->calls, 1);
    EXPECT_TRUE(shown(box.get())) << "a refusing callback leaves the box open";
    tap(kConfirmX, kButtonsY);
    EXPECT_EQ(owner->calls, 2);
    EXPECT_FALSE(shown(box.get()));
}

TEST_F(MessageBoxTest, ADefaultButtonClosesTheBoxAndClearsTheQuitFlag) {
    // Set to true beforehand so that finding false at the end shows the box cleared it.
    isClose_bool = true;
    eng::RefPtr<WarnBox> box(show(WarnBox::create("您是否要退出游戏?", nullptr, nullptr), WarnBox::kZOrderInScene));
    advance(0.3);
    tap(kCancelX, kButtonsY);
    EXPECT_FALSE(shown(box.get()));
    EXPECT_FALSE(isClose_bool);
}

TEST_F(MessageBoxTest, AConfirmButtonWhoseTargetIsGoneClosesTheBox) {
    BoxOwner* gone = BoxOwner::create();
    gone->retain();
    eng::RefPtr<WarnBox> box(
        show(WarnBox::create("x", gone, &BoxOwner::counted, gone, &BoxOwner::counted), WarnBox::kZOrderInScene));
    gone->release();
    advance(0.3);
    tap(kConfirmX, kButtonsY);
    EXPECT_FALSE(shown(box.get()));
}

TEST_F(MessageBoxTest, AMessageBoxOverAConfirmBoxIsAnsweredFirst) {
    eng::RefPtr<WarnBox> confirm(show(WarnBox::create("x", nullptr, nullptr), WarnBox::kZOrderInScene));
    eng::RefPtr<PopBox> message(show(PopBox::create("y", nullptr), PopBox::kZOrderInScene));
    // Long enough for the opening, yet short of the message box's two seconds, so the tap is what
    // closes it. That tap is aimed at the confirm button beneath, which must not feel it.
    advance(0.3);
    tap(kConfirmX, kButtonsY);
    EXPECT_FALSE(shown(message.get()));
    EXPECT_TRUE(shown(confirm.get()));
}

}  // namespace
