#pragma once
// An animal of the city picture. The rabbit hops to a random spot near its home and feeds,
// in a random order, for ever; the dog is not set up.
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Sprite;
}

class Animal : public eng::Layer {
public:
    static constexpr int kDog = 1;
    static constexpr int kRabbit = 2;
    static constexpr float kJumpSeconds = 0.75f;

    static Animal* create(int kind, const eng::Point& home);
    bool init() override { return eng::Layer::init(); }
    bool init(int kind, const eng::Point& home);
    const char* describe() const override { return "Animal"; }

    // One hop and one feed, in a random order, then the next round.
    void rabbitJumpingRandom();

    eng::Sprite* sprite() const { return sprite_; }
    bool facing() const { return facing_; }

private:
    eng::Point home_;
    eng::Sprite* sprite_ = nullptr;
    bool facing_ = false;
    eng::RefPtr<eng::Dictionary> actions_;  // the frame animations by name
};
