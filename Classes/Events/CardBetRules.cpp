/*
 * Holds the rules of card betting as plain functions without state: checking a stake, writing the
 * pending bets as text, reading odds and placed stakes, and working out which buttons a drawn card
 * wins. Button n, type code 10 * n and array index n - 1 all stand for the same bet type, and the
 * functions convert between them.
 */
#include "Events/CardBetRules.h"

#include "Frame/TableRow.h"
#include "engine/base/Log.h"

namespace {
const char* elementName(int type) {
    switch (type) {
        case 10: return "金系 ";
        case 20: return "木系 ";
        case 30: return "水系 ";
        case 40: return "火系 ";
        case 50: return "土系 ";
        default: return "";
    }
}
}  // namespace

int CardBetRules::stakeOfButton(int tag) {
    switch (tag) {
        case 301: return 10;
        case 302: return 100;
        case 303: return 500;
        default: return 0;
    }
}

CardBetRules::StakeCheck CardBetRules::checkStake(int stake, int pendingTotal, int pendingOnType, int placedOnType,
                                                  int gold) {
    // Both sums are widened to long long before adding, so large stakes cannot overflow. The
    // limits are inclusive: with 500 pending and 400 placed on a type, a stake of 100 reaches 1000
    // and is taken, while 500 is OverCap.
    if (static_cast<long long>(pendingTotal) + stake > gold) return StakeCheck::NotEnoughGold;
    if (static_cast<long long>(stake) + pendingOnType + placedOnType > kCapPerType) return StakeCheck::OverCap;
    return StakeCheck::Taken;
}

std::string CardBetRules::betsText(const PerType& pending) {
    std::string text;
    for (int n = 1; n <= kTypes; ++n) {
        const int stake = pending[static_cast<std::size_t>(n - 1)];
        // 10 on button 1 and 500 on button 13 give "10,10;130,500;".
        if (stake > 0) text += std::to_string(codeOf(n)) + "," + std::to_string(stake) + ";";
    }
    return text;
}

int CardBetRules::sum(const PerType& stakes) {
    int total = 0;
    for (int stake : stakes) total += stake;
    return total;
}

CardBetRules::TypeRows CardBetRules::readBets(const eng::Array* bets, bool placedShown) {
    TypeRows rows;
    if (!bets) return rows;
    for (int n = 1; n <= kTypes; ++n) {
        for (std::size_t k = 0; k < bets->count(); ++k) {
            const auto* entry = bets->at<eng::Dictionary>(k);
            if (!entry) continue;
            if (entry->intForKey("betType") != codeOf(n)) continue;
            rows.odds[static_cast<std::size_t>(n - 1)] = entry->doubleForKey("odds");
            if (placedShown) rows.placed[static_cast<std::size_t>(n - 1)] = entry->intForKey("betNum");
            // The first entry of a type wins; later duplicates are ignored.
            break;
        }
    }
    // The bad entries are logged in a pass of their own, since the loop above walks the list once
    // per type and would repeat each line.
    for (std::size_t k = 0; k < bets->count(); ++k) {
        if (!bets->at<eng::Dictionary>(k)) eng::log("猜卡牌：\"bets\" 第%zu项不是字典，略过", k + 1);
    }
    return rows;
}

int CardBetRules::levelButton(int level) {
    // Up to 0 gives button 11, 1 to 5 button 12, and 6 or more button 13.
    if (level <= 0) return 11;
    return level <= 5 ? 12 : 13;
}

CardBetRules::Winners CardBetRules::winners(const eng::Dictionary* cardTemplate, int level) {
    Winners w;
    // Set before the template is tested, so a card missing from the table still wins its level
    // button.
    w.level = levelButton(level);
    if (!cardTemplate) return w;
    const int type = cardTemplate->intForKey("type");
    // Type 30 gives button 3; 35 is no multiple of ten and 60 is out of range, so both leave 0.
    // Stars shift by 5: four stars give button 9.
    if (type % 10 == 0 && type / 10 >= 1 && type / 10 <= 5) w.element = type / 10;
    const int star = cardTemplate->intForKey("star");
    if (star >= 1 && star <= 5) w.star = star + 5;
    return w;
}

std::string CardBetRules::pastDraws(const eng::Array* results, const eng::Array* cardTable) {
    std::string text = "\n";
    if (!results) return text;
    for (std::size_t k = 0; k < results->count(); ++k) {
        const auto* entry = results->at<eng::Dictionary>(k);
        if (!entry) {
            eng::log("猜卡牌：往期第%zu项不是字典，略过", k + 1);
            continue;
        }
        text += "第" + std::to_string(entry->intForKey("betTerm")) + "期 ";
        const eng::Dictionary* card = findRow(cardTable, entry->intForKey("betCard"));
        if (!card) continue;
        text += elementName(card->intForKey("type"));
        text += std::to_string(card->intForKey("star")) + "星 ";
        text += " " + std::to_string(entry->intForKey("betCardLevel")) + "级 ";
        text += card->stringForKey("name") + "\n";
    }
    return text;
}
