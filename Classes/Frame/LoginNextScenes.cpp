#include "Frame/LoginNextScenes.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"

// Each screen is picked up as soon as its header is part of the build (a build that adds the
// header later must rebuild this file).
#if __has_include("Frame/CreateRoles.h")
#include "Frame/CreateRoles.h"
#define SAGA_HAS_CREATE_ROLES 1
#else
#define SAGA_HAS_CREATE_ROLES 0
#endif
#if __has_include("Frame/TransitionLayer.h")
#include "Frame/TransitionLayer.h"
#define SAGA_HAS_TRANSITION_LAYER 1
#else
#define SAGA_HAS_TRANSITION_LAYER 0
#endif

namespace {

// The loading screen's TransitionTarget after a login: the board map.
constexpr int kLoadingTargetAfterLogin = 1;

LoginNextScenes::SceneMaker& roleCreationMaker() {
    static LoginNextScenes::SceneMaker maker;
    return maker;
}

LoginNextScenes::SceneMaker& loadingScreenMaker() {
    static LoginNextScenes::SceneMaker maker;
    return maker;
}

eng::Scene* builtInRoleCreation() {
#if SAGA_HAS_CREATE_ROLES
    return CreateRoles::scene();
#else
    eng::log("role creation not part of this build: an empty scene stands in");
    return eng::Scene::create();
#endif
}

eng::Scene* builtInLoadingScreen() {
#if SAGA_HAS_TRANSITION_LAYER
    return TransitionLayer::scene(kLoadingTargetAfterLogin);
#else
    (void)kLoadingTargetAfterLogin;
    eng::log("loading screen not part of this build: an empty scene stands in");
    return eng::Scene::create();
#endif
}

}  // namespace

eng::Scene* LoginNextScenes::roleCreation() {
    return roleCreationMaker() ? roleCreationMaker()() : builtInRoleCreation();
}

eng::Scene* LoginNextScenes::loadingScreen() {
    return loadingScreenMaker() ? loadingScreenMaker()() : builtInLoadingScreen();
}

void LoginNextScenes::setRoleCreation(SceneMaker maker) { roleCreationMaker() = std::move(maker); }
void LoginNextScenes::setLoadingScreen(SceneMaker maker) { loadingScreenMaker() = std::move(maker); }
