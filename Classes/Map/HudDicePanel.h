#pragma once
// The HUD's dice box at the lower right and the throw: the checks, the request, the reply
// (steps, boundary stones, faces, arrival), the roll of the dice across the screen and the
// start of the walk, the walk continued after the walking boots' crossroads, and the dice
// count (one to three dice, its markers). It owns the box's dice and shades, the roll's layer
// and the boundary stones of the walk under way.
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

namespace eng {
class Animate;
class Layer;
class Menu;
class Object;
class Sprite;
class Touch;
}  // namespace eng

class MainInterface;

class HudDicePanel {
public:
    explicit HudDicePanel(MainInterface& hud);

    // The layer the dice roll on, under everything the HUD shows.
    void addRollLayer();
    void build();
    // A touch on the box presses it; released on it, it throws.
    bool pressBox(eng::Touch* touch);
    void releaseBox(eng::Touch* touch);

    void shakeDice();
    void shakeDiceCallBack(eng::Dictionary* reply);
    void manBuXueResidueStep(eng::Dictionary* reply);

    // The box as the dice count says.
    void updateDiceNum();
    // Sets the count (1 to 3) and shows its marker; another number hides every marker.
    void settingVigour(int n);
    void selectDice(eng::Object* sender);

    eng::Sprite* box() const { return box_; }
    eng::Sprite* die(int i) const { return dice_[i]; }
    const eng::Point& boxCentre() const { return boxCentre_; }
    eng::Menu* markers() const { return markers_; }
    eng::Layer* rollLayer() const { return rollLayer_; }
    // {"time": 1-based step index} of each boundary stone the walk under way passes.
    eng::Array* bonusSteps() const { return bonusSteps_.get(); }
    void setBonusSteps(eng::Array* steps) { bonusSteps_.reset(steps); }
    int bonusCopper() const { return bonusCopper_; }
    void setBonusCopper(int copper) { bonusCopper_ = copper; }

private:
    void layOutForCount();
    void showOnlyMarker(int count);
    void createDiceOnMap(eng::Array* steps, int d1, int d2, int d3);
    eng::Animate* diceAnimateCreate(int a, int b, int count, float delay) const;
    void stopDiceAction(eng::Array* steps);
    void boundAddCopper();
    void selectManBuXieDirLater(eng::Array* steps);
    void timerCallbackFunction();
    void restoreAfterFailedThrow();
    void fadeDiceOut();
    void takeOverWalkReply(eng::Dictionary* reply, eng::Array** steps);
    void scheduleStoneCopper();
    void rollDie(int face, int row, bool endsRoll, eng::Array* steps);

    MainInterface& hud_;
    eng::Sprite* box_ = nullptr;
    eng::Sprite* dice_[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* shades_[3] = {nullptr, nullptr, nullptr};
    eng::Point boxCentre_;
    eng::Menu* markers_ = nullptr;
    eng::Layer* rollLayer_ = nullptr;
    eng::RefPtr<eng::Array> rollSpeedActions_;
    float rollSpeed_ = 1.0f;
    eng::RefPtr<eng::Array> bonusSteps_;
    int bonusCopper_ = 0;
    int stonePaymentsScheduled_ = 0;
};
