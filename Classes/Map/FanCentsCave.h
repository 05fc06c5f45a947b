#pragma once
// The cave maze: the place screen of the cave square. A small maze game on the rules of
// CaveMaze: the player walks the figure with four arrows from exit cell 3, picks up the boxes
// the server placed and has 15 steps to reach an exit; an exit reached with a box sends the
// road, and the server's rewards show in the reward popup before the board map comes back.
#include "Map/CaveMaze.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelAtlas;
class MenuItem;
class Scene;
class Sprite;
}  // namespace eng

class FanCentsCave : public eng::Layer {
public:
    static eng::Scene* scene(eng::Array* poss);
    static FanCentsCave* create(eng::Array* poss);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Array* poss);
    ~FanCentsCave() override;
    const char* describe() const override { return "FanCentsCave"; }

    // The box cells of the arrival's "poss", four expected; entries that are no cell number
    // are logged and place no box.
    static std::vector<int> boxCells(const eng::Array* poss);

    void selectDir(eng::Object* sender);
    void moveToPos();
    void moveOver();
    void footprint(int cell);
    void arrowRefresh(int cell);
    void playerWait();
    void fanCentsCaveSend();
    void fanCentsCaveCallBack(eng::Dictionary* reply);
    // The road was refused or given up: the player may walk on.
    void fanCentsCaveFailed();
    void closeLayer(eng::Object* sender);

    const CaveMaze& maze() const { return maze_; }
    eng::MenuItem* arrow(int direction) const;
    eng::Sprite* figure() const { return figure_; }
    eng::LabelAtlas* stepsLabel() const { return stepsLabel_; }

    static constexpr int kArrowTagBase = 100;
    static constexpr int kSparkleTag = 555;
    static constexpr float kStepSeconds = 0.4f;
    static constexpr const char* kRoadTag = "city!outMXD";

private:
    void placeBox(int k, int cell);
    void collect(const CaveMaze::Arrival& arrival);
    void playCardSparkle();
    void showEnd(const char* text);
    std::string framePattern(const char* kind) const;

    CaveMaze maze_;
    CaveMaze::Arrival lastArrival_;  // of the step under way
    eng::MenuItem* arrows_[4] = {nullptr, nullptr, nullptr, nullptr};
    eng::LabelAtlas* stepsLabel_ = nullptr;
    eng::Sprite* figure_ = nullptr;
    bool male_ = true;
};
