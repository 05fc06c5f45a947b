// The scroll view: it shares touches with the buttons inside it, starts a drag after 7/160 inch,
// glides briefly, springs back, reports the end of each drag-and-glide, zooms only when allowed.
#include <cmath>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/MyScrollViewDelegate.h"
#include "Other/ScrollRule.h"

namespace {

// A list screen that writes down what its view tells it.
class ListScreen : public eng::Layer, public MyScrollViewDelegate {
public:
    static ListScreen* create() { return eng::makeAutoreleased<ListScreen>(); }
    // A scroll adds one entry to both lists, but zoom and over go to events alone, so an index
    // into offsets does not match an index into events.
    void scrollViewDidScroll(MyScrollView* view) override {
        events.push_back("scroll");
        offsets.push_back(view->getContentOffset());
    }
    void scrollViewDidZoom(MyScrollView*) override { events.push_back("zoom"); }
    void scrollViewMoveOver(MyScrollView*) override { events.push_back("over"); }
    int count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events) n += e == event;
        return n;
    }
    std::vector<std::string> events;
    std::vector<eng::Point> offsets;
};

class ScrollViewTest : public KitFixture {
protected:
    // A vertical 640 x 400 list at (0, 100) over a 640 x 1200 container.
    void SetUp() override {
        KitFixture::SetUp();
        screen = ListScreen::create();
        scene->addChild(screen);
        view = MyScrollView::create(eng::Size(640, 400), nullptr);
        view->setDirection(kMyScrollViewDirectionVertical);
        view->setContentSize(eng::Size(640, 1200));
        view->setPosition(eng::Point(0, 100));
        view->setDelegate(screen);
        // With 1200 points of content in a 400-point view, offsets run from 400 - 1200 = -800 to
        // 0, so -400 leaves the list in the middle with room both ways. The delegate is already
        // set here and may record this move, which is why both lists are cleared at the end.
        view->setContentOffset(eng::Point(0, -400));
        screen->addChild(view);
        screen->events.clear();
        screen->offsets.clear();
    }

    ListScreen* screen = nullptr;
    MyScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ATapDoesNotScrollAndReachesTheButtonUnderIt) {
    int pressed = 0;
    // At offset -400 the button's y of 500 becomes 500 - 400 + 100 = 200 on the window, so the
    // touch from 200 to 206 stays on it.
    MyMenu* menu = MyMenu::createWithItem(button(0, 500, 640, 100, [&pressed](eng::Object*) { ++pressed; }));
    menu->setPosition(eng::Point(0, 0));
    view->addChild(menu);

    down(300, 200);
    move(300, 206);  // under the start threshold
    up(300, 206);
    advance(1);

    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, -400));
    EXPECT_TRUE(screen->events.empty());
}

TEST_F(ScrollViewTest, TheStartThresholdIsSevenPointsOnTheViewsOwnAxis) {
    down(300, 200);
    move(380, 206);  // far sideways, 6 up: no drag for a vertical list
    EXPECT_FALSE(view->isTouchMoved());
    move(300, 207);
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, -400)) << "the threshold itself is not scrolled";
    // The finger goes 20 points up from 207, where the drag began, which gives -400 + 20 = -380;
    // the 50 points sideways are dropped.
    move(350, 227);
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, -380)) << "only the vertical part moves a vertical list";
}

TEST_F(ScrollViewTest, AFlingGlidesBrieflyAndReportsMoveOverOnce) {
    down(300, 200);
    move(300, 210);
    move(300, 260);  // the last step, 50 points, becomes the glide's speed
    up(300, 260);
    // Read from the view so that the expected glide does not depend on how much of the first move
    // the threshold used up.
    const float released = view->getContentOffset().y;
    screen->offsets.clear();
    advance(1);

    ASSERT_GE(screen->offsets.size(), 3u);
    float step = 50;
    float expected = released;
    // Adds a shrinking step per frame: the offsets should lie 50, 65 and 69.5 points past the
    // release. The length is asserted first because the loop indexes the vector directly.
    for (std::size_t i = 0; i < 3; ++i) {
        expected += step;
        EXPECT_NEAR(screen->offsets[i].y, expected, 1e-3) << "frame " << i;
        step *= ScrollRule::kGlideDecay;
    }
    EXPECT_EQ(screen->count("over"), 1);
    EXPECT_EQ(screen->events.back(), "over");
    // 50, 15, 4.5, 1.35, 0.405: the step after the fourth frame is at most 1 point.
    EXPECT_NEAR(view->getContentOffset().y, released + 50 + 15 + 4.5f + 1.35f, 1e-3);
}

