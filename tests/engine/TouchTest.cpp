/*
 * Checks how touches are routed to layers: who is asked first, who receives the rest of a touch,
 * and what happens when layers come and go in the middle of a dispatch. Probe layers append
 * name:event entries to a shared log, and tests feed touches by finger id and compare that log. A
 * layer is registered while it is in the scene with touches enabled, so the order of adding layers
 * matters at equal priority. Targeted layers claim single touches, while the pinch layer receives
 * whatever has not been swallowed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

namespace enginetest {
namespace {

class TouchTest : public EngineTest {};

// Both layers cover the touched point and would accept it, so expected depends on priority,
// registration order and whether the first one swallows. The second always swallows.
struct OrderCase {
    const char* name;
    int firstPriority;
    int secondPriority;
    bool firstSwallows;
    std::vector<std::string> expected;
};

class TouchOrderTest : public TouchTest, public ::testing::WithParamInterface<OrderCase> {};

// Two full-window boxes, "first" added (registered) before "second".
TEST_P(TouchOrderTest, AsksByPriorityThenLatestRegistration) {
    const OrderCase& c = GetParam();
    ProbeLayer* first = ProbeLayer::create("first", &events, c.firstPriority, c.firstSwallows);
    ProbeLayer* second = ProbeLayer::create("second", &events, c.secondPriority, true);
    scene()->addChild(first);
    scene()->addChild(second);
    touches().touchDown(1, eng::Point(100, 100));
    EXPECT_EQ(events, c.expected);
}

// Lower numbers are asked first. With 1 against 0 the second layer is asked first and swallows, so
// the first hears nothing. At equal priority the layer registered last goes first. Only in
// NonSwallowingPassesOn does the touch reach both: -2 is asked, lets it through, and 0 gets it as
// well.
INSTANTIATE_TEST_SUITE_P(
    Touch, TouchOrderTest,
    ::testing::Values(OrderCase{"EqualPriorityLaterWins", -128, -128, true, {"second:began"}},
                      OrderCase{"LowerNumberFirst", -304, -128, true, {"first:began"}},
                      OrderCase{"HigherNumberLast", 1, 0, true, {"second:began"}},
                      OrderCase{"NonSwallowingPassesOn", -2, 0, false, {"first:began", "second:began"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(TouchTest, OnlyTheClaimantGetsTheMovesAndTheEnd) {
    ProbeLayer* below = ProbeLayer::create("below", &events, 0, true);
    // The smaller priority puts this layer ahead of the other one, but its rectangle limits it to
    // points up to 100, so the touch at (300,300) falls through without an entry.
    ProbeLayer* top = ProbeLayer::create("top", &events, -10, true, eng::Rect(0, 0, 100, 100));
    scene()->addChild(below);
    scene()->addChild(top);
    touches().touchDown(1, eng::Point(50, 50));   // top claims
    touches().touchDown(2, eng::Point(300, 300)); // top refuses, below claims
    // Far outside the rectangle, yet still delivered: once a touch is claimed, its position no
    // longer decides who receives it.
    touches().touchMove(1, eng::Point(400, 400));
    touches().touchUp(2, eng::Point(300, 300));
    touches().touchCancel(1);
    EXPECT_EQ(events, (std::vector<std::string>{"top:began", "below:began", "top:moved", "below:ended", "top:cancelled"}));
}

TEST_F(TouchTest, HandlerChangesDuringADispatchTakeEffectAfterIt) {
    ProbeLayer* second = ProbeLayer::create("second", &events, 10, true);
    // Does not swallow, so the dispatch would go on to the second layer if that one were not
    // removed in the callback.
    ProbeLayer* first = ProbeLayer::create("first", &events, 0, false);
    // Held by the test because nothing else owns it until the callback adds it to the scene.
    eng::RefPtr<ProbeLayer> late(ProbeLayer::create("late", &events, -100, true));
    first->onBegan = [&](ProbeLayer*) {
        scene()->addChild(late.get());   // registers during the dispatch
        second->removeFromParent();      // unregisters during the dispatch
    };
    scene()->addChild(second);
    scene()->addChild(first);
    eng::WeakRef<ProbeLayer> weakSecond(second);
    touches().touchDown(1, eng::Point(10, 10));
    EXPECT_EQ(events, (std::vector<std::string>{"first:began"})) << "late not asked yet, second not asked any more";
    EXPECT_TRUE(touches().isRegistered(late.get()));
    EXPECT_FALSE(touches().isRegistered(second));
    frames(1);
    EXPECT_FALSE(weakSecond) << "released once the dispatcher let it go";
    // Ends the first touch before the log is cleared, so that its end cannot mix with the next
    // result.
    touches().touchUp(1, eng::Point(10, 10));
    events.clear();
    // The callback holds a raw pointer to the second layer, which is gone by now, so it must not
    // run again.
    first->onBegan = nullptr;
    // The late layer now takes part: at -100 it is asked before the first layer and swallows the
    // touch.
    touches().touchDown(2, eng::Point(10, 10));
    EXPECT_EQ(events, (std::vector<std::string>{"late:began"}));
}

TEST_F(TouchTest, RegisteredHandlersAreRetained) {
    ProbeLayer* layer = ProbeLayer::create("l", &events, 0);
    scene()->addChild(layer);
    frames(1);  // only the scene and the dispatcher hold it now
    // One reference is the scene's, the other the dispatcher's. Disabling touches drops only the
    // dispatcher's.
    EXPECT_EQ(layer->refCount(), 2u);
    layer->setTouchEnabled(false);
    EXPECT_EQ(layer->refCount(), 1u);
    layer->setTouchEnabled(true);
    EXPECT_TRUE(touches().isRegistered(layer));
    layer->removeFromParent();
    // Reads only the dispatcher, since leaving the scene may have released the layer and its
    // pointer is no longer good.
    EXPECT_EQ(touches().handlerCount(), 0u) << "a layer unregisters when it leaves the scene";
}

TEST_F(TouchTest, ALayerMayRemoveItselfInsideItsTouchCallbacks) {
    ProbeLayer* a = ProbeLayer::create("a", &events, 0);
    // The layer leaves while its own claim is being processed. The claim must go with it, or the
    // following touchUp would be sent to a removed layer.
    a->onBegan = [](ProbeLayer* self) { self->removeFromParent(); };
    scene()->addChild(a);
    eng::WeakRef<ProbeLayer> weakA(a);
    touches().touchDown(1, eng::Point(5, 5));
    touches().touchUp(1, eng::Point(5, 5));
    frames(1);
    EXPECT_FALSE(weakA);
    EXPECT_EQ(events, (std::vector<std::string>{"a:began"})) << "removed: no end delivered";

    events.clear();
    ProbeLayer* b = ProbeLayer::create("b", &events, 0);
    // Here the removal happens in the last callback of the touch, so both entries are logged
    // before the layer goes.
    b->onEnded = [](ProbeLayer* self) { self->getParent()->removeChild(self); };
    scene()->addChild(b);
    eng::WeakRef<ProbeLayer> weakB(b);
    touches().tap(eng::Point(5, 5));
    frames(1);
    EXPECT_FALSE(weakB);
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:ended"}));
}

TEST_F(TouchTest, PriorityIsTakenWhenTheLayerEntersTheScene) {
    ProbeLayer* a = ProbeLayer::create("a", &events, 0);
    ProbeLayer* b = ProbeLayer::create("b", &events, 0);
    // With equal priorities a would win, because it is added later. The -5 set here is what puts b
    // first, and raising it to 5 afterwards hands the touch back to a.
    b->setTouchPriority(-5);  // before entering
    scene()->addChild(b);
    scene()->addChild(a);
    touches().tap(eng::Point(5, 5));
    EXPECT_EQ(events, (std::vector<std::string>{"b:began", "b:ended"}));
    events.clear();
    b->setTouchPriority(5);  // while registered: re-registers
    touches().tap(eng::Point(5, 5));
    EXPECT_EQ(events, (std::vector<std::string>{"a:began", "a:ended"}));
}

// Records what an all-at-once handler receives. down and ended count individual touches, while
// moves counts calls, and lastDelta keeps the last touch of the latest move. Mode and enabling are
// set before the layer joins a scene.
class PinchLayer : public eng::Layer {
public:
    static PinchLayer* create() {
        auto* l = eng::makeAutoreleased<PinchLayer>();
        l->setTouchMode(eng::TouchMode::AllAtOnce);
        l->setTouchEnabled(true);
        return l;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>& t) override { for (auto* x : t) down.push_back(x->getId()); }
    void onTouchesMoved(const std::vector<eng::Touch*>& t) override {
        for (auto* x : t) lastDelta = x->getDelta();
        ++moves;
    }
    void onTouchesEnded(const std::vector<eng::Touch*>& t) override { ended += static_cast<int>(t.size()); }
    std::vector<int> down;
    eng::Point lastDelta;
    int moves = 0;
    int ended = 0;
};

TEST_F(TouchTest, StandardHandlersSeeEveryFingerForPinches) {
    PinchLayer* pinch = PinchLayer::create();
    scene()->addChild(pinch);
    touches().touchDown(1, eng::Point(100, 100));
    touches().touchDown(2, eng::Point(200, 200));
    touches().touchMove(2, eng::Point(220, 230));
    touches().touchUp(1, eng::Point(100, 100));
    touches().touchUp(2, eng::Point(220, 230));
    EXPECT_EQ(pinch->down, (std::vector<int>{1, 2}));
    EXPECT_EQ(pinch->moves, 1);
    // Finger 2 went from (200,200) to (220,230), and the delta is measured from its previous
    // position.
    EXPECT_EQ(pinch->lastDelta, eng::Point(20, 30));
    EXPECT_EQ(pinch->ended, 2);
}

TEST_F(TouchTest, ASwallowedTouchDoesNotReachStandardHandlers) {
    PinchLayer* pinch = PinchLayer::create();
    scene()->addChild(pinch);
    // The swallowing layer is added after the pinch layer and takes the whole tap, so the pinch
    // layer does not even see the touch begin.
    scene()->addChild(ProbeLayer::create("modal", &events, -128, true));
    touches().tap(eng::Point(1, 1));
    EXPECT_TRUE(pinch->down.empty());
}

}  // namespace
}  // namespace enginetest
