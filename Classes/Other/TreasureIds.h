#pragma once
// The treasures the game's own code names, by their id in the treasure table. One name a value.
namespace TreasureId {
constexpr int kStepTreasure = 10;
constexpr int kBuildingUpgrade = 20;
constexpr int kBattleTreasure = 30;
constexpr int kRope = 50;  // recruits a card in the inn or the manor
constexpr int kMountainsMap = 60;
constexpr int kMonsterCooldown = 70;
constexpr int kJadeQilin = 80;
constexpr int kWindFixingPearl = 90;  // replays the square's event
constexpr int kWindFireWheel = 110;
constexpr int kDiceChoosing = 120;
constexpr int kThreeDice = 130;
constexpr int kRelocation = 140;
constexpr int kTwoDice = 150;
constexpr int kWalkingBoots = 160;
constexpr int kSoberingItem = 170;  // pays a retry of a lost wild fight
constexpr int kGodSending = 180;
constexpr int kTurnBack = 190;
constexpr int kPvpTimes = 205;
}  // namespace TreasureId
