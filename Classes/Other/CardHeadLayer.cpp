/*
 * Builds a small card head: the head picture, a frame and level badge chosen by the card's
 * element, the level number and a touch button. The create function fills in the card's values
 * first, and initHead then reads them to pick pictures and text. Later changes of level and
 * experience go through levelAnExpSet, which reuses the label made there.
 */
#include "Other/CardHeadLayer.h"

#include <cstdio>

#include "Frame/CardLevelUp.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Other/CardRules.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu1.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
constexpr float kHeadScale = 0.74f;
const eng::Point kHeadAt{3, 0};
const char* const kFramePicture = "InterfaceUI/ControlPic/headBox%d.png";
constexpr float kFrameOffset = 5;  // the frame sits 5 left and below the head
constexpr float kFrameScale = 1.1f;
const char* const kLevelBadgePicture = "InterfaceUI/ControlPic/lvBg%d.png";
constexpr float kLevelBadgeFromRight = 20;
constexpr float kLevelBadgeFromTop = 15;
const char* const kFont = "Arial";
constexpr float kLevelFontSize = 22;
constexpr int kMyMenuKind = 1;
constexpr int kMyMenu1Kind = 2;

}  // namespace

// The values are set before initHead because it needs baseId and level; hierarchy and exp are only
// stored. A failed init deletes the object and answers null. On success the object is
// autoreleased, so the caller has to add it to a parent or retain it to keep it.
CardHeadLayer* CardHeadLayer::create(int baseId, int level, int hierarchy, int tag, int exp, int menuType) {
    auto* head = new CardHeadLayer();
    head->baseId = baseId;
    head->level = level;
    head->hierarchy = hierarchy;
    head->exp = exp;
    if (!head->initHead(tag, menuType)) {
        delete head;
        return nullptr;
    }
    head->autorelease();
    return head;
}

bool CardHeadLayer::initHead(int tag, int menuType) {
    if (!eng::Layer::init()) return false;
    eng::Sprite* picture = eng::Sprite::create(CardRules::headPicture(baseId));
    picture->setScale(kHeadScale);
    picture->setAnchorPoint(eng::Point(0, 0));
    picture->setPosition(kHeadAt);
    addChild(picture);

    if (const eng::Dictionary* entry = CardLevelUp::findTemplate(cardGlobal_array.get(), baseId)) {
        star = entry->intForKey("star");
        type = entry->intForKey("type");
    }
    // Integer division keeps the tens: a type of 23 gives 2, which selects both headBox2.png and
    // lvBg2.png.
    const int element = type / 10;

    eng::Sprite* frame = eng::Sprite::create(numberedName(kFramePicture, element));
    frame->setAnchorPoint(eng::Point(0, 0));
    // With the head at (3, 0) this puts the frame at (-2, -5).
    frame->setPosition(picture->getPositionX() - kFrameOffset, picture->getPositionY() - kFrameOffset);
    frame->setScale(kFrameScale);
    addChild(frame);
    const eng::Size frameSize = frame->getContentSize();
    setContentSize(eng::Size(frameSize.width * kFrameScale, frameSize.height * kFrameScale));

    headItem = eng::MenuItem::createWithSize(frameSize);
    headItem->setAnchorPoint(eng::Point(0, 0));
    headItem->setPosition(eng::Point(0, 0));
    headItem->setTag(tag);
    headItem->setTarget(this, &CardHeadLayer::selectorMenu);
    eng::Menu* menu = nullptr;
    if (menuType == kMyMenuKind) menu = MyMenu::createWithItem(headItem);
    else if (menuType == kMyMenu1Kind) menu = MyMenu1::createWithItem(headItem);
    else menu = eng::Menu::createWithItem(headItem);
    menu->setAnchorPoint(eng::Point(0, 0));
    menu->setPosition(eng::Point(0, 0));
    addChild(menu);

    eng::Sprite* badge = eng::Sprite::create(numberedName(kLevelBadgePicture, element));
    // The badge and the level label are children of the frame, so these are unscaled frame
    // coordinates and the frame's 1.1 enlarges them too. In a frame 120 wide the badge is centred
    // at x = 120 - 20 = 100.
    badge->setPosition(frameSize.width - kLevelBadgeFromRight, frameSize.height - kLevelBadgeFromTop);
    frame->addChild(badge);
    levelLabel = eng::LabelTTF::create(std::to_string(level), kFont, kLevelFontSize);
    levelLabel->setPosition(gffy(badge->getPosition(), kLevelFontSize));
    frame->addChild(levelLabel);
    return true;
}

void CardHeadLayer::selectorMenu(eng::Object*) { eng::log("touch card head"); }

// A negative argument means leave that value as it is: (-1, 50) changes only the experience, (5,
// -1) only the level. Just the level is shown, so a new experience needs no redraw.
void CardHeadLayer::levelAnExpSet(int newLevel, int newExp) {
    if (newExp >= 0) exp = newExp;
    if (newLevel < 0) return;
    levelLabel->setString(std::to_string(newLevel));
    level = newLevel;
}
