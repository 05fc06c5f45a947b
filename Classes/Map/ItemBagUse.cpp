/*
 * Decides how a map treasure may be used and keeps the in-use list up to date. decide() only reads
 * the state it is given and returns a verdict, leaving the caller to show the message or question
 * and send the use. The list functions change the caller's array in place and do nothing when it
 * is null.
 */
#include "Map/ItemBagUse.h"
#include "Other/TreasureIds.h"

namespace {
using Kind = ItemBagUse::Kind;

ItemBagUse::Decision message(const char* text) { return {Kind::Message, text}; }
ItemBagUse::Decision of(Kind kind) { return {kind, ""}; }

// The board-only treasures that move the piece or replay a square need a vigour point.
struct BoardOnly {
    int treasure;
    const char* busy;
    const char* noVigour;  // null: no vigour test
};
const BoardOnly kBoardOnly[] = {
    {20, "您有乾坤图正在使用中,请先取消使用", nullptr},
    {60, "您有山河社稷图正在使用中,请先取消使用", "使用山河社稷图需要1个体力,您当前体力值不够"},
    {110, "您有风火轮正在使用中,请先取消使用", "使用风火轮需要1个体力,您当前体力值不够"},
};
const char* const kPearlBusy = "您有定风珠正在使用中,请先取消使用";
const char* const kPearlNoVigour = "使用定风珠需要1个体力,您当前体力值不够";

struct Refusal {
    int treasure;
    const char* text;
};
const Refusal kRefusals[] = {
    {50, "捆仙绳 只能在购买卡牌时使用"},
    {160, "漫步靴可在地图主界面开启！"},
    {170, "醒酒毡 只能在战斗后使用"},
};
const char* const kNoGod = "您的身上没有神仙跟随,无需使用送神符";
const char* const kNoCooldown = "您当前可以帮助朋友挑战怪物,不需要使用该道具";

constexpr int kStepTreasureSteps = 200;
constexpr int kBattleTreasureBattles = 3;
}  // namespace

// The tables are searched before the switch, so an id listed in one never reaches its case there.
// For treasure 60, being in use already is reported first, then a lack of vigour; otherwise the
// board's confirmation follows. A different treasure in use doesn't block it.
ItemBagUse::Decision ItemBagUse::decide(int treasure, const State& state) {
    for (const BoardOnly& row : kBoardOnly) {
        if (row.treasure != treasure) continue;
        if (state.useing == treasure) return message(row.busy);
        if (row.noVigour && state.vigour <= 0) return message(row.noVigour);
        return of(Kind::MapConfirmation);
    }
    for (const Refusal& row : kRefusals) {
        if (row.treasure == treasure) return message(row.text);
    }
    switch (treasure) {
        case TreasureId::kDiceChoosing:
        case TreasureId::kTurnBack: return of(Kind::MapConfirmation);
        case TreasureId::kWindFixingPearl:
            // The pearl has its own case because it ends in ReplayPearl instead of the board's
            // confirmation.
            if (state.useing == treasure) return message(kPearlBusy);
            if (state.vigour < 1) return message(kPearlNoVigour);
            return of(Kind::ReplayPearl);
        case kMonsterCooldown:
            // A zero time means no cooldown is running, so the use would be wasted and is refused.
            return state.nextBeatTime == 0 ? message(kNoCooldown) : of(Kind::UseConfirmation);
        case kJadeQilin: return of(Kind::JadeQilin);
        case kGodSending: return state.god == 0 ? message(kNoGod) : of(Kind::UseConfirmation);
        case kSmallChest:
        case kBigChest: return of(Kind::UseAtOnce);
        // A treasure without a rule of its own is simply confirmed and sent, so a new one that
        // needs a condition must be added above.
        default: return of(Kind::UseConfirmation);
    }
}

int ItemBagUse::stepsAdded(int treasure) {
    if (treasure == kStepTreasure) return kStepTreasureSteps;
    if (treasure == kBattleTreasure) return kBattleTreasureBattles;
    return 0;
}

void ItemBagUse::extendInUse(eng::Array* inUse, int treasure, int added) {
    if (!inUse) return;
    int carried = 0;
    for (std::size_t i = 0; i < inUse->count(); ++i) {
        const auto* entry = inUse->at<eng::Dictionary>(i);
        if (!entry || entry->intForKey("treasureId") != treasure) continue;
        // The steps are read before the entry is removed, as removal may free it. The loop stops
        // there because the indices have shifted. An entry with 5 steps and 200 added becomes a
        // new last entry with 205; without an earlier entry it starts from 0.
        carried = entry->intForKey("steps");
        inUse->removeObjectAtIndex(i);
        break;
    }
    eng::Dictionary* entry = eng::Dictionary::create();
    entry->setDouble(treasure, "treasureId");
    entry->setDouble(carried + added, "steps");
    inUse->addObject(entry);
}

void ItemBagUse::addUnlimitedBoots(eng::Array* inUse) {
    if (!inUse) return;
    eng::Dictionary* entry = eng::Dictionary::create();
    entry->setDouble(kBoots, "treasureId");
    // The -1 is a marker, not a count, so it is written directly; extendInUse() would add it to
    // the steps carried over and turn 5 into 4.
    entry->setDouble(-1, "steps");
    inUse->addObject(entry);
}
