/*
 * Looks up a god's texts by id in one fixed table and fills in the numbers that change. Both text
 * methods go through find; status then lets the row's value kind decide whether its string is a
 * printf format or plain text. There is no state beyond the constant table, so calls can come in
 * any order.
 */
#include "Map/MapGodTexts.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace {
using V = MapGodTexts::StatusValues;
// A status marked Steps or HoursMinutes is passed to snprintf as the format, so its %d count must
// match that kind, and a literal percent sign must be the full-width ％ or %%. Descriptions and
// None statuses are returned as they stand and may hold a plain %.
const MapGodTexts::Row kRows[] = {
    {10, "小财神\n赠送铜钱,战斗金币收益+50%", "小财神\n战斗获得铜钱增加50％\n剩余行动次数:%d", V::Steps},
    {20, "大财神\n赠送大量铜钱,战斗金币收益翻倍", "大财神\n战斗获得铜钱翻倍\n剩余行动次数:%d", V::Steps},
    {30, "小福神\n赠送随机元素一个,增加高星卡牌掉落几率", "小福神\n增加获得高星卡牌几率\n剩余行动次数:%d", V::Steps},
    {40, "大福神\n赠送随机卡牌两张,大幅增加高星卡牌掉落几率", "大福神\n大幅增加获得高星卡牌几率\n剩余行动次数:%d",
     V::Steps},
    {50, "送子观音\n送一张三星以上随机卡牌,不受负面影响", "送子观音\n不受任何负面影响\n剩余行动次数:%d", V::Steps},
    {60, "天兵\n下一场城战时每张卡牌攻击力+100", "天兵\n下一场城战时每张卡牌攻击力+100", V::None},
    {70, "天将\n下一场城战后造成的城防伤害翻倍", "天将\n下一场城战时每张卡牌攻击力+200", V::None},
    {80, "仙长\n送随机法宝一个,附体6小时,期间加快体力增长速度", "仙长\n期间每10分钟增长1点体力\n剩余时间:%d小时%d分钟",
     V::HoursMinutes},
    {90, "虾兵\n下一场城战时每张卡牌攻击力-50", "虾兵\n下一场城战每张卡牌攻击力-50", V::None},
    {100, "蟹将\n下一场城战后造成的伤害折半", "蟹将\n下一场城战每张卡牌攻击力减半", V::None},
    {110, "衰神\n体力增长速度减慢,降低获得高星卡牌几率",
     "衰神\n期间每20分钟增长1点体力,降低获得高星卡牌几率\n剩余时间:%d小时%d分钟", V::HoursMinutes},
    {120, "死神\n卡牌获得经验减少20%,进入城市获得经验减半",
     "死神\n城市炼丹房卡牌获得经验值减少20％,城市道场获得经验值减半\n剩余行动次数:%d", V::Steps},
    {130, "穷神\n战斗获取金钱减少20%,进入城市收入减半", "穷神\n战斗获得铜钱减少20％,城市钱庄获得铜钱减半\n剩余行动次数:%d",
     V::Steps},
    {510, "百宝箱\n打开可随机获得多件物品,且必出铜钱。", "", V::None},  // a treasure chest, never attached
};

constexpr long long kSecondsPerDay = 24 * 3600;
}  // namespace

const MapGodTexts::Row* MapGodTexts::find(int godId) {
    for (const Row& row : kRows) {
        if (row.id == godId) return &row;
    }
    return nullptr;
}

std::string MapGodTexts::description(int godId) {
    const Row* row = find(godId);
    return row ? row->description : "";
}

std::string MapGodTexts::status(int godId, int remainSteps, long long remainSeconds) {
    const Row* row = find(godId);
    if (!row) {
        eng::log("附体神仙 %d 不在神仙表中，没有状态", godId);
        return "";
    }
    char text[256];
    switch (row->values) {
        case StatusValues::Steps:
            std::snprintf(text, sizeof text, row->status, remainSteps);
            return text;
        case StatusValues::HoursMinutes: {
            // Broken down as a time of day, as the player reads it below 24 hours.
            const long long inDay = ((remainSeconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
            // The second modulo keeps inDay within 0 to 86399 even for a negative input. For
            // example, 21540 seconds gives 5 hours and 59 minutes, with the leftover seconds
            // dropped.
            std::snprintf(text, sizeof text, row->status, static_cast<int>(inDay / 3600),
                          static_cast<int>(inDay % 3600 / 60));
            return text;
        }
        case StatusValues::None:
            break;
    }
    return row->status;
}
