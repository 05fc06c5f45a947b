#pragma once
// The board map with its HUD, talking to a loopback server: every link of the build installed,
// a player with vigour on the capital, the frames of the walk, and helpers to throw, to wait
// for a reply, to read what the HUD shows and what the arrival's square event opened.
#include <string>

#include "Frame/ScreenLinks.h"
#include "Map/HudButtonsPanel.h"
#include "Map/HudDicePanel.h"
#include "Map/HudEntriesPanel.h"
#include "Map/HudPlayerBar.h"
#include "Map/HudVigourPanel.h"
#include "Map/MainInterface.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "support/SceneQuery.h"
#include "support/LiveServerFixture.h"
#include "support/Wait.h"
#include "tests/map/MapFixture.h"

namespace maptest {

class HudFixture : public testkit::LiveServerOn<MapFixture> {
protected:
    void SetUp() override {
        LiveServerOn::SetUp();
        mapHud = MainMapLayer::Hud::Over;
        UserInfo* info = player();
        info->level = 10;  // vigour cap 52
        info->dices = 30;
        info->serverTime = 1700000000;
        info->experience = 20;
        info->expRate = 80;
        info->copper = 1000;
        info->gold = 100;
        info->godRemainStep = -1;
        selectDice_int = 1;
        shakeNo_int = 0;
        isGet_SBX_QL_bool = true;
        isBuShu_bool = true;
        isAction_bool = false;
        manBuXueStatus_int = 0;
        mbxIntersectionSelectDirection_int = 0;
        addWalkFrames();
        sizeDiceBox();
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        selectDice_int = 1;
        shakeNo_int = 0;
        isAction_bool = false;
        manBuXueStatus_int = 0;
        mbxIntersectionSelectDirection_int = 0;
        LiveServerOn::TearDown();
    }

    static void addWalkFrames() {
        eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
        auto add = [&cache](const std::string& name) {
            cache.addSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 72, 140)), name);
        };
        for (int d = 1; d <= 4; ++d) {
            for (int k = 1; k <= 8; ++k) {
                add("go" + std::to_string(d) + std::to_string(k) + ".png");
                add("wait" + std::to_string(d) + std::to_string(k) + ".png");
            }
            add("selectDir" + std::to_string(d) + ".png");
            add("selectDir" + std::to_string(d) + "a.png");
        }
        add("UsePropsBg.png");
    }

    // The dice box's pictures at their real sizes: its markers sit in its top-left corner.
    static void sizeDiceBox() {
        eng::TextureCache& cache = eng::TextureCache::instance();
        cache.setPlaceholderSize("MainUI/Dice/main_diceBox.png", eng::Size(160, 140));
        cache.setPlaceholderSize("MainUI/Dice/main_dice1.png", eng::Size(82, 92));
        cache.setPlaceholderSize("MainUI/Dice/main_dice2.png", eng::Size(74, 79));
        for (int n = 1; n <= 3; ++n) {
            for (int state = 1; state <= 2; ++state) {
                cache.setPlaceholderSize("MainUI/Dice/main_diceNum" + std::to_string(n) + "Bt" + std::to_string(state) + ".png",
                                         eng::Size(34, 30));
            }
        }
    }

    MainInterface* openHud() {
        map = openMap();
        return map ? map->hud : nullptr;
    }

    // Touches the dice box as a player does.
    void tapDiceBox() { testkit::tapNode(hud()->dice().box()); }
    MainInterface* hud() const { return map->hud; }

    void waitForRoute(const std::string& tag, unsigned long before) {
        ASSERT_TRUE(testkit::waitUntil([&] {
            return listener()->routedCount() > before && listener()->lastRoute().tag == tag;
        })) << tag;
    }
    // Throws with this standing reply and waits until the HUD has taken it.
    void throwWith(const std::string& reply) {
        server.reply("gu!shakeDice", testkit::Reply::json(reply));
        const unsigned long before = listener()->routedCount();
        tapDiceBox();
        waitForRoute("gu!shakeDice", before);
    }
    bool logged(const std::string& fragment) const {
        for (const std::string& line : logLines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    bool shown(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    // What the square's event of the last walk left on the board: "city" (the city's dialog),
    // "village" (the village's reward popup), "missing" (the info label's note on a square the
    // table lacks; a walk clears it), or "" while the event has not run.
    std::string squareEventShown() const {
        if (map->cityDialog()) return "city";
        for (const GainBoxLayer* popup : testkit::findOfType<GainBoxLayer>(testkit::runningScene()))
            if (popup->getTitle() == kVillageTitle) return "village";
        if (map->infoLabel->getString() == MainMapLayer::kMissingSquareText) return "missing";
        return "";
    }

    static constexpr int kVillageTitle = 1;
    MainMapLayer* map = nullptr;
    std::vector<std::string> logLines;
};

}  // namespace maptest
