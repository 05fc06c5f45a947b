/*
 * Builds the spinner in two halves that a caller joins: createSprite gives the still picture, and
 * spinForever gives the loop to run on it. Both take their file names from frameName.
 */
#include "Other/WaitingSpinner.h"

#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "Other/ModalShape.h"

namespace {
// Numbers start at 1 and have no leading zero: 3 gives "waiting3.png".
std::string frameName(int number) { return "waiting" + std::to_string(number) + ".png"; }
}  // namespace

eng::Sprite* WaitingSpinner::createSprite() {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frameName(1));
    sprite->setPosition(ModalShape::windowCentre());
    return sprite;
}

eng::Action* WaitingSpinner::spinForever() {
    std::vector<eng::SpriteFrame*> frames;
    for (int number = 1; number <= kFrameCount; ++number) {
        // A frame missing from the cache is left out rather than shown as nothing.
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(frameName(number))) {
            frames.push_back(frame);
        }
    }
    // With all six frames one round takes 6 x 0.1 = 0.6 s; with one missing it takes 0.5 s.
    eng::Animation* animation = eng::Animation::create(frames, kSecondsPerFrame);
    return eng::RepeatForever::create(eng::Animate::create(animation));
}
