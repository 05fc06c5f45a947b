/*
 * Declares a name-to-animation registry whose map holds a reference to each entry, so an
 * autoreleased animation lives on until replaced or removed.
 */
#pragma once
#include <map>
#include <string>

#include "engine/platform/Animation.h"

namespace eng {

class AnimationCache {
public:
    static AnimationCache& instance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAll() { animations_.clear(); }

private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace eng
