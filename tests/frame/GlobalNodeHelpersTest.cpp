/*
 * Checks the node trees that two layout helpers build on a layer: a full screen frame with a
 * title, and a popup with a dimmed backdrop. The fixture registers texture sizes in place of real
 * images, and the expected positions follow from those sizes and from the window. A helper adds
 * its nodes in a fixed order, so the tests reach them by index after checking the count.
 */
#include <gtest/gtest.h>

#include "Frame/GlobalNodeHelpers.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "support/TempDirs.h"

namespace {
class GlobalNodeHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        auto& textures = eng::TextureCache::instance();
        // These sizes feed the layout arithmetic; changing one changes the positions expected
        // below.
        textures.setPlaceholderSize("bg.png", eng::Size(320, 480));
        textures.setPlaceholderSize("title.png", eng::Size(200, 60));
        textures.setPlaceholderSize("InterfaceUI/ControlPic/popBg.png", eng::Size(500, 600));
        layer = eng::Layer::create();
        // The test takes its own reference, since an object from create would otherwise belong to
        // the autorelease pool alone. TearDown gives it back before the director is reset.
        layer->retain();
    }
    void TearDown() override {
        layer->release();
        eng::Director::instance().reset();
    }
    // As a member it is built before SetUp runs, so its clearing of the cache cannot wipe the
    // sizes registered there.
    testkit::TempDirs dirs;  // empties the texture cache before and after
    eng::Layer* layer = nullptr;
};
}  // namespace

TEST_F(GlobalNodeHelpers, ScreenFrameStretchesTheBackgroundAndFlanksTheTitle) {
    global_createBg_title(layer, "bg.png", "title.png");
    const auto& children = layer->getChildren();
    ASSERT_EQ(children.size(), 4u);
    auto* background = dynamic_cast<eng::Sprite*>(children[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), eng::Point(320, 480));
    // The 320 by 480 picture doubled covers 640 by 960, with its centre at (320, 480).
    EXPECT_FLOAT_EQ(background->getScaleX(), 2);
    EXPECT_FLOAT_EQ(background->getScaleY(), 2);

    auto* title = dynamic_cast<eng::Sprite*>(children[1]);
    EXPECT_EQ(title->getPosition(), eng::Point(320, 889));
    auto* left = dynamic_cast<eng::Sprite*>(children[2]);
    auto* right = dynamic_cast<eng::Sprite*>(children[3]);
    EXPECT_EQ(left->textureName(), "InterfaceUI/ControlPic/titleBgL.png");
    EXPECT_EQ(left->getAnchorPoint(), eng::Point(1, 0.5f));
    // The title is 200 wide and centred on 320, so its edges are at 220 and 420. The ornaments
    // stand 15 further out, at 205 and 435. Their anchors are on the sides facing the title, so
    // their own widths do not matter.
    EXPECT_EQ(left->getPosition(), eng::Point(205, 885));
    EXPECT_EQ(right->getAnchorPoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(right->getPosition(), eng::Point(435, 885));
}

TEST_F(GlobalNodeHelpers, PopupFrameDimsBlocksAndCarriesTheTitle) {
    eng::Sprite* frame = global_createPopLayer(layer, "title.png");
    const auto& children = layer->getChildren();
    // The order is dim layer, touch blocker, then frame, which puts the frame on top of the other
    // two.
    ASSERT_EQ(children.size(), 3u);

    auto* dim = dynamic_cast<eng::LayerColor*>(children[0]);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 125);
    EXPECT_EQ(dim->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(dim->getPosition(), eng::Point(0, 0));

    auto* menu = dynamic_cast<eng::Menu*>(children[1]);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTouchPriority(), -601);
    ASSERT_EQ(menu->getChildren().size(), 1u);
    auto* blocker = dynamic_cast<eng::MenuItem*>(menu->getChildren()[0]);
    // The blocker has to span the whole window from the origin, or touches at its edge would miss
    // it.
    EXPECT_EQ(blocker->getContentSize(), eng::Director::instance().winSize());
    EXPECT_EQ(blocker->rect().origin, eng::Point(0, 0));

    ASSERT_EQ(frame, children[2]);
    EXPECT_EQ(frame->textureName(), "InterfaceUI/ControlPic/popBg.png");
    EXPECT_EQ(frame->getPosition(), eng::Point(320, 480));
    ASSERT_EQ(frame->getChildren().size(), 1u);
    // The title is a child of the frame and is placed in the frame's coordinates: half of the
    // width 500 is 250, and 555 is 45 below the top edge at 600.
    EXPECT_EQ(frame->getChildren()[0]->getPosition(), eng::Point(250, 555));
}