TEST_F(ScrollViewTest, PulledPastItsEndItSpringsBackAfterMoveOver) {
    view->setContentOffset(eng::Point(0, 0));
    down(300, 200);
    move(300, 210);
    move(300, 290);
    up(300, 290);
    EXPECT_GT(view->getContentOffset().y, 0);
    screen->events.clear();

    advance(1.0 / 60);
    EXPECT_EQ(screen->count("over"), 1) << "the glide stops at the bounce margin";
    EXPECT_GT(view->getContentOffset().y, 0) << "the spring-back has only begun";
    // Longer than the 0.15 s that a relocation takes, so the list must be back at its end.
    advance(0.2);
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, 0));
    EXPECT_EQ(screen->count("over"), 1);
    EXPECT_EQ(screen->events.back(), "scroll") << "the spring-back reports its moves";
}

TEST_F(ScrollViewTest, ATouchDuringAGlideStopsItAndReportsMoveOverNextFrame) {
    down(300, 200);
    move(300, 210);
    move(300, 260);
    up(300, 260);
    advance(1.0 / 60);
    down(300, 300, 2);
    const eng::Point held = view->getContentOffset();
    // With the earlier events dropped, the next frame must bring "over" and nothing else; a single
    // further scroll would make the vectors differ.
    screen->events.clear();
    advance(1.0 / 60);
    EXPECT_EQ(screen->events, std::vector<std::string>{"over"});
    advance(0.5);
    EXPECT_EQ(view->getContentOffset(), held);
    up(300, 300, 2);
}

TEST_F(ScrollViewTest, OffsetsAreClampedOnlyWhenNotBounceable) {
    view->setContentOffset(eng::Point(0, 100));
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, 100));
    view->setBounceable(false);
    view->setContentOffset(eng::Point(0, 100));
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, 0));
    view->setContentOffset(eng::Point(0, -5000));
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, -800));
}

TEST_F(ScrollViewTest, AnAnimatedRelocateMovesBackIntoRangeOverPointFifteenSeconds) {
    // This is 120 points beyond the upper end of the range. The checks at 0.1 s and 0.16 s lie on
    // either side of the 0.15 s animation.
    view->setContentOffset(eng::Point(0, 120));
    view->relocateContainer(true);
    advance(0.1);
    EXPECT_GT(view->getContentOffset().y, 0);
    advance(0.06);
    EXPECT_EQ(view->getContentOffset(), eng::Point(0, 0));
}

TEST_F(ScrollViewTest, ATouchOutsideTheScaledViewIsNotClaimed) {
    // Removing the view from its parent could destroy it; this reference holds it until it is
    // added again under another node.
    eng::RefPtr<MyScrollView> keep(view);
    view->removeFromParent();
    eng::Node* half = eng::Node::create();
    half->setScale(0.5f);
    screen->addChild(half);
    half->addChild(view);  // the view now covers (0, 50)-(320, 250) on the window
    // The point (500, 200) would be inside the unscaled view, (0, 100)-(640, 500), but is outside
    // the halved one, so a test that ignored the scale would claim it.
    down(500, 200);
    move(500, 300);
    EXPECT_FALSE(view->isDragging());
    up(500, 300);
    down(100, 100);
    // isDragging holds as soon as a finger is claimed, without any movement; isTouchMoved is the
    // one that waits for the threshold.
    EXPECT_TRUE(view->isDragging());
    up(100, 100);
}

