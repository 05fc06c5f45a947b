/*
 * Answers questions about bets from the arguments and one constant table; nothing is kept between
 * calls.
 */
#include "Events/LotteryRules.h"

namespace {
const LotteryRules::Stake kStakes[6] = {{500, 2}, {2000, 2}, {10000, 2}, {20, 1}, {100, 1}, {500, 1}};
constexpr float kStepSlack = 20;
constexpr float kShownWidth = 580;
}  // namespace

LotteryRules::Stake LotteryRules::stake(int button) {
    return button >= 1 && button <= 6 ? kStakes[button - 1] : kStakes[0];
}

std::string LotteryRules::refusal(const NumberBet& bet) {
    const Stake s = stake(bet.stakeButton);
    if (bet.alreadyBet) return "您已购买过了";
    if (s.gold() && bet.level < kGoldLevel) return "等级须达到15级才能使用元宝购买";
    if (bet.number < 1 || bet.number > kNumbers) return "请先选择号码";
    if (s.gold() && s.amount > bet.gold) return "元宝不足！";
    if (!s.gold() && s.amount > bet.copper) return "铜钱不足！";
    return "";
}

std::string LotteryRules::elementsText(const std::array<int, 3>& chosen) {
    std::string text;
    for (int element : chosen) {
        if (element == 0) return "";
        if (!text.empty()) text += ",";
        text += std::to_string(element);
    }
    return text;
}

// Drags within 20 of kept spring back. From -290 with a width of 1160, a drag to -330 settles at
// -580, since 1160 exceeds 580 + 290; a width of 870 stays at -290. A drag to -250 settles at 0.
float LotteryRules::stripStep(float kept, float dragged, float width) {
    if (dragged < kept - kStepSlack) return width <= kShownWidth - kept ? kept : kept - kStripEntry;
    if (dragged > kept + kStepSlack) return kept >= 0 ? kept : kept + kStripEntry;
    return kept;
}
