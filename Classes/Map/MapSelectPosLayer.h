#pragma once
// The teleport picker of treasures 60 and 110: a layer inside the scrolled board that takes a
// tap on a road square, shows a blinking marker on it and, when the finger is lifted without
// dragging, asks whether to teleport there. Its OK sends the teleport; the board map applies the
// reply and removes the picker (or its cancel does).
#include "engine/core/Layer.h"

namespace eng {
class Sprite;
class Touch;
}  // namespace eng

class MapSelectPosLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr const char* kUseTreasureTag = "treasure!useTreasure";
    static constexpr const char* kConfirmText = "确定要传送到此位置么?";
    static constexpr const char* kGodThereText = "不能传送到有神仙的地方";

    static MapSelectPosLayer* create();
    bool init() override;
    const char* describe() const override { return "MapSelectPosLayer"; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch*) override {}

    // The square under a point of the board's content: a RoadPosition, 0 for none, -1 for a
    // square where a god stands.
    int posForTouch(const eng::Point& boardPoint) const;
    static eng::Point roadPosTransformPoint(int position);
    void transferToPos(eng::Object* sender);

    int chosenPosition() const { return chosen_; }
    bool dragged() const { return dragged_; }
    eng::Sprite* marker() const { return marker_; }

private:
    MapSelectPosLayer() = default;

    bool dragged_ = false;
    int chosen_ = 0;
    eng::Sprite* marker_ = nullptr;
};
