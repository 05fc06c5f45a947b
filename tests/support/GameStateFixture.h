#pragma once
// A fresh director (SceneFixture) with the empty scene kept as `scene`, a fresh player, the level
// rule table, an emptied central listener (slots, screen links, presentation queue, timers) and
// stores in a temporary folder. TearDown joins the HTTP workers, runs what they posted and drops
// the player, the rule table and the card table again.
#include <string>

#include "Frame/ChannelGlue.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PresentationQueue.h"
#include "Frame/RetryStore.h"
#include "Frame/UserInfo.h"
#include "engine/base/Json.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/services/HttpClient.h"
#include "support/SceneFixture.h"
#include "support/TempDirs.h"

namespace testkit {

// Vigour caps 50 + level / 5, life 100 + 20 x (level - 1), card caps 20 + level / 2 (max 60),
// goods caps 10 + level / 3 (max 40), magic 3 + level / 10.
inline const char* const kLevelRules = R"({
  "blood": {"basis": 100, "level": 20},
  "vigor": {"basis": 50, "level": 5},
  "cardCaps": {"basis": 20, "level": 2, "caps": 60},
  "goodsCaps": {"basis": 10, "level": 3, "caps": 40},
  "power": {"basis": 3, "level": 10, "caps": 12, "levelCaps": 60},
  "cardAttAndHp": {"attBasis": 0.1, "attHie": 0.05, "hpBasis": 0.12, "hpHie": 0.06}
})";

inline eng::Dictionary* parseObject(const std::string& text) {
    return dynamic_cast<eng::Dictionary*>(eng::json::parse(text));
}
inline eng::Array* parseArray(const std::string& text) { return dynamic_cast<eng::Array*>(eng::json::parse(text)); }

class GameStateFixture : public SceneFixture {
protected:
    void SetUp() override {
        scene = startFreshDirector();
        resetListener();
        UserInfo::releaseUserInfo();
        dataGlobal_dic = parseObject(kLevelRules);
    }
    void TearDown() override {
        eng::HttpClient::destroyInstance();
        eng::MainThreadQueue::instance().drain();
        resetListener();
        SceneFixture::TearDown();
        UserInfo::releaseUserInfo();
        dataGlobal_dic.reset();
        cardGlobal_array.reset();
        eng::AutoreleasePool::instance().drain();
    }

    // Back to a listener without screens, links, queued presentations or timers, with the
    // default vigour period and share state.
    static void resetListener() {
        MyListener* l = listener();
        l->retryStore().clear();
        l->registry = ScreenRegistry();
        l->links = ScreenLinks();
        l->presentationQueue().clear();
        l->setVigourPeriod(15);
        l->channel().shareState = 0;
        director().scheduler().unscheduleAllForTarget(l);
    }
    static MyListener* listener() { return MyListener::sharedListener(); }
    static UserInfo* player() { return UserInfo::shareSingleton(); }

    TempDirs dirs;
    eng::Scene* scene = nullptr;
};

}  // namespace testkit
