#pragma once
// What the player sees of a battle treasure the rules engine applied: the treasure's picture
// on its card, the gain and loss numbers, the charm and lock marks that stay on a card, the
// blows and shakes, the flight of a killed card into the grave pile, and the numbers by a
// hero's HP. The battle's values are already changed; nothing here changes them.
#include <functional>

#include "engine/base/Geometry.h"

namespace battle {
struct TreasureOutcome;
}
namespace eng {
class FiniteTimeAction;
class Node;
}  // namespace eng
class CardLayer;

class BattleTreasureShow {
public:
    static constexpr int kMarkTag = 7780;  // the charm or lock mark a card keeps

    struct Stage {
        eng::Node* board = nullptr;
        std::function<CardLayer*(int instance)> face;
        std::function<eng::Node*(bool ownHero)> hpLabel;
        std::function<eng::Node*(bool ownHero)> head;
        std::function<eng::Point(bool own)> graveTarget;
        std::function<float()> speed;  // the battle speed
    };

    explicit BattleTreasureShow(Stage stage) : stage_(std::move(stage)) {}

    void show(int propId, const battle::TreasureOutcome& outcome) const;

private:
    Stage stage_;

    void treasurePicture(CardLayer& face, int propId) const;
    void gains(CardLayer& face, const battle::TreasureOutcome& outcome) const;
    void mark(CardLayer& face, int code) const;
    void blows(int propId, const battle::TreasureOutcome& outcome) const;
    void flyToGrave(int instance, float delay) const;
    void heroNumber(bool ownHero, int change) const;
    void number(eng::Node* parent, int value, const eng::Point& at, float scale, int code, float speed,
                float delay) const;
    void run(eng::Node* node, eng::FiniteTimeAction* action, float speed) const;
};
