// The engine's scroll view: drag threshold, offsets and their clamping, glide, bounce back
// into range, taps passing through to the buttons inside, and zoom limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ScrollView.h"
#include "UiFixture.h"

using namespace eng;

namespace {

class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

class ScrollViewTest : public uitest::UiTest {
protected:
    // A 200 x 200 vertical view at (100, 100) over a 200 x 1000 container, top shown.
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create(Size(200, 200));
        view->setDirection(ScrollViewDirection::Vertical);
        view->setContainerSize(Size(200, 1000));
        view->setPosition(100, 100);
        view->setDelegate(&delegate);
        scene()->addChild(view);
        view->setContentOffset(Point(0, -800));
        delegate.scrolls = 0;
    }
    void TearDown() override {
        view->setDelegate(nullptr);
        UiTest::TearDown();
    }
    static TouchDispatcher& touches() { return director().touchDispatcher(); }

    ScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, RangeAndClampingOfCodeOffsets) {
    EXPECT_EQ(view->minContainerOffset(), Point(0, -800));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    view->setContentOffset(Point(0, 50));  // bounceable: placed as asked
    EXPECT_EQ(view->getContentOffset(), Point(0, 50));
    view->setBounceable(false);
    view->setContentOffset(Point(30, 50));
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    view->setContentOffset(Point(0, -5000));
    EXPECT_EQ(view->getContentOffset(), Point(0, -800));
    EXPECT_EQ(delegate.scrolls, 3);

    // Content shorter than the view sits at its top.
    view->setContainerSize(Size(200, 150));
    EXPECT_EQ(view->minContainerOffset(), Point(0, 50));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 50));
}

TEST_F(ScrollViewTest, DragStartsOnlyPastTheThresholdAndDoesNotJump) {
    touches().touchDown(1, Point(200, 150));
    touches().touchMove(1, Point(230, 155));  // 5 points vertically: below 7, ignored
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Point(0, -800));
    touches().touchMove(1, Point(200, 160));  // accepted, but counts as no move
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Point(0, -800));
    touches().touchMove(1, Point(260, 200));  // the horizontal part is ignored
    EXPECT_EQ(view->getContentOffset(), Point(0, -760));
    touches().touchMove(1, Point(260, 210));
    touches().touchUp(1, Point(260, 210));
    EXPECT_TRUE(view->isGliding());
    frames(1);  // the glide goes on with the last step and slows it by 0.95 a frame
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -740);
    frames(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -730.5f);
    frames(120);
    EXPECT_FALSE(view->isGliding());
    EXPECT_LT(view->getContentOffset().y, -750 + 10 * 20);  // never more than the whole series
    EXPECT_GT(view->getContentOffset().y, -730.5f);
}

TEST_F(ScrollViewTest, ATapDoesNotScrollAndReachesTheButtonBelow) {
    int pressed = 0;
    auto* item = MenuItem::createWithSize(Size(200, 100), [&](Object*) { ++pressed; });
    item->setAnchorPoint(Point(0, 0));
    item->setPosition(0, 800);  // the top row but one: window y 100..200
    auto* menu = Menu::createWithItem(item);
    menu->setTouchPriority(1);  // asked after the view (priority 0)
    menu->setPosition(0, 0);
    view->addChild(menu);
    ASSERT_EQ(menu->getParent(), view->getContainer());

    touches().touchDown(1, Point(150, 180));
    touches().touchMove(1, Point(150, 184));
    touches().touchUp(1, Point(150, 184));
    frames(10);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(view->getContentOffset(), Point(0, -800));
    EXPECT_FALSE(view->isGliding());
    EXPECT_EQ(delegate.scrolls, 0);
}

TEST_F(ScrollViewTest, PulledPastTheEndItSpringsBackIntoRange) {
    view->setContentOffset(Point(0, 0));  // bottom of the content shown
    touches().touchDown(1, Point(200, 110));
    touches().touchMove(1, Point(200, 120));
    touches().touchMove(1, Point(200, 290));  // 170 up: held at the inset, 0.2 x 200
    EXPECT_EQ(view->getContentOffset(), Point(0, 40));
    touches().touchUp(1, Point(200, 290));
    frames(1);  // the glide meets the end at once and the move back starts
    EXPECT_FALSE(view->isGliding());
    frames(12);  // 0.15 s and a little
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    EXPECT_GT(delegate.scrolls, 5);  // reported on every frame of the move
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEnd) {
    view->setBounceable(false);
    view->setContentOffset(Point(0, -10));
    touches().touchDown(1, Point(200, 110));
    touches().touchMove(1, Point(200, 120));
    touches().touchMove(1, Point(200, 220));
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    touches().touchUp(1, Point(200, 220));
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewRectangleAreNotClaimed) {
    auto* holder = Node::create();
    holder->setScale(0.5f);  // the view now covers (50, 50)..(150, 150) of the window
    scene()->addChild(holder);
    view->removeFromParentAndCleanup(false);
    holder->addChild(view);
    EXPECT_EQ(view->getViewRect(), Rect(50, 50, 100, 100));
    touches().touchDown(1, Point(200, 200));
    touches().touchMove(1, Point(200, 120));
    touches().touchMove(1, Point(200, 60));
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Point(0, -800));
    touches().touchUp(1, Point(200, 60));
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDuration) {
    view->setContentOffset(Point(0, -400), true);
    frames(3);
    EXPECT_GT(view->getContentOffset().y, -800);
    EXPECT_LT(view->getContentOffset().y, -400);
    frames(10);
    EXPECT_EQ(view->getContentOffset(), Point(0, -400));
    const int reported = delegate.scrolls;
    frames(5);
    EXPECT_EQ(delegate.scrolls, reported);  // quiet once arrived
}

TEST_F(ScrollViewTest, ZoomStaysWithinItsRange) {
    view->setZoomScale(2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);  // default range 1..1
    EXPECT_EQ(delegate.zooms, 0);
    view->setMaxScale(2);
    view->setContentOffset(Point(0, -400));
    view->setZoomScale(2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    EXPECT_EQ(delegate.zooms, 1);
    // The content point under the view's centre stays there: (100, 500) of the container.
    EXPECT_EQ(view->getContentOffset(), Point(-100, -900));
}

TEST_F(ScrollViewTest, ClippingRectanglesForTheRenderer) {
    const ClipsChildren* clip = view;
    EXPECT_TRUE(clip->isClippingToBounds());
    EXPECT_EQ(clip->clippingRect(), Rect(0, 0, 200, 200));

    auto* node = ClippingNode::create();
    node->setContentSize(Size(50, 60));
    EXPECT_EQ(node->clippingRect(), Rect(0, 0, 50, 60));
    node->setClippingRect(Rect(5, 5, 10, 10));
    EXPECT_EQ(node->clippingRect(), Rect(5, 5, 10, 10));
    node->setClippingToBounds(false);
    EXPECT_FALSE(node->isClippingToBounds());
}

}  // namespace
