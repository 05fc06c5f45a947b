#pragma once
// The arithmetic of the lottery house, apart from any node: the six stakes of the number
// lottery, the checks of a number bet in their order, the element bet's text and the stepping of
// the strip of past element bets.
#include <array>
#include <string>

class LotteryRules {
public:
    static constexpr int kNumbers = 36;
    static constexpr int kGoldLevel = 15;
    static constexpr int kElementPrice = 10;
    static constexpr float kStripEntry = 290;

    struct Stake {
        int amount;
        int kind;  // 1 gold, 2 copper
        bool gold() const { return kind == 1; }
    };
    // Stake button 1..6; an out-of-range button is the first stake.
    static Stake stake(int button);

    // The refusal of a number bet, checked in this order, or "" when it may be sent.
    struct NumberBet {
        bool alreadyBet;
        int stakeButton;
        int number;  // 0 none chosen
        int level, gold, copper;
    };
    static std::string refusal(const NumberBet& bet);

    // The three chosen elements joined by ",", or "" while a slot is still empty (0).
    static std::string elementsText(const std::array<int, 3>& chosen);

    // Where the strip of past element bets settles after a drag: `kept` is its settled offset
    // (0 or a negative multiple of 290), `dragged` where the drag left it, `width` its width.
    static float stripStep(float kept, float dragged, float width);
};
