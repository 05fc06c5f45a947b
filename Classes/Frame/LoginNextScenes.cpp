/*
 * Supplies the scenes that follow a login, each from an installed maker if there is one and
 * otherwise from the built-in scene class. The makers are shared by the whole program and stay in
 * force until they are set again.
 */
#include "Frame/LoginNextScenes.h"

#include "Frame/CreateRoles.h"
#include "Frame/TransitionLayer.h"

namespace {

// The loading screen's TransitionTarget after a login: the board map.
constexpr int kLoadingTargetAfterLogin = 1;

// Being a function-local static, the maker is constructed on first use, so a setter may run even
// during static initialisation.
LoginNextScenes::SceneMaker& roleCreationMaker() {
    static LoginNextScenes::SceneMaker maker;
    return maker;
}

LoginNextScenes::SceneMaker& loadingScreenMaker() {
    static LoginNextScenes::SceneMaker maker;
    return maker;
}

}  // namespace

eng::Scene* LoginNextScenes::roleCreation() {
    return roleCreationMaker() ? roleCreationMaker()() : CreateRoles::scene();
}

eng::Scene* LoginNextScenes::loadingScreen() {
    return loadingScreenMaker() ? loadingScreenMaker()() : TransitionLayer::scene(kLoadingTargetAfterLogin);
}

void LoginNextScenes::setRoleCreation(SceneMaker maker) { roleCreationMaker() = std::move(maker); }
void LoginNextScenes::setLoadingScreen(SceneMaker maker) { loadingScreenMaker() = std::move(maker); }
