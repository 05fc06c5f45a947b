#pragma once
// The place screens on the board's fixture (every link of the build, a loopback server, the
// squares and a few card types), with a treasure table, and helpers to open a place screen as
// the running scene, to tap its buttons and to read the boxes it shows.
#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Map/MainMapLayer.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "tests/squares/SquareFixture.h"

namespace placestest {

inline const char* const kTreasures = R"([
  {"id": 10, "name": "财神珠", "memo": "招财", "comment": "财源广进", "type": 1, "price": 20, "black_price": 2000, "black_unit": 20},
  {"id": 20, "name": "乾坤图", "memo": "乾坤", "comment": "包罗万象", "type": 1, "price": 100, "black_price": 800, "black_unit": 2},
  {"id": 30, "name": "落宝金钱", "memo": "落宝", "comment": "落人法宝", "type": 1, "price": 30, "black_price": 30, "black_unit": 1}
])";

class PlaceFixture : public squaretest::SquareFixture {
protected:
    void SetUp() override {
        SquareFixture::SetUp();
        propsGlobal_array = testkit::parseArray(kTreasures);
        player()->userTreasures.reset(eng::Array::create());
        player()->cards.reset(eng::Array::create());
    }
    void TearDown() override {
        propsGlobal_array.reset();
        SquareFixture::TearDown();
    }

    // Runs the scene as the place screen the square opened, and answers its screen.
    template <class Screen>
    Screen* run(eng::Scene* next) {
        eng::Director::instance().replaceScene(next);
        testkit::advanceFrames(2);
        const std::vector<Screen*> found = testkit::findOfType<Screen>(testkit::runningScene());
        return found.size() == 1 ? found.front() : nullptr;
    }
    // A fresh scene with the board map and its HUD runs; the fixture's scene and map are it.
    void runMap() {
        eng::Scene* next = eng::Scene::create();
        eng::Director::instance().replaceScene(next);
        testkit::advanceFrames(1);
        scene = next;
        openHud();
    }
    // The scene now running holds the board map (after the 0.2 s cross-fade).
    bool backOnMap() {
        testkit::advanceSeconds(0.3);
        return !testkit::findOfType<MainMapLayer>(testkit::runningScene()).empty();
    }
    // Waits for the reply of this tag to be routed after `before`.
    template <class Send>
    void sendAndWait(const std::string& tag, Send send) {
        const unsigned long before = listener()->routedCount();
        send();
        waitForRoute(tag, before);
    }
    // The same for a refusal ("res" 1), which reaches its screen outside the router.
    template <class Send>
    void sendAndWaitForBox(Send send) {
        send();
        ASSERT_TRUE(testkit::waitUntil([&] { return !shownOf<PopBox>().empty(); }));
    }
    // The texts of the message boxes shown, joined by "|", or "(none)".
    std::string popText() const {
        std::string out;
        for (PopBox* box : shownOf<PopBox>()) out += (out.empty() ? "" : "|") + box->getLabel()->getString();
        return out.empty() ? "(none)" : out;
    }
    std::string warnText() const {
        const std::vector<WarnBox*> boxes = shownOf<WarnBox>();
        return boxes.size() == 1 ? boxes.front()->getLabel()->getString() : std::string("(no box)");
    }
    void closeBoxes() {
        for (WarnBox* box : shownOf<WarnBox>()) box->removeFromParent();
        for (PopBox* box : shownOf<PopBox>()) box->removeFromParent();
    }
    // Closes the only reward popup as a player does, once its cells have landed.
    bool closeRewardPopup() {
        GainBoxLayer* popup = theOne<GainBoxLayer>();
        if (!popup) return false;
        testkit::advanceSeconds(3);
        testkit::tapNode(popup->getCloseItem());
        return true;
    }
    // Presses the button of the only message box.
    bool pressPopBox() {
        const std::vector<PopBox*> boxes = shownOf<PopBox>();
        if (boxes.size() != 1) return false;
        testkit::advanceSeconds(0.3);  // the box's opening
        testkit::tapNode(boxes.front()->getMenuItem());
        return true;
    }
};

}  // namespace placestest
