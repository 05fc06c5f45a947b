#pragma once
// What the two tabs of the task overlay share: a layer over the whole window at the origin,
// made for the overlay whose lists it shows and whose handlers its buttons call.
#include "engine/core/Layer.h"

class DailyTaskLayer;

class TaskTabPanel : public eng::Layer {
public:
    bool init() override { return eng::Layer::init(); }
    bool init(DailyTaskLayer* owner) {
        if (!eng::Layer::init()) return false;
        owner_ = owner;
        setAnchorPoint(eng::Point(0, 0));
        setPosition(eng::Point(0, 0));
        return true;
    }

protected:
    DailyTaskLayer* owner_ = nullptr;
};
