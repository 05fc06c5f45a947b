#pragma once
// The scenes the loading screen can open when it is done, by TransitionTarget. Each target is
// the `…Scene` link of its screen (ScreenLinks.h), the one way any screen opens another: a
// target whose link is not installed opens nothing and the loading screen stays.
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

    // A new scene for the target; null for an unknown target or when its link gave none.
    static eng::Scene* sceneFor(int target);
};
