#pragma once
// Shared set-up of the engine tests: a fresh director at 640x960 running an empty scene, and
// small probe nodes that record what the engine did to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "support/SceneFixture.h"

namespace enginetest {

class EngineTest : public testkit::SceneFixture {
protected:
    // Event log for probe nodes; it outlives them, as TearDown releases every node first.
    std::vector<std::string> events;

    static eng::Scene* scene() { return runningScene(); }
    static eng::TouchDispatcher& touches() { return director().touchDispatcher(); }
};

// Writes "<name>:<event>" into a shared log at every life-cycle step.
class LifeNode : public eng::Node {
public:
    static LifeNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* n = new LifeNode();
        n->name_ = name;
        n->log_ = log;
        n->autorelease();
        return n;
    }
    ~LifeNode() override { log_->push_back(name_ + ":destroyed"); }
    void onEnter() override {
        eng::Node::onEnter();
        log_->push_back(name_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        eng::Node::onEnterTransitionDidFinish();
        log_->push_back(name_ + ":enterDone");
    }
    void onExitTransitionDidStart() override {
        eng::Node::onExitTransitionDidStart();
        log_->push_back(name_ + ":exitStart");
    }
    void onExit() override {
        eng::Node::onExit();
        log_->push_back(name_ + ":exit");
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// A single-touch layer that claims touches inside a rectangle and records each phase.
class ProbeLayer : public eng::Layer {
public:
    static ProbeLayer* create(const std::string& name, std::vector<std::string>* log, int priority,
                              bool swallows = true, eng::Rect area = eng::Rect(0, 0, 640, 960)) {
        auto* l = new ProbeLayer();
        l->init();
        l->name_ = name;
        l->log_ = log;
        l->area_ = area;
        l->setTouchPriority(priority);
        l->setSwallowsTouches(swallows);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    bool onTouchBegan(eng::Touch* touch) override {
        if (!area_.containsPoint(touch->getLocation())) return false;
        log_->push_back(name_ + ":began");
        if (onBegan) onBegan(this);
        return true;
    }
    void onTouchMoved(eng::Touch*) override { log_->push_back(name_ + ":moved"); }
    void onTouchEnded(eng::Touch*) override {
        log_->push_back(name_ + ":ended");
        if (onEnded) onEnded(this);
    }
    void onTouchCancelled(eng::Touch*) override { log_->push_back(name_ + ":cancelled"); }

    std::function<void(ProbeLayer*)> onBegan;
    std::function<void(ProbeLayer*)> onEnded;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
    eng::Rect area_;
};

}  // namespace enginetest