TEST_F(ScrollViewTest, TwoFingersZoomOnlyWithinTheScaleRange) {
    view->setDirection(kMyScrollViewDirectionBoth);
    down(200, 200, 1);
    down(300, 200, 2);
    move(400, 200, 2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f) << "the default range is 1.0 to 1.0";
    up(200, 200, 1);
    up(400, 200, 2);

    view->setMaxScale(3);
    down(200, 200, 1);
    down(300, 200, 2);
    // The fingers go from 100 to 200 points apart, a factor of 2, which fits under the maximum of
    // 3 set above.
    move(400, 200, 2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    EXPECT_GE(screen->count("zoom"), 1);
    up(200, 200, 1);
    up(400, 200, 2);
}

TEST_F(ScrollViewTest, AHighPriorityViewSeesTouchesBeforeAHighPriorityMenu) {
    MyMenu* menu = MyMenu::createWithItem(button(0, 0, 640, 960, nullptr));
    menu->setPosition(eng::Point(0, 0));
    menu->highPriority = true;
    scene->addChild(menu);

    down(300, 200);
    EXPECT_FALSE(view->isDragging()) << "the swallowing menu at -1 is asked before the view at 0";
    up(300, 200);

    eng::RefPtr<MyScrollView> keep(view);
    // The view leaves the scene, gets the flag and comes back, so it enters with the new value
    // already set.
    view->removeFromParent();
    view->highPriority = true;
    screen->addChild(view);
    down(300, 200);
    EXPECT_TRUE(view->isDragging());
    up(300, 200);
}

TEST_F(ScrollViewTest, PauseStopsTheContentsTimersAndActions) {
    eng::Node* cell = eng::Node::create();
    view->addChild(cell);
    int ticks = 0;
    // An interval of 0 runs the callback every frame, so 0.1 s is enough for the count to move.
    cell->schedule("tick", [&ticks](float) { ++ticks; }, 0);
    advance(0.1);
    const int before = ticks;
    view->pause(nullptr);
    advance(0.1);
    EXPECT_EQ(ticks, before);
    view->resume(nullptr);
    advance(0.1);
    EXPECT_GT(ticks, before);
}

TEST_F(ScrollViewTest, AViewHiddenMidDragLetsGoOfTheFinger) {
    down(300, 200);
    move(300, 220);
    view->setVisible(false);
    // This release comes while the view is hidden. If the view still kept the finger, the next
    // press would count as a second one and start a pinch.
    up(300, 220);
    view->setVisible(true);
    down(300, 200);
    move(300, 220);
    move(300, 240);
    EXPECT_TRUE(view->isDragging()) << "one finger, not a pinch with a stale one";
    up(300, 240);
}

TEST_F(ScrollViewTest, ANestedClippedViewIsCutByItsOuterView) {
    // The inner view's y of 100 in the container is 100 - 400 + 100 = -200 on the window, and it
    // reaches up to 600. Cut by the outer view's 100 to 500, that leaves a height of 400; the x
    // range 100 to 300 fits whole.
    MyScrollView* inner = MyScrollView::create(eng::Size(200, 800), nullptr);
    inner->setPosition(eng::Point(100, 100));
    view->addChild(inner);
    // Outer view on the window: (0, 100)-(640, 500); the inner one starts at container offset -400.
    const eng::Rect clip = inner->getClippingRect();
    EXPECT_EQ(clip, eng::Rect(100, 100, 200, 400));
}

TEST_F(ScrollViewTest, ADelegateThatDiedIsNotCalled) {
    MyScrollView* orphan = MyScrollView::create(eng::Size(640, 400), nullptr);
    scene->addChild(orphan);
    {
        ListScreen* gone = ListScreen::create();
        // The screen has no parent here, so once this reference is given back the pool holds the
        // last one.
        gone->retain();
        orphan->setDelegate(gone);
        gone->release();
        advance(1.0 / 60);  // drains the pool: the screen is destroyed
    }
    EXPECT_EQ(orphan->getDelegate(), nullptr);
    orphan->setContentOffset(eng::Point(0, 10));  // would crash when calling the dead screen
}

}  // namespace
