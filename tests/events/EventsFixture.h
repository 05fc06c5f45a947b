#pragma once
// The events screen and the recharge-activity view on a fresh player, with every screen link
// of the build, the route rows, a small card table and board, and a loopback game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Events/ActivityLayer.h"
#include "Events/ActivityPanel.h"
#include "Events/ChargeActivityView.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RetryStore.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "Other/PopBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/LabelTTF.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/Wait.h"


namespace eventstest {

inline const char* const kCards = R"([
  {"id": 101, "name": "金甲卫", "star": 1, "type": 10},
  {"id": 305, "name": "寒潭龙", "star": 3, "type": 30},
  {"id": 402, "name": "赤焰狐", "star": 2, "type": 40}
])";
inline const char* const kSquares = R"([{"id": 2546, "name": "西岐"}, {"id": 12, "name": "陈塘关"}])";

// The list with one tab of each kind; the sign-in and the notices have something to collect.
inline const char* const kList = R"({"res": 0, "curType": 0, "types": [
  {"type": 10, "num": 0}, {"type": 20, "num": 1}, {"type": 30, "num": 0}, {"type": 40, "num": 1},
  {"type": 50, "num": 0}, {"type": 60, "num": 0}, {"type": 61, "num": 0}, {"type": 80, "num": 0},
  {"type": 90, "num": 0}, {"type": 300, "num": 2}, {"type": 1010, "num": 0}]})";
// Twelve days signed in, twelve of the month shown, day 12 claimable.
inline std::string signIn(int days = 12, int signedIn = 12, int claimable = 12) {
    std::string text = R"({"res": 0, "curType": 40, "monthLoginDays": )" + std::to_string(signedIn) + R"(, "activities": [)";
    for (int d = 1; d <= days; ++d) {
        if (d > 1) text += ",";
        const int status = d < claimable ? 1 : (d == claimable ? 0 : -1);
        text += R"({"id": )" + std::to_string(4000 + d) + R"(, "param1": )" + std::to_string(d) +
                R"(, "status": )" + std::to_string(status) +
                R"(, "awards": [{"type": 20, "quantity": 500, "realId": 0, "paramInt": 0}]})";
    }
    return text + "]}";
}

class EventsFixture : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        LiveServerFixture::SetUp();
        cardGlobal_array = testkit::parseArray(kCards);
        posGlobal_array = testkit::parseArray(kSquares);
        listener()->links.boardMapScene = [] {
            eng::Scene* board = eng::Scene::create();
            board->setTag(kBoardTag);
            return board;
        };
        player()->serverTime = 1700000000;
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        posGlobal_array.reset();
        LiveServerFixture::TearDown();
    }

    // The events screen as the HUD opens it, after its list and the first panel's replies.
    ActivityLayer* open(const std::string& list = kList, const std::string& panel = signIn()) {
        server.enqueue("activity!listActivities", testkit::Reply::json(list));
        server.enqueue("activity!listActivities", testkit::Reply::json(panel));
        eng::Director::instance().replaceScene(ActivityLayer::scene());
        frames(1);
        if (!replied("activity!listActivities", 2)) return nullptr;
        auto screens = testkit::findOfType<ActivityLayer>(testkit::runningScene());
        return screens.empty() ? nullptr : screens.front();
    }
    // Sends nothing more than the press of a tab, then waits for the reply it asked for.
    bool pressTab(ActivityLayer* screen, int type, const std::string& reply) {
        if (!screen || !screen->tab(type)) return false;
        const std::size_t before = server.count("activity!listActivities");
        server.enqueue("activity!listActivities", testkit::Reply::json(reply));
        screen->tab(type)->activate();
        return replied("activity!listActivities", before + 1);
    }
    bool replied(const std::string& tag, std::size_t count = 1) {
        return testkit::waitUntil(
            [&] { return server.count(tag) >= count && listener()->retryStore().entryFor(tag) == nullptr; }, 10);
    }
    template <class Panel>
    static Panel* shown(ActivityLayer* screen) {
        return dynamic_cast<Panel*>(screen->panel());
    }
    std::vector<std::string> popTexts() const {
        std::vector<std::string> texts;
        for (eng::Node* node : testkit::findByClass(testkit::runningScene(), "PopBox"))
            if (auto* box = dynamic_cast<PopBox*>(node)) texts.push_back(box->getLabel()->getString());
        return texts;
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static bool hasText(eng::Node* root, const std::string& text) { return !testkit::findByText(root, text).empty(); }
    static bool hasPicture(eng::Node* root, const std::string& name) {
        return !testkit::findByFrameName(root, name).empty();
    }

    static constexpr int kBoardTag = 5252;
    std::vector<std::string> logLines;
};

}  // namespace eventstest
