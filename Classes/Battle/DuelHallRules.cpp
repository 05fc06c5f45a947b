/*
 * Answers the pill shop's questions from one table, checks typed quantities and copies reply
 * values. Price and description share the lookup by kind, so a new pill needs just a new row.
 */
#include "Battle/DuelHallRules.h"

#include <algorithm>

#include "engine/base/Json.h"

namespace duelhall {
namespace {
struct PillRow {
    int kind;
    int price;
    const char* description;
};
const PillRow kPills[] = {
    {1, 80, "若战斗失败，则不需扣分。购买后直接生效，每颗丹药只一场有效，重复购买叠加生效场次。"},
    {2, 180, "若战斗胜利，则获得分数翻倍。购买后直接生效，每颗丹药只一场有效，重复购买叠加生效场次。"},
    {3, 100, "召唤师血量增长50%。购买后直接生效，每颗丹药只一场有效，重复购买叠加生效场次。"},
    {4, 50, "每张卡牌防御+20。购买后直接生效，每颗丹药只一场有效，重复购买叠加生效场次。"},
    {5, 60, "每张卡牌攻击+20。购买后直接生效，每颗丹药只一场有效，重复购买叠加生效场次。"},
};
const PillRow* pill(int kind) {
    for (const PillRow& row : kPills)
        if (row.kind == kind) return &row;
    return nullptr;
}
}  // namespace

int xdGetPrice(int kind) {
    const PillRow* row = pill(kind);
    return row ? row->price : 0;
}

std::string pillDescription(int kind) {
    const PillRow* row = pill(kind);
    return row ? row->description : "";
}

bool judgmentEnterIfNumber(const std::string& text) {
    // Signs, spaces and points fail the test, so "-5" and "1.5" are refused.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> typedQuantity(const std::string& text) {
    if (!judgmentEnterIfNumber(text)) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Checking after every digit keeps the value small however long the text is: "12345"
        // returns 9999. An empty text skips the loop and gives 0.
        if (value > kMaxPillQuantity) return kMaxPillQuantity;
    }
    return static_cast<int>(value);
}

eng::Object* deepCopy(const eng::Object* value) {
    // Printing and parsing again builds new objects, so later changes to the source do not reach
    // the copy; null stays null.
    return value ? eng::json::parse(eng::json::print(value)) : nullptr;
}

}  // namespace duelhall
