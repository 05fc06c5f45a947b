#include "Frame/MyListener.h"

#include "Frame/GodTable.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/TextureCache.h"

namespace {
constexpr const char* kDeferredSetUpKey = "removeMyUnusedTextures";
}  // namespace

MyListener* MyListener::sharedListener() {
    // Lives for the process: never released.
    static MyListener* listener = new MyListener();
    return listener;
}

MyListener::MyListener() {
    buildRoutes();
    attachChannelListener();
}

void MyListener::setVigourPeriodForGod(int god) {
    // Any other god (or none) regenerates at the normal pace: a god that left while the game
    // was closed must not keep its period.
    vigourPeriod_ = GodTable::vigourPeriodFor(god);
}

void MyListener::removeTexturesScheduler() {
    eng::Director::instance().scheduler().scheduleOnce(
        this, kDeferredSetUpKey, [this](float) { removeMyUnusedTextures(); }, kDeferredSetUpDelay);
}

void MyListener::removeMyUnusedTextures() {
    eng::TextureCache::instance().removeUnusedTextures();
    // The heavy set-up that screens postpone until the previous screen's textures are gone.
    for (const RouteStep& step : deferredSetUp_) {
        if (step.isRegistered()) step.deliver(nullptr);
    }
}
