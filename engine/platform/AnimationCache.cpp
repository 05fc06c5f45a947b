/*
 * Looks animations up by name in a single process-wide map.
 */
#include "engine/platform/AnimationCache.h"

namespace eng {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation removes the name, and a name already present gets the new animation in
    // place of the old.
    if (animation) animations_[name] = animation;
    else animations_.erase(name);
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) { animations_.erase(name); }

}  // namespace eng
