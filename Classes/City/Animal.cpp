/*
 * Runs the rabbit's endless round on a single sprite. init loads the frames, builds the "eat" and
 * "jump" animations and starts the first round; each round is one action sequence whose last step
 * starts the next. The animations must be stored before that first round, since it looks them up
 * by name.
 */
#include "City/Animal.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {
const char* const kRabbitSheet = "CityInUI/Special/rabbitAction.plist";
constexpr int kEatFirst = 1;
constexpr int kEatLast = 16;
constexpr float kEatSeconds = 0.3f;
constexpr int kJumpFirst = 17;
constexpr int kJumpLast = 31;
constexpr float kJumpFrameSeconds = 0.05f;

eng::Animation* rabbitAnimation(int first, int last, float delay) {
    std::vector<eng::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        // Frames the sheet lacks are passed over, so the run gets shorter; with none found the
        // result is null and playTimes waits instead.
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::instance().spriteFrameByName("rabbit" + std::to_string(i) + ".png"))
            frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    return eng::Animation::create(frames, delay);
}

// A run of the named animation, or a wait as long when the sheet has none.
eng::FiniteTimeAction* playTimes(eng::Dictionary* actions, const char* name, unsigned times, float seconds) {
    if (auto* animation = actions->get<eng::Animation>(name))
        return eng::Repeat::create(eng::Animate::create(animation), times);
    return eng::DelayTime::create(seconds * static_cast<float>(times));
}
}  // namespace

Animal* Animal::create(int kind, const eng::Point& home) { return eng::makeAutoreleased<Animal>(kind, home); }

bool Animal::init(int kind, const eng::Point& home) {
    if (!eng::Layer::init()) return false;
    home_ = home;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kRabbitSheet);
    sprite_ = eng::Sprite::create();
    sprite_->setPosition(home);
    addChild(sprite_);
    actions_ = eng::Dictionary::create();
    // Other kinds stop here with an empty sprite and no round running.
    if (kind != kRabbit) return true;
    facing_ = (lrand48() % 2) == 1;
    if (eng::Animation* eat = rabbitAnimation(kEatFirst, kEatLast, kEatSeconds)) actions_->setObject(eat, "eat");
    if (eng::Animation* jump = rabbitAnimation(kJumpFirst, kJumpLast, kJumpFrameSeconds))
        actions_->setObject(jump, "jump");
    rabbitJumpingRandom();
    return true;
}

void Animal::rabbitJumpingRandom() {
    // Flipping at each round sends the rabbit to the two sides of its home in turn, so the random
    // value from init just decides the first side.
    facing_ = !facing_;
    const float r = static_cast<float>(drand48());
    eng::Point target;
    if (facing_) {
        // One r serves both coordinates, so the targets lie on a slanted line: from (+5, -95) to
        // (+55, -30) from home, with (+30, -62.5) at r = 0.5. The other side runs from (-135, -78)
        // to (-75, +12).
        target = eng::Point(home_.x + 5 + 50 * r, home_.y - 95 + 65 * r);
        sprite_->setFlipX(true);
    } else {
        target = eng::Point(home_.x - 135 + 60 * r, home_.y - 78 + 90 * r);
        sprite_->setFlipX(false);
    }
    // Gives 3 to 7 hops; the next line gives 1 to 3 feeds.
    const unsigned hops = static_cast<unsigned>(lrand48() % 5 + 3);
    const unsigned feeds = static_cast<unsigned>(lrand48() % 3 + 1);
    eng::FiniteTimeAction* hop =
        eng::Spawn::create(playTimes(actions_.get(), "jump", hops, kJumpSeconds),
                           eng::MoveTo::create(kJumpSeconds * static_cast<float>(hops), target));
    eng::FiniteTimeAction* feed = playTimes(actions_.get(), "eat", feeds, kEatSeconds * (kEatLast - kEatFirst + 1));
    // The sprite's action holds the callback, and the layer holds the sprite; a strong reference
    // here would keep the layer alive through its own child.
    eng::WeakRef<Animal> weak(this);
    eng::FiniteTimeAction* again = eng::CallFunc::create([weak] {
        if (Animal* self = weak.get()) self->rabbitJumpingRandom();
    });
    const bool feedFirst = (lrand48() % 2) == 1;
    // The next round starts from the end of this sequence, so two rounds never overlap on the
    // sprite.
    sprite_->runAction(feedFirst ? eng::Sequence::create(feed, hop, again) : eng::Sequence::create(hop, feed, again));
}
