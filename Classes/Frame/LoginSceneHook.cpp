#include "Frame/LoginSceneHook.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"

// The login screen lives in its own files; the launch only needs its scene() and picks it up
// as soon as the header exists. (A build that adds the header later must rebuild this file.)
#if __has_include("Frame/LoginLayer.h")
#include "Frame/LoginLayer.h"
#define SAGA_HAS_LOGIN_LAYER 1
#else
#define SAGA_HAS_LOGIN_LAYER 0
#endif

eng::Scene* createLoginScene() {
#if SAGA_HAS_LOGIN_LAYER
    return LoginLayer::scene();
#else
    eng::log("login scene not part of this build: starting on an empty scene");
    return eng::Scene::create();
#endif
}
