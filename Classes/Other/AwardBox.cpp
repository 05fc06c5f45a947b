/*
 * Builds a tappable frame with quantity, icon and shine for one reward. Both createBox forms go
 * through make, which sets the four reward fields before initBox because the label, the icon and
 * its scale are derived from them. A tap reads the same fields again to choose the detail popup.
 */
#include "Other/AwardBox.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Other/MyMenu.h"
#include "Other/PopDetailLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
const char* const kFramePicture = "InterfaceUI/NewActivityPic/act_awardBox.png";
constexpr int kMenuPriority = 0;  // has no effect: a MyMenu registers at its own priority
const char* const kQuantityFont = "Arial";
constexpr float kQuantityFontSize = 18;
constexpr float kQuantityPlacementSize = 20;
constexpr float kQuantityFromRight = 3;
constexpr float kQuantityFromBottom = 1;
constexpr int kQuantityZ = 2;
constexpr int kIconZ = 1;
constexpr float kCardIconScale = 0.42f;
constexpr float kIconShare = 0.75f;
const char* const kShineSheet = "InterfaceUI/SpecialPic/boxSpecial.plist";
const char* const kShineFrame = "boxSpecial%d.png";
constexpr int kShineFrames = 10;
constexpr float kShineFrameSeconds = 0.07f;
constexpr float kShineScale = 0.82f;
constexpr int kShineZ = 2;
constexpr int kDetailZ = 1;
}  // namespace

AwardBox* AwardBox::createBox(int type, int realId, int quantity, int paramInt, int) {
    return make(type, realId, quantity, paramInt);
}

AwardBox* AwardBox::createBox(const eng::Dictionary* reward, int) {
    // A missing reward still gives a box, with all fields 0, so a list keeps its place for it.
    if (!reward) return make(0, 0, 0, 0);
    return make(reward->intForKey("type"), reward->intForKey("realId"), reward->intForKey("quantity"),
                reward->intForKey("paramInt"));
}

AwardBox* AwardBox::make(int type, int realId, int quantity, int paramInt) {
    auto* box = new AwardBox();
    box->type = type;
    box->realId = realId;
    box->quantity = quantity;
    box->paramInt = paramInt;
    if (!box->initBox()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

// Measures how far the icon exceeds the allowed part of the frame in each direction and inverts
// the larger ratio. An icon of 120 x 60 in a frame of 80 x 80 with share 0.75 has 60 points each
// way: the ratios are 2 and 1, the scale 0.5. Smaller icons are enlarged: 30 x 30 gives 2. A frame
// side of 0 is ignored, and if no ratio is left the scale is 1.
float AwardBox::fitScale(const eng::Size& icon, const eng::Size& frame, float share) {
    const float across = frame.width > 0 ? icon.width / (share * frame.width) : 0;
    const float up = frame.height > 0 ? icon.height / (share * frame.height) : 0;
    const float larger = std::max(across, up);
    return larger > 0 ? 1 / larger : 1;
}

bool AwardBox::initBox() {
    if (!eng::Layer::init()) return false;
    eng::Sprite* frame = eng::Sprite::create(kFramePicture);
    frame->setPosition(eng::Point(0, 0));
    addChild(frame);
    const eng::Size frameSize = frame->getContentSize();
    setContentSize(frameSize);

    // The button has the frame's size and hangs inside the frame, whose own coordinates start at
    // its lower left corner. Anchor and position 0 therefore make it cover the frame exactly.
    boxItem = eng::MenuItem::createWithSize(frameSize);
    boxItem->setAnchorPoint(eng::Point(0, 0));
    boxItem->setTarget(this, &AwardBox::onClickItemCallback);
    boxMenu = MyMenu::createWithItem(boxItem);
    boxMenu->setPosition(eng::Point(0, 0));
    boxMenu->setAnchorPoint(eng::Point(0, 0));
    boxMenu->setTouchPriority(kMenuPriority);
    frame->addChild(boxMenu);

    const eng::Point framePoint = frame->getPosition();
    eng::LabelTTF* count = eng::LabelTTF::create(numConver(quantity), kQuantityFont, kQuantityFontSize);
    // Anchored at its lower right corner, so longer numbers grow to the left and stay inside the
    // frame. The frame is centred on the box's origin, hence the half sizes: a frame of 100 x 100
    // gives (47, -49) before gffy adjusts it.
    count->setAnchorPoint(eng::Point(1, 0));
    count->setPosition(gffy(framePoint.x + frameSize.width / 2 - kQuantityFromRight,
                            framePoint.y - frameSize.height / 2 + kQuantityFromBottom, kQuantityPlacementSize));
    addChild(count, kQuantityZ);

    const std::string iconFile = global_picAddress(type, paramInt, realId);
    // A reward without a picture is no failure: true keeps the box, with frame, count and button
    // but no icon or shine.
    if (iconFile.empty()) return true;
    eng::Sprite* icon = eng::Sprite::create(iconFile);
    icon->setPosition(framePoint);
    // Specific cards take a fixed scale; other icons are measured to fill at most three quarters
    // of the frame.
    icon->setScale(isSpecificCard() ? kCardIconScale : fitScale(icon->getContentSize(), frameSize, kIconShare));
    addChild(icon, kIconZ);

    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kShineSheet);
    std::vector<eng::SpriteFrame*> shown;
    // Frames the sheet lacks are skipped and the animation runs with the rest. All ten make a loop
    // of 0.7 seconds.
    for (int i = 1; i <= kShineFrames; ++i) {
        if (eng::SpriteFrame* shineFrame = frames.spriteFrameByName(numberedName(kShineFrame, i)))
            shown.push_back(shineFrame);
    }
    // Without any frame, front() would be undefined, so an empty sprite takes its place and no
    // animation is started.
    eng::Sprite* shine = shown.empty() ? eng::Sprite::create() : eng::Sprite::createWithSpriteFrame(shown.front());
    shine->setPosition(framePoint);
    shine->setScale(kShineScale);
    addChild(shine, kShineZ);
    if (!shown.empty())
        shine->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(shown, kShineFrameSeconds))));
    return true;
}

void AwardBox::onClickItemCallback(eng::Object*) {
    eng::log("open box detail");
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return;
    eng::Node* detail = nullptr;
    if (isSpecificCard()) {
        const ScreenLinks& links = MyListener::sharedListener()->links;
        // The reward carries no level or hierarchy, so both are passed as 0.
        detail = links.cardDetail ? links.cardDetail(realId, 0, 0) : nullptr;
    } else {
        detail = PopDetailLayer::createBox(type, paramInt, realId);
    }
    // The detail goes on the running scene and not on this box, so it does not move or disappear
    // with the list around it.
    if (detail) scene->addChild(detail, kDetailZ);
}
