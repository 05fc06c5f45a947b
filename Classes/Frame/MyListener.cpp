#include "Frame/MyListener.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/TextureCache.h"

namespace {
constexpr int kNormalVigourPeriod = 15;
constexpr int kQuickVigourGod = 80;
constexpr int kQuickVigourPeriod = 10;
constexpr int kSlowVigourGod = 110;
constexpr int kSlowVigourPeriod = 20;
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
    if (god == kQuickVigourGod) {
        vigourPeriod_ = kQuickVigourPeriod;
    } else if (god == kSlowVigourGod) {
        vigourPeriod_ = kSlowVigourPeriod;
    } else {
        vigourPeriod_ = kNormalVigourPeriod;
    }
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
