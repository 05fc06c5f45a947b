/*
 * Picks the needed keys out of server dictionaries and works out the arena's list positions and
 * banner questions, keeping no state between calls. A ranking entry first passes through rankRow,
 * and the row made there is later handed to challengeSetup together with the server's reply.
 * Banner counts and offers come from lookups in the treasure and mall lists.
 */
#include "Battle/ArenaRules.h"

#include <vector>

#include "Frame/CheckedFormat.h"
#include "Frame/TableRow.h"
#include "engine/base/Log.h"

namespace {
const char* const kRowKeys[] = {"nickname", "level", "pvpRanking", "head", "id",
                                "pvpWin", "winRate", "pvpTotalTimes", "ablePoints"};
const char* const kDeckKeys[] = {"level", "baseId", "hierarchy"};
constexpr float kListHeightAtDesign = 650, kDesignHeight = 960;

const char* const kHeldQuestion = "您拥有%d个杏黄旗,是否使用?";
const char* const kBuyQuestion = "您包裹中没有杏黄旗，是否花费";
const char* const kBuyInGold = "元宝购买并使用?";
const char* const kBuyInCopper = "铜钱购买并使用?";

// A missing key stays missing in the copy instead of becoming a default. isChallengeable depends
// on this, because it tests only whether "fightAble" is present.
void copyKey(const eng::Dictionary& from, eng::Dictionary* to, const char* key) {
    if (eng::Object* value = from.objectForKey(key)) to->setObject(value, key);
}
}  // namespace

int ArenaRules::visibleRows(float windowHeight) {
    // The division is between integers, so a partly visible row is not counted: height 960 gives
    // 650 / 140 = 4, height 1136 gives 826 / 140 = 5.
    return static_cast<int>(windowHeight - kDesignHeight + kListHeightAtDesign) / static_cast<int>(kRowHeight);
}

float ArenaRules::ownRowOffset(int ownRow, int rowCount, int visible) {
    // With 20 rows and 4 visible, own row 10 gives 10 - 20 = -10, an offset of -1400; own row 3
    // gives 4 - 20 = -16, or -2240.
    const int shift = ownRow > visible ? ownRow - rowCount : visible - rowCount;
    return static_cast<float>(shift) * kRowHeight;
}

eng::Dictionary* ArenaRules::rankRow(const eng::Object* entry) {
    const auto* from = dynamic_cast<const eng::Dictionary*>(entry);
    if (!from) return nullptr;
    eng::Dictionary* row = eng::Dictionary::create();
    copyKey(*from, row, "fightAble");
    for (const char* key : kRowKeys) copyKey(*from, row, key);
    return row;
}

eng::Dictionary* ArenaRules::challengeSetup(const eng::Dictionary& row, const eng::Dictionary& reply) {
    const eng::Array* cards = reply.get<eng::Array>("cards");
    if (!cards) {
        eng::log("竞技场：挑战回复没有 \"cards\" 列表，不进入战斗");
        return nullptr;
    }
    eng::Array* deck = eng::Array::create();
    for (std::size_t k = 0; k < cards->count(); ++k) {
        const auto* card = cards->at<eng::Dictionary>(k);
        if (!card || !card->hasKey("baseId")) {
            eng::log("竞技场：对手的第%zu张卡牌没有 \"baseId\"，略过", k + 1);
            continue;
        }
        eng::Dictionary* entry = eng::Dictionary::create();
        for (const char* key : kDeckKeys) entry->setObject(eng::Integer::create(card->intForKey(key)), key);
        deck->addObject(entry);
    }
    // Tested after the loop, since a list that has entries can still yield no usable card.
    if (deck->count() == 0) {
        eng::log("竞技场：挑战回复的对手卡组为空，不进入战斗");
        return nullptr;
    }
    eng::Dictionary* setup = eng::Dictionary::create();
    copyKey(row, setup, "id");
    setup->setObject(deck, "cards");
    copyKey(row, setup, "nickname");
    copyKey(row, setup, "head");
    copyKey(row, setup, "level");
    setup->setDouble(kBattleBackground, "type");
    return setup;
}

int ArenaRules::bannersHeld(const eng::Array* treasures) {
    const eng::Dictionary* entry = findRow(treasures, TreasureId::kPvpTimes, "baseId");
    return entry ? entry->intForKey("quantity") : 0;
}

ArenaRules::ExtraChallenge ArenaRules::extraChallenge(const eng::Array* treasures, const eng::Array* mall) {
    return ExtraChallenge{TreasureOffer::of(TreasureId::kPvpTimes, treasures, mall)};
}

std::string ArenaRules::ExtraChallenge::question() const {
    // A held banner is offered before the mall is considered. Otherwise the price goes between two
    // text pieces, so 20 in gold reads "是否花费20元宝购买并使用?".
    if (!mustBuy()) return CheckedFormat::formatted(kHeldQuestion, {held});
    if (!sold) return std::string();
    return kBuyQuestion + std::to_string(price) + (inGold ? kBuyInGold : kBuyInCopper);
}

