/*
 * Supplies the fixed data of headless battles: one constant array of card rows goes into the
 * battle tables together with the battle's own skill rules, and the ids of the same rows form the
 * pool that random decks are drawn from. As both come from one array, a drawn card has its row in
 * the tables. The rows' order and number also decide which cards a given sequence of rolls picks,
 * so inserting or moving a row changes the random decks.
 */
#include "SimCardSet.h"

#include "SkillRule.h"

namespace battlesim {
namespace {
// The chain of the skills no release reaches (flying, GangYi): none of the four.
constexpr int kPassive = 99;
// id, attack, hp, star, element, group, zero, five, ten skill.
const battle::CardRow kCards[] = {
    {501, "QiXi", 180, 520, 2, 10, 10, 10, 20, 0},
    {502, "TuXi", 220, 480, 3, 20, 10, 20, 80, 0},
    {503, "FeiJu", 150, 560, 2, 30, 20, 30, 0, 60},
    {504, "Flyer", 130, 400, 2, 40, 20, 40, 50, 0},
    {505, "ChuanCi", 260, 420, 3, 50, 30, 60, 10, 0},
    {506, "ZhiYu", 120, 600, 2, 10, 30, 70, 0, 270},
    {507, "FengShen", 140, 540, 3, 20, 40, 90, 100, 0},
    {508, "FuHuo", 200, 460, 3, 30, 40, 110, 300, 0},
    {509, "WuXiang", 210, 500, 2, 40, 40, 120, 420, 0},
    {510, "MeiHuo", 160, 480, 3, 50, 50, 130, 0, 460},
    {511, "WeiWu", 170, 500, 3, 10, 50, 140, 200, 0},
    {512, "ChiTui", 150, 520, 4, 20, 50, 150, 0, 0},
    {513, "YaoShu", 140, 440, 4, 30, 60, 160, 270, 0},
    {514, "ShanDian", 190, 470, 3, 40, 60, 170, 0, 0},
    {515, "YeHuo", 180, 460, 3, 50, 60, 180, 0, 490},
    {516, "ZuanDi", 240, 430, 3, 10, 60, 190, 0, 0},
    {517, "JinGang", 200, 650, 3, 20, 70, 200, 0, 0},
    {518, "ShiHun", 160, 480, 4, 30, 70, 210, 0, 0},
    {519, "WangZhe", 230, 700, 5, 40, 80, 220, 0, 0},
    {520, "ZhuShuai", 170, 500, 3, 50, 80, 230, 0, 0},
    {521, "JiaSuo", 150, 520, 3, 10, 90, 240, 0, 0},
    {522, "DeDao", 140, 480, 2, 20, 90, 250, 0, 0},
    {523, "XiuXian", 130, 500, 2, 30, 90, 260, 0, 0},
    {524, "ZhaoCai", 160, 460, 2, 40, 100, 280, 0, 0},
    {525, "HunYuan", 150, 520, 3, 50, 100, 290, 0, 0},
    {526, "ShengJin", 170, 500, 3, 10, 100, 310, 360, 0},
    {527, "ShengMu", 170, 500, 3, 20, 110, 320, 370, 0},
    {528, "ShengShui", 170, 500, 3, 30, 110, 330, 380, 0},
    {529, "ShengHuo", 170, 500, 3, 40, 110, 340, 390, 0},
    {530, "ShengTu", 170, 500, 3, 50, 10, 350, 400, 0},
    {531, "LianGong", 190, 520, 3, 10, 20, 410, 0, 0},
    {532, "LiuDu", 160, 480, 4, 20, 30, 430, 0, 0},
    {533, "ShiXue", 210, 500, 3, 30, 40, 440, 0, 0},
    {534, "LingDong", 200, 460, 3, 40, 50, 450, 0, 0},
    {535, "XiaoHun", 230, 480, 3, 50, 60, 470, 0, 0},
    {536, "LongXi", 250, 500, 4, 10, 70, 480, 0, 0},
    {537, "YuanLing", 180, 520, 4, 20, 80, 500, 0, 0},
    {538, "MShengHuo", 200, 480, 5, 30, 90, 510, 0, 0},
    {539, "DaoFa", 150, 560, 5, 40, 100, 520, 0, 0},
    {540, "Plain", 200, 500, 1, 50, 0, 0, 0, 0},
};
}  // namespace

battle::BattleTables SimCardSet::tables() {
    battle::BattleTables tables;
    for (const battle::CardRow& row : kCards) tables.addCard(row);
    for (const battle::SkillRule& rule : battle::skillRules()) tables.addSkill({rule.id, rule.name, rule.chain});
    // Cards 504 and 510 carry skills 40 and 460, so these two get their entries by hand beside
    // those made from the rules.
    tables.addSkill({40, "flying", kPassive});
    tables.addSkill({460, "GangYi", kPassive});
    // Both bonuses are taken from the base and do not compound: 130 at level 10 and grade 3 gives
    // 130 + 130 + 78 = 338. The bases in the card rows are multiples of ten, so the integer
    // divisions lose nothing; a base of 125 at level 3 would drop a half (375 / 10 = 37).
    const auto grow = [](int base, int level, int hierarchy) { return base + base * level / 10 + base * hierarchy / 5; };
    tables.setGrowth(grow, grow);
    return tables;
}

const std::vector<int>& SimCardSet::cardIds() {
    // Built once, on the first call, and kept for the rest of the program, so the returned
    // reference stays good.
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const battle::CardRow& row : kCards) all.push_back(row.id);
        return all;
    }();
    return ids;
}

// Each entry takes three rolls: card, level, grade. The braces matter, since they fix the
// evaluation from left to right; as plain function arguments the rolls could come in another order
// and give another deck. Cards may repeat, and a size of zero gives an empty deck.
std::vector<battle::StackEntry> SimCardSet::randomDeck(battle::Rand48& random, int size) {
    std::vector<battle::StackEntry> deck;
    const std::vector<int>& ids = cardIds();
    for (int i = 0; i < size; ++i)
        deck.push_back({ids[static_cast<std::size_t>(random.roll(static_cast<int>(ids.size())))], random.roll(11),
                        random.roll(4), 0});
    return deck;
}

}  // namespace battlesim
