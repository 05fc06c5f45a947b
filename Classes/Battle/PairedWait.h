#pragma once
// The matching box over the duel hall: it counts down the expected wait while the real-time
// server looks for an opponent, cancels the matching when the time is up and then offers to
// try again or to close. The hall removes it by its tag when the matching reply arrives.
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class Sprite;
}  // namespace eng

class PairedWait : public eng::Layer {
public:
    static constexpr int kHallTag = 666;
    static constexpr int kHallZ = 9999;
    static constexpr int kStatusTag = 300;
    static constexpr int kTimeTag = 400;
    static constexpr int kKnifeTag = 500;
    static constexpr int kMenuTag = 700;
    static constexpr int kRetryTag = 100;
    static constexpr int kCloseTag = 200;
    static constexpr int kGeneralSeconds = 35;
    static constexpr int kAdvancedSeconds = 120;

    // type 0 the general duel, else the advanced tier 10, 20 or 30.
    static PairedWait* create(int type);
    const char* describe() const override { return "PairedWait"; }

    void waitingTimeUpdate(float dt);
    void cancelButtonAfter(eng::Object* sender);

    int matchType() const { return matchType_; }
    int secondsLeft() const { return secondsLeft_; }
    // The zone command that starts (or retries) this type's matching.
    static void sendMatching(int type);

private:
    bool initWithType(int type);
    void startCountdown();
    void showButtons(bool shown);
    void nextKnifeFrame(float dt);

    int matchType_ = 0;
    int secondsLeft_ = kGeneralSeconds;
    int knifeFrame_ = 0;
    eng::LabelTTF* status_ = nullptr;
    eng::LabelTTF* time_ = nullptr;
    eng::Menu* buttons_ = nullptr;
    eng::Sprite* knife_ = nullptr;
};
