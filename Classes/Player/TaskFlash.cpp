/*
 * Builds a flame sprite that loops over frames from the sprite frame cache, either on its own or
 * as a child of a button.
 */
#include "Player/TaskFlash.h"

#include <vector>

#include "Frame/NumberedName.h"
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {
const char* const kFrameName = "FangHong%d.png";
}

eng::Sprite* TaskFlash::create() {
    eng::Sprite* flash = eng::Sprite::createWithSpriteFrameName(numberedName(kFrameName, 1));
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= kFrames; ++i) {
        // A frame missing from the cache is skipped and the loop runs on those found; with none,
        // no action is started.
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(numberedName(kFrameName, i)))
            frames.push_back(frame);
    }
    if (!frames.empty())
        flash->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kFrameSeconds))));
    return flash;
}

eng::Sprite* TaskFlash::addOnButton(eng::Node* button, int tag) {
    eng::Sprite* flash = create();
    const eng::Size size = button->getContentSize();
    // A child's position is in the button's own space, so half the button's size is its centre.
    flash->setPosition(eng::Point(size.width / 2, size.height / 2));
    flash->setScale(kButtonScale);
    flash->setRotation(kButtonRotation);
    button->addChild(flash, 5, tag);
    return flash;
}
