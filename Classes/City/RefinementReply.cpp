/*
 * Turns the reply into plain values, leaving out on the way what has the wrong type. A null reply
 * gives no count and an empty card list, so a caller needs no check of its own first.
 */
#include "City/RefinementReply.h"

#include "City/WholeNumber.h"
#include "engine/base/Log.h"

namespace {
// A number of the entry, -1 when absent; a value that is not a whole number counts as absent.
int optionalNumber(const eng::Dictionary* entry, const char* key) {
    // An absent value is silent, while one that cannot be read is logged; both end as -1, which
    // changesNothing tests for.
    const eng::Object* value = entry->objectForKey(key);
    if (!value) return -1;
    const std::optional<int> number = wholeNumber(value);
    if (!number) eng::log("炼丹房：%s 不是数字，按未给出处理", key);
    return number.value_or(-1);
}
}  // namespace

// An empty result tells the caller to keep its own count, which is not the same as a count of 0.
std::optional<int> RefinementReply::refinementsLeft(const eng::Dictionary* reply) {
    const eng::Object* value = reply ? reply->objectForKey("remainTimes") : nullptr;
    if (!value) {
        eng::log("炼丹房：回复没有 remainTimes，剩余次数不变");
        return std::nullopt;
    }
    // Only a number counts: text such as "1" is not what the server sends.
    if (dynamic_cast<const eng::String*>(value)) {
        eng::log("炼丹房：remainTimes 是文字，剩余次数不变");
        return std::nullopt;
    }
    const std::optional<int> left = wholeNumber(value);
    if (!left) eng::log("炼丹房：remainTimes 不是整数，剩余次数不变");
    return left;
}

std::vector<RefinementReply::Card> RefinementReply::cards(const eng::Dictionary* reply) {
    std::vector<Card> result;
    const eng::Object* value = reply ? reply->objectForKey("cards") : nullptr;
    if (!value) return result;
    const auto* entries = dynamic_cast<const eng::Array*>(value);
    if (!entries) {
        eng::log("炼丹房：cards 不是列表，不处理");
        return result;
    }
    for (std::size_t i = 0; i < entries->count(); ++i) {
        const auto* entry = entries->at<eng::Dictionary>(i);
        const std::optional<int> card = entry ? wholeNumber(entry->objectForKey("card")) : std::nullopt;
        // The cards that remain keep the reply's order, and a card listed twice gives two results.
        // Past this test the entry is not null, which optionalNumber relies on.
        if (!card || *card <= 0) {
            eng::log("炼丹房：cards 第%zu项没有卡牌，跳过", i + 1);
            continue;
        }
        result.push_back(Card{*card, optionalNumber(entry, "cardLevel"), optionalNumber(entry, "cardExp")});
    }
    return result;
}

std::string RefinementReply::line(const std::string& cardName, long long gained) {
    return cardName + "获得" + std::to_string(gained) + "经验。";
}
