#pragma once
// A running scene on the director's manual clock, with touches injected through the engine's
// touch dispatcher, for the kit's widget tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "support/SceneFixture.h"

// A swallowing single-touch layer that counts the touches it is offered: it stands for
// "whatever lies below" a widget.
class TouchProbe : public eng::Layer {
public:
    static TouchProbe* create(int priority) {
        auto* probe = eng::makeAutoreleased<TouchProbe>();
        probe->setTouchMode(eng::TouchMode::OneByOne);
        probe->setTouchPriority(priority);
        probe->setTouchEnabled(true);
        return probe;
    }
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class KitFixture : public testkit::SceneFixture {
protected:
    void SetUp() override { scene = startFreshDirector(); }

    static eng::TouchDispatcher& touches() { return director().touchDispatcher(); }
    static void tap(float x, float y) { touches().tap(eng::Point(x, y)); }
    static void down(float x, float y, int id = 1) { touches().touchDown(id, eng::Point(x, y)); }
    static void move(float x, float y, int id = 1) { touches().touchMove(id, eng::Point(x, y)); }
    static void up(float x, float y, int id = 1) { touches().touchUp(id, eng::Point(x, y)); }
    static void cancel(int id = 1) { touches().touchCancel(id); }

    // An item whose lower-left corner is at (x, y) of its menu (placed at the origin).
    static eng::MenuItem* button(float x, float y, float width, float height, eng::MenuItem::Callback callback) {
        eng::MenuItem* item = eng::MenuItem::createWithSize(eng::Size(width, height), std::move(callback));
        item->setAnchorPoint(eng::Point(0, 0));
        item->setPosition(eng::Point(x, y));
        return item;
    }

    eng::Scene* scene = nullptr;
};
