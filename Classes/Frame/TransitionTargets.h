#pragma once
// The scenes the loading screen can open when it is done, by TransitionTarget. The composition
// root registers each built target's scene maker (installTransitionTargets; the board map for
// target 1); a target with no maker opens nothing and the loading screen stays.
#include <functional>

namespace eng {
class Scene;
}

class TransitionTargets {
public:
    static constexpr int kBoardMap = 1;
    static constexpr int kDeckEditor = 8;
    static constexpr int kCityInterior = 9;
    static constexpr int kCardMelting = 10;
    static constexpr int kAlchemyRoom = 11;
    // The card battle of the pending battle set-up (enemyInfoGlobal_dic, with the SceneCode
    // already set), so that a battle can follow the loading screen straight away.
    static constexpr int kCardBattle = 12;

    using SceneMaker = std::function<eng::Scene*()>;

    static void registerScene(int target, SceneMaker maker);
    static void unregisterScene(int target);
    static bool has(int target);
    // A new scene for the target; null when none is registered or the maker gave none.
    static eng::Scene* sceneFor(int target);
};

// Registers the scene of every target this build has (AppDelegateLinks.cpp).
void installTransitionTargets();
