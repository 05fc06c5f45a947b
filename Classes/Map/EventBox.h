#pragma once
// The wild-land event box: what a random event of a wild-land square did. It applies the
// event's gains to the player's data while it is built (the wild-land row of GainsApplier),
// shows the event's picture, its text and up to three reward icons, and closes when the player
// taps anywhere. It sends nothing and calls nobody back.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng

class EventBox : public eng::Layer {
public:
    static EventBox* create(eng::Dictionary* dictionary, eng::String* text, int eventNumber);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Dictionary* dictionary, eng::String* text, int eventNumber);
    const char* describe() const override { return "EventBox"; }
    void onEnter() override;

    // True when the dictionary holds none of the gains keys: there is nothing to show.
    static bool checkHasAwards(const eng::Dictionary* dictionary);
    // Applies the gains and adds their icon cells (tags 1, 2, 3, ... in the order added).
    void arrayAdd(eng::Dictionary* dictionary, int eventNumber);
    void removeSelf(eng::Object* sender);

    static constexpr int kIconsShown = 3;
    int iconCount() const { return iconCount_; }
    eng::Sprite* resultIcon() const { return resultIcon_; }
    eng::LabelTTF* textLabel() const { return textLabel_; }

private:
    void addFrame(int eventType, int eventNumber, bool noGains);
    int iconCount_ = 0;
    eng::LayerColor* dimLayer_ = nullptr;
    eng::Sprite* resultIcon_ = nullptr;
    eng::LabelTTF* textLabel_ = nullptr;
};
