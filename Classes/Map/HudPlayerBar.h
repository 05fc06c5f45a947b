#pragma once
// The HUD's player bar at the top: the backdrop frames, the wallet, the player's head (it opens
// the profile), level, name, life and experience bar. It owns the gauges the listener updates
// when the player's level, life or experience change.
#include "engine/base/Geometry.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class ProgressTimer;
}  // namespace eng

class MainInterface;
struct HudGauges;

class HudPlayerBar {
public:
    explicit HudPlayerBar(MainInterface& hud) : hud_(hud) {}

    void build();
    // The head's button: the profile laid over the running scene.
    void openProfile() const;
    void fill(HudGauges& gauges) const;

    eng::LabelAtlas* levelNumber() const { return levelNumber_; }
    eng::LabelTTF* lifeLabel() const { return lifeLabel_; }
    eng::LabelTTF* expLabel() const { return expLabel_; }
    eng::ProgressTimer* expBar() const { return expBar_; }

private:
    void addBackdrop();
    void addHead();
    void addBlock();

    MainInterface& hud_;
    eng::Point headAt_;
    eng::LabelAtlas* levelNumber_ = nullptr;
    eng::LabelTTF* lifeLabel_ = nullptr;
    eng::LabelTTF* expLabel_ = nullptr;
    eng::ProgressTimer* expBar_ = nullptr;
};
