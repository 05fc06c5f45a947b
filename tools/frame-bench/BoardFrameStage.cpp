/*
 * Brings up the game's board map through the engine's process-wide singletons, so that a benchmark
 * can then run frames, paint them or start a walk. The constructor readies folders, tables, tiles,
 * player and links before it opens the map, and the destructor clears this shared state so that
 * another stage can follow in the same process. Two stages must not live at once, as they would
 * share one director, one player and one set of links. The global isAction_bool tells whether the
 * piece is walking.
 */
#include "BoardFrameStage.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "Frame/DataTableLoader.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "Map/MainMapLayer.h"
#include "Map/WalkPlan.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/SoftwareRenderer.h"

namespace {
constexpr int kSettleFrames = 30;
constexpr int kTileCount = 63;
const char* const kTile = "WorldUI/MapBg/map%d.pvr.ccz";

// As the loading screen leaves it: the tiles loaded and kept.
void preloadTiles() {
    eng::TextureCache& cache = eng::TextureCache::instance();
    for (int tile = 1; tile <= kTileCount; ++tile) {
        char name[64];
        std::snprintf(name, sizeof name, kTile, tile);
        // Only a tile that loaded is pinned; one that is missing is passed over without an error.
        if (cache.addImage(name)) cache.pin(name);
    }
}

// To and fro between the village and the copper mine: runs of four steps each way.
std::vector<WalkStep> villageRoad() {
    // A lap goes 2022 to 2025 and back from 2024 to 2021, eight steps, so twenty laps make 160. It
    // ends on 2021, where the player is first placed, so the same road can be walked again from
    // there.
    std::vector<WalkStep> steps;
    for (int lap = 0; lap < 20; ++lap) {
        for (int column = 22; column <= 25; ++column) steps.push_back(WalkStep{1, 2000 + column});
        for (int column = 24; column >= 21; --column) steps.push_back(WalkStep{4, 2000 + column});
    }
    return steps;
}

void placeReturningPlayer() {
    UserInfo* player = UserInfo::shareSingleton();
    player->position = 2021;
    player->direction = 1;
    player->sex = 1;
    player->level = 12;
    // The one manor lies at 2026, just past 2025, the highest cell the walk reaches.
    player->manors = dynamic_cast<eng::Array*>(eng::json::parse(R"([{"id": 2026, "hierarchy": 2}])"));
}
}  // namespace

BoardFrameStage::BoardFrameStage(const std::string& resources, Content content) : content_(content) {
    eng::setLogSink([](const std::string&) {});
    char folder[] = "/tmp/saga-bench-frame.XXXXXX";
    // mkdtemp fills in the X's in place, which is why the name is a writable array. If it fails,
    // writable_ stays empty, the writable path is left alone and the destructor removes nothing.
    if (mkdtemp(folder)) writable_ = std::string(folder) + "/";
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setResourceRoot(resources);
    if (!writable_.empty()) files.setWritablePath(writable_);

    eng::Director& director = eng::Director::instance();
    director.setDesignResolutionSize(640, 960, eng::ResolutionPolicy::ShowAll);
    director.runWithScene(eng::Scene::create());
    DataTableLoader::loadArrayTables();
    DataTableLoader::loadRuleTable();
    preloadTiles();
    placeReturningPlayer();
    ScreenLinks& links = MyListener::sharedListener()->links;
    // Cleared before the choice below, so a board without the HUD does not inherit links from
    // elsewhere.
    links = ScreenLinks();
    if (content == Content::BoardAndHud) installScreenLinks(links);
    director.replaceScene(
        MainMapLayer::scene(content == Content::BoardAndHud ? MainMapLayer::Hud::Over : MainMapLayer::Hud::None));
    // Half a second of frames at 1/60 s, run here so that the work of opening the map stays out of
    // the measured frames.
    for (int i = 0; i < kSettleFrames; ++i) director.runFrame();
}

// The director is reset first, while the links and the player its scene may use still exist.
// isAction_bool is cleared because a walk cut short would otherwise leave the next stage reporting
// a walk. The removal takes an error code so that it does not throw out of a destructor.
BoardFrameStage::~BoardFrameStage() {
    eng::Director::instance().reset();
    MyListener::sharedListener()->links = ScreenLinks();
    isAction_bool = false;
    UserInfo::releaseUserInfo();
    eng::setLogSink(nullptr);
    if (!writable_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }
}

MainMapLayer* BoardFrameStage::map() const { return MyListener::sharedListener()->registry.mainMapLayer; }

void BoardFrameStage::runFrame() { eng::Director::instance().runFrame(); }

void BoardFrameStage::paintFrame() { eng::SoftwareRenderer::renderRunningScene(); }

bool BoardFrameStage::startWalk() const {
    MainMapLayer* board = map();
    if (!board) return false;
    const std::vector<WalkStep> steps = villageRoad();
    // Both counters are set before the move starts, so the count down begins at the full 160.
    board->stepsShown = static_cast<int>(steps.size());
    board->remainingSteps = board->stepsShown;
    board->playerMove(WalkPlan::toStepArray(steps));
    // Reports the flag after the move was asked for, so a move that did not start gives false.
    return isAction_bool;
}

bool BoardFrameStage::walking() { return isAction_bool; }
