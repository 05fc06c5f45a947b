#pragma once
// The two scenes the login road opens: role creation (CreateRoles::scene()) for an account
// without a role on the chosen server, and the loading screen (TransitionLayer::scene(1))
// otherwise. Tests may install their own makers to see which road was taken.
#include <functional>

namespace eng {
class Scene;
}

class LoginNextScenes {
public:
    using SceneMaker = std::function<eng::Scene*()>;

    static eng::Scene* roleCreation();
    static eng::Scene* loadingScreen();

    // An empty maker puts the built-in one back.
    static void setRoleCreation(SceneMaker maker);
    static void setLoadingScreen(SceneMaker maker);
};
