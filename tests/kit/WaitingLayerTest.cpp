// The waiting layers: blocking at once, showing after 1.5 s (or at once for the real-time one),
// spinning, and leaving by themselves.
#include <string>

#include "KitFixture.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/Texture2D.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/PopBox.h"
#include "Other/WaitingLayer.h"
#include "Other/WaitingLayer1.h"

namespace {

// Waits in a test add up, so each advance depends on those before it. The two finders search only
// a layer's direct children, by type, which lets a test ask whether the dimmer exists yet without
// knowing its tag.
class WaitingLayerTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The spinner frames that start-up loads.
        auto* sheet = new eng::Texture2D("waiting.png", "", eng::Size(384, 64), false);
        sheet->autorelease();
        // Frame i starts at 64 x (i - 1), so the sixth begins at 320 and ends at 384, the width of
        // the sheet. Loop bound, step and sheet size have to change together.
        for (int i = 1; i <= 6; ++i) {
            eng::SpriteFrameCache::instance().addSpriteFrame(
                eng::SpriteFrame::create("waiting" + std::to_string(i) + ".png", sheet,
                                         eng::Rect(64.0f * (i - 1), 0, 64, 64)),
                "waiting" + std::to_string(i) + ".png");
        }
    }
    void TearDown() override {
        // The frame cache is a singleton, so frames left here would still be found by later tests.
        eng::SpriteFrameCache::instance().removeAll();
        KitFixture::TearDown();
    }
    // Attached as the request road does: at the origin, under a tag, on the running scene.
    template <class W>
    W* attach(W* layer, int tag) {
        layer->setAnchorPoint(eng::Point(0, 0));
        layer->setPosition(eng::Point(0, 0));
        scene->addChild(layer, 0, tag);
        return layer;
    }
    // Null means no dimmer has been added so far, which the tests use as the sign of the hidden
    // phase.
    static eng::LayerColor* dimmerOf(eng::Node* layer) {
        for (eng::Node* child : layer->getChildren()) {
            if (auto* dimmer = dynamic_cast<eng::LayerColor*>(child)) return dimmer;
        }
        return nullptr;
    }
    static eng::Sprite* spinnerOf(eng::Node* layer) {
        for (eng::Node* child : layer->getChildren()) {
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) return sprite;
        }
        return nullptr;
    }
};

TEST_F(WaitingLayerTest, HiddenForOnePointFiveSecondsThenDimmedAndSpinningGoneAtThirtyOnePointFive) {
    attach(WaitingLayer::create(), WaitingLayer::kRequestTag);
    // The literal 99 pins the value behind kRequestTag, so changing the constant alone fails here.
    eng::Node* layer = scene->getChildByTag(99);
    ASSERT_NE(layer, nullptr);
    eng::Sprite* spinner = spinnerOf(layer);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getTag(), WaitingLayer::kSpinnerTag);

    // 1.45 s is just short of the limit; the next step brings the total to 1.55 s, just past it.
    advance(1.45);
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(dimmerOf(layer), nullptr);

    advance(0.1);
    EXPECT_TRUE(spinner->isVisible());
    ASSERT_NE(dimmerOf(layer), nullptr);
    // The opacity is read at 1.70 s in total, not in the moment the dimmer appears.
    advance(0.15);
    EXPECT_EQ(dimmerOf(layer)->getOpacity(), WaitingLayer::kDimOpacity);

    const std::string before = spinner->frameName();
    advance(0.1);
    EXPECT_NE(spinner->frameName(), before) << "a new frame every 0.1 s";

    // The earlier steps add up to 1.8 s, so this lands on 31.45 s with the layer still there; the
    // last step reaches 31.55 s.
    advance(31.45 - 1.8);
    EXPECT_NE(scene->getChildByTag(99), nullptr);
    advance(0.1);
    EXPECT_EQ(scene->getChildByTag(99), nullptr);
}

TEST_F(WaitingLayerTest, ItBlocksEveryMenuAndListButNotTheMessageBoxes) {
    int pressed = 0;
    MyMenu* menu = MyMenu::createWithItem(button(0, 0, 640, 960, [&pressed](eng::Object*) { ++pressed; }));
    menu->setPosition(eng::Point(0, 0));
    // Menu and list both ask for high priority and cover the whole screen, so a touch the layer
    // let through would show up in one of them.
    menu->highPriority = true;
    scene->addChild(menu);
    MyScrollView* list = MyScrollView::create(eng::Size(640, 960), nullptr);
    list->highPriority = true;
    scene->addChild(list);
    attach(WaitingLayer::create(), WaitingLayer::kRequestTag);

    down(300, 300);
    move(300, 400);
    EXPECT_FALSE(list->isDragging());
    up(300, 400);
    EXPECT_EQ(pressed, 0) << "blocked from the first moment, while still invisible";

    // The reference keeps the box alive after the tap takes it off the scene, so its parent can
    // still be read.
    eng::RefPtr<PopBox> box(PopBox::create("x", nullptr, false, 0, true));
    scene->addChild(box.get(), PopBox::kZOrderInScene);
    tap(320, 480);
    EXPECT_EQ(box->getParent(), nullptr) << "the message box above it still takes taps";

    // The same tap now reaches the menu, which proves that the layer did the blocking. A count of
    // exactly 1 also shows that the tap on the message box did not fall through.
    scene->removeChildByTag(WaitingLayer::kRequestTag);
    tap(320, 480);
    EXPECT_EQ(pressed, 1);
}

TEST_F(WaitingLayerTest, TheRealtimeLayerDimsAndSpinsAtOnceAndGoesAtThirtySeconds) {
    attach(WaitingLayer1::create(), WaitingLayer1::kRealtimeTag);
    eng::Node* layer = scene->getChildByTag(7777);
    ASSERT_NE(layer, nullptr);
    eng::Sprite* spinner = spinnerOf(layer);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    advance(0.12);
    ASSERT_NE(dimmerOf(layer), nullptr);
    EXPECT_EQ(dimmerOf(layer)->getOpacity(), WaitingLayer1::kDimOpacity);
    EXPECT_GT(dimmerOf(layer)->orderOfArrival(), spinner->orderOfArrival()) << "drawn over the spinner";
    const std::string before = spinner->frameName();
    advance(0.1);
    EXPECT_NE(spinner->frameName(), before);

    // 0.12 + 0.1 + 29.7 gives 29.92 s, still before the limit; the next 0.1 s gives 30.02 s.
    advance(29.7);
    EXPECT_NE(scene->getChildByTag(7777), nullptr);
    advance(0.1);
    EXPECT_EQ(scene->getChildByTag(7777), nullptr);
}

}  // namespace
