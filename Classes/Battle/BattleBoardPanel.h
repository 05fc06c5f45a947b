#pragma once
// The board of the battle: its picture, the locks over the boxes not yet open, the element
// counter marks, the tutorial's box marks, and the card faces, one per battle card, found by
// the card's instance id. A face takes its node tag from where the battle says its card is.
#include <map>

#include "engine/core/MenuItem.h"

namespace battle {
struct BattleCard;
}
namespace eng {
class Layer;
class Node;
}  // namespace eng
class CardLayer;

class BattleBoardPanel {
public:
    static constexpr int kBoardZ = 7;
    static constexpr float kHandScale = 0.73f;
    static constexpr float kFieldScale = 0.89f;

    BattleBoardPanel(eng::Node* layer, eng::MenuItem::Callback onCardTap);

    eng::Node* board() const;
    CardLayer* face(int instance) const;
    // The card's face, made on first sight with its detail button (tag: the card type, + 5000
    // for opponent cards).
    CardLayer* faceFor(const battle::BattleCard& card, bool isUser);
    // Copies the battle's values onto the face and refreshes its numbers and colours.
    static void showValues(CardLayer& face, const battle::BattleCard& card);
    // A face whose card has left the board: no tag, nothing shown.
    void retire(int instance);
    void openLocks(int round);
    void showTutorialMarks(int step);
    void showMark(int tag, bool shown = true);

private:
    eng::Layer* board_ = nullptr;
    eng::MenuItem::Callback onCardTap_;
    std::map<int, CardLayer*> faces_;
};
