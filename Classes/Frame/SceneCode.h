#pragma once
// The SceneCode values kept in currentScene_int: the screen context that decides where shared
// replies and battle results go and to which screen a battle returns. One name a value.
namespace SceneCode {
constexpr int kBoardMap = 1;
// Treasure use from the HUD (the wild fight's paid retry is one too), the item bag, the arena.
constexpr int kTreasureFromHud = 2;
constexpr int kTreasureFromBag = 3;
constexpr int kTreasureFromArena = 4;
constexpr int kCityEvent = 5;
constexpr int kCityTrade = 6;
constexpr int kCityAttack = 7;
constexpr int kMapEventBattle = 12;
constexpr int kArenaFight = 13;
constexpr int kMonsterFight = 14;
// The story, role creation or the login.
constexpr int kStory = 15;
constexpr int kZhuXianZhen = 16;
}  // namespace SceneCode
