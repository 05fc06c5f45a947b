/*
 * Holds a frame sequence and its timing as plain data, sharing ownership of the frames; nothing
 * here advances time or shows a frame.
 */
#pragma once
// A frame animation: frames shown one after another, each for delayPerUnit seconds.
#include <vector>

#include "engine/base/Object.h"
#include "engine/platform/SpriteFrame.h"

namespace eng {

class Animation : public Object {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1) {
        auto* a = new Animation();
        for (SpriteFrame* f : frames) a->frames_.emplace_back(f);
        a->delayPerUnit_ = delayPerUnit;
        a->loops_ = loops;
        // The caller gets an autoreleased object, so whoever keeps it longer must take a
        // reference, as AnimationCache does through its RefPtr.
        a->autorelease();
        return a;
    }
    void addFrame(SpriteFrame* frame) { frames_.emplace_back(frame); }
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool restoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool r) { restoreOriginalFrame_ = r; }
    // Covers all loops: 5 frames at 0.1 s with 2 loops last 1 s. No frames or zero loops give 0.
    float duration() const { return delayPerUnit_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.1f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace eng
