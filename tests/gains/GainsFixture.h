#pragma once
// A running scene on the director's manual clock, a fresh player, the rule table, an emptied
// listener (slots, screen links, presentation queue) and stores in a temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "engine/base/Json.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "support/TempDirs.h"

namespace gainstest {

// Vigour caps 50 + level / 5, life 100 + 20 x (level - 1), card caps 20 + level / 2 (max 60),
// goods caps 10 + level / 3 (max 40), magic 3 + level / 10.
inline const char* const kRules = R"({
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

class GainsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        scene = eng::Scene::create();
        director().runWithScene(scene);
        resetListener();
        UserInfo::releaseUserInfo();
        dataGlobal_dic = parseObject(kRules);
        cardGlobal_array.reset();
        currentScene_int = 0;
        mallTime_int = 300;
        serverUrl_str = "http://127.0.0.1:1/";
    }
    void TearDown() override {
        eng::HttpClient::destroyInstance();
        eng::MainThreadQueue::instance().drain();
        resetListener();
        director().reset();
        UserInfo::releaseUserInfo();
        dataGlobal_dic.reset();
        cardGlobal_array.reset();
        eng::AutoreleasePool::instance().drain();
    }

    static void resetListener() {
        MyListener* l = listener();
        l->retryStore().clear();
        l->registry = ScreenRegistry();
        l->links = ScreenLinks();
        l->presentationQueue().clear();
        l->setVigourPeriod(15);
        l->shareState = 0;
        eng::Director::instance().scheduler().unscheduleAllForTarget(l);
    }
    static eng::Director& director() { return eng::Director::instance(); }
    static MyListener* listener() { return MyListener::sharedListener(); }
    static UserInfo* player() { return UserInfo::shareSingleton(); }
    static void advance(double seconds) { director().advance(seconds); }

    testkit::TempDirs dirs;
    eng::Scene* scene = nullptr;
};

}  // namespace gainstest
