#pragma once
// One hero's corner of the battle screen: the frame with its HP and MP bars and their
// "%d/%d" labels, the head in its box, the level and the name. The own hero sits at the
// bottom, the opponent at the top; the tags tell them apart as the playback addresses them.
#include <string>

namespace battle {
struct BattleSide;
}
namespace eng {
class Node;
class ProgressTimer;
class LabelTTF;
}  // namespace eng

class BattleHeroPanel {
public:
    struct Tags {
        int frame, hpBar, hpLabel, mpBar, mpLabel, head;
    };
    static const Tags kOwn;
    static const Tags kOpponent;

    BattleHeroPanel(eng::Node* layer, bool isUser, int head, int level, const std::string& name);

    // Labels and bars at once from the battle's values (round starts, skip mode).
    void show(const battle::BattleSide& side);
    // The MP bar moves in 0.5 s from the last percentage shown.
    void showPower(const battle::BattleSide& side);
    void showHpPercent(float percent);
    // The HP label at once and the HP bar moving in 0.2 s from the last percentage shown.
    void showHpChange(const battle::BattleSide& side);
    eng::Node* hpLabel() const;
    // Labels and bars from plain values (the duel's copy of a side).
    void show(int hp, int hpMax, float hpPercent, int mp, int mpMax, float mpPercent);
    eng::Node* head() const;

private:
    eng::Node* layer_;
    bool isUser_;
    std::string headFile_;
    eng::ProgressTimer* hpBar_ = nullptr;
    eng::ProgressTimer* mpBar_ = nullptr;
    eng::LabelTTF* hpLabel_ = nullptr;
    eng::LabelTTF* mpLabel_ = nullptr;
};
