#include "BoardFrameStage.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "Frame/DataTableLoader.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Map/MainMapLayer.h"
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
        if (cache.addImage(name)) cache.pin(name);
    }
}

void placeReturningPlayer() {
    UserInfo* player = UserInfo::shareSingleton();
    player->position = 2021;
    player->direction = 1;
    player->sex = 1;
    player->level = 12;
    player->manors = dynamic_cast<eng::Array*>(eng::json::parse(R"([{"id": 2026, "hierarchy": 2}])"));
}
}  // namespace

BoardFrameStage::BoardFrameStage(const std::string& resources) {
    eng::setLogSink([](const std::string&) {});
    char folder[] = "/tmp/saga-bench-frame.XXXXXX";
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
    director.replaceScene(MainMapLayer::scene());
    for (int i = 0; i < kSettleFrames; ++i) director.runFrame();
}

BoardFrameStage::~BoardFrameStage() {
    eng::Director::instance().reset();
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
