// The skill table: one row a skill, its chain, its name code and picture, the line its release
// logs and the function that is its behaviour.
#include <array>

#include "ActionCode.h"
#include "SkillFunctions.h"
#include "SkillId.h"
#include "SkillRule.h"

namespace battle {
namespace {
using namespace skills;
// One-letter names keep each row of the table on one line. The chain in a row must equal the kind
// its callers release the skill with: deathSkills releases 110 as an auto skill, so its row says
// A.
constexpr int B = SkillKind::befall;
constexpr int A = SkillKind::autoSkill;
constexpr int F = SkillKind::battleSkill;
constexpr int M = SkillKind::magic;
// The name codes are kept apart from the chains because the two do not always agree. YeHuo (180)
// is released in the magic chain but carries the befall name code, and the rows from 310 to 400
// carry the auto one.
constexpr int kBefallName = ActionCode::befallName;
constexpr int kBattleName = ActionCode::battleSkillName;
constexpr int kAutoName = ActionCode::autoSkillName;
constexpr int kMagicName = ActionCode::magicName;

// Each row fills SkillRule in field order: id, name, chain, name code, picture, release log,
// function. Ids must be unique, positive multiples of ten and no higher than kMaxId, since Index
// turns them straight into array positions; a higher id needs kMaxId raised first. Rows may share
// a function, as 310 to 350 do with sheng, which then tells them apart by id. The picture is a
// bare file name that can differ from the skill's name, as WeiFeng does for WeiWu.
const std::vector<SkillRule> kRules = {
    // Befall chain.
    {260, "XiuXian", B, kBefallName, "XiuXian", nullptr, xiuXian},
    {230, "ZhuShuai", B, kBefallName, "ZhuShuai", nullptr, zhuShuai},
    {150, "ChiTui", B, kBefallName, "ChiTui", nullptr, chiTui},
    {160, "YaoShu", B, kBefallName, "YaoShu", nullptr, yaoShu},
    {290, "HunYuan", B, kBefallName, "HunYuan", nullptr, hunYuan},
    // Auto chain.
    {280, "ZhaoCai", A, kAutoName, "", nullptr, zhaoCai},
    {110, "FuHuo", A, kAutoName, "FuHuo", nullptr, fuHuo},
    {120, "WuXiang", A, kAutoName, "WuXiang", nullptr, wuXiang},
    {200, "JinGang", A, kAutoName, "", nullptr, jinGang},
    {490, "SiZhou", A, kAutoName, "SiZhou", nullptr, siZhou},
    {500, "YuanLing", A, kAutoName, "YuanLing", nullptr, yuanLing},
    {300, "SiShi", A, kAutoName, "SiShi", nullptr, siShi},
    {450, "LingDong", A, kAutoName, "LingDong", nullptr, lingDong},
    {410, "LianGong", A, kAutoName, "LianGong", nullptr, lianGong},
    {420, "SiDou", A, kAutoName, "SiDou", nullptr, siDou},
    {270, "HuiGuang", A, kAutoName, "HuiGuang", nullptr, huiGuang},
    // Battle chain.
    {10, "QiXi", F, kBattleName, "QiXi", nullptr, qiXi},
    {470, "XiaoHun", F, kBattleName, "XiaoHun", nullptr, xiaoHun},
    {20, "TuXi", F, kBattleName, "TuXi", nullptr, tuXi},
    {440, "ShiXue", F, kBattleName, "ShiXue", nullptr, shiXue},
    {60, "ChuanCi", F, kBattleName, "ChuanCi", nullptr, chuanCi},
    {80, "XiXue", F, kBattleName, "XiXue", nullptr, xiXue},
    {190, "ZuanDi", F, kBattleName, "ZuanDi", nullptr, zuanDi},
    {480, "LongXi", F, kBattleName, "LongXi", nullptr, longXi},
    // Magic chain.
    {220, "WangZhe", M, kMagicName, "WangZhe", "release magic skill:\tWangZhe", wangZhe},
    {50, "LanJie", M, kMagicName, "LanJie", "release magic skill:\tLanJie", lanJie},
    {70, "ZhiYu", M, kMagicName, "ZhiYu", "release magic skill:\tZhiYu", zhiYu},
    {90, "FengShen", M, kMagicName, "FengShen", "release magic skill:\tFengShen", fengShen},
    {100, "HuiHun", M, kMagicName, "HuiHun", "release magic skill:\tHuiHun", huiHun},
    {130, "MeiHuo", M, kMagicName, "MeiHuo", "release magic skill:\tMeiHuo", meiHuo},
    {140, "WeiWu", M, kMagicName, "WeiFeng", "release magic skill:\tWeiWu", weiWu},
    {170, "ShanDian", M, kMagicName, "ShanDian", "release magic skill:\tShanDian", shanDian},
    {210, "ShiHun", M, kMagicName, "ShiHun", "release magic skill:\tShiHun", shiHun},
    {430, "LiuDu", M, kMagicName, "LiuDu", "release magic skill:\tLiuDu", liuDu},
    {30, "FeiJu", M, kMagicName, "FeiJu", "release magic skill:\tFeiJu", feiJu},
    {180, "YeHuo", M, kBefallName, "YeHuo", "release befall skill:\tYeHuo", yeHuo},
    {510, "MShengHuo", M, kBefallName, "MShengHuo", "release befall skill:\tYeHuo", mShengHuo},
    {520, "DaoFa", M, kAutoName, "skill520", "release auto skill:\tDaoFa", daoFa},
    {240, "JiaSuo", M, kMagicName, "JiaSuo", "release magic skill:\tJiaSuo", jiaSuo},
    {250, "DeDao", M, kBefallName, "DeDao", "release befall skill:\tDeDao", deDao},
    {310, "ShengJin", M, kAutoName, "ShengJin", "release auto skill:\tShengJin", sheng},
    {320, "ShengMu", M, kAutoName, "ShengMu", "release auto skill:\tShengMu", sheng},
    {330, "ShengShui", M, kAutoName, "ShengShui", "release auto skill:\tShengShui", sheng},
    {340, "ShengHuo", M, kAutoName, "ShengHuo", "release auto skill:\tShengHuo", sheng},
    {350, "ShengTu", M, kAutoName, "ShengTu", "release auto skill:\tShengTu", sheng},
    {360, "QiangJin", M, kAutoName, "QiangJin", "release auto skill:\tQiangJin", qiang},
    {370, "QiangMu", M, kAutoName, "QiangMu", "release auto skill:\tQiangMu", qiang},
    {380, "QiangShui", M, kAutoName, "QiangShui", "release auto skill:\tQiangShui", qiang},
    {390, "QiangHuo", M, kAutoName, "QiangHuo", "release auto skill:\tQiangHuo", qiang},
    {400, "QiangTu", M, kAutoName, "QiangTu", "release auto skill:\tQiangTu", qiang},
};

// Skill ids are multiples of ten up to 520: a direct index keeps the lookup out of a fight's
// cost.
constexpr int kMaxId = 520;
// Slot id / 10 points at the row of that id, so 260 sits in slot 26 of 53. The braces start every
// slot at null, and slots without a row, such as 4 and 46, stay null.
struct Index {
    std::array<const SkillRule*, kMaxId / 10 + 1> byId{};
    // The pointers lead into kRules itself. They stay valid because that vector is const and never
    // grows or moves its rows.
    Index() {
        for (const SkillRule& rule : kRules) byId[static_cast<std::size_t>(rule.id / 10)] = &rule;
    }
};
// This must stay below kRules: objects in one source file are built in the order they are defined,
// and the constructor walks the finished table.
const Index kIndex;
}  // namespace

// Gives null for an unknown id and for a known id asked for in another chain. FuHuo (110) is found
// with kind 3, but with kind 5 the answer is null and cardSkill releases nothing.
const SkillRule* findSkillRule(int kind, int skillId) {
    // The remainder test matters because the division below would round 155 down to slot 15 and
    // answer with ChiTui (150). The range tests keep the index inside the array.
    if (skillId <= 0 || skillId > kMaxId || skillId % 10 != 0) return nullptr;
    const SkillRule* rule = kIndex.byId[static_cast<std::size_t>(skillId / 10)];
    return rule && rule->chain == kind ? rule : nullptr;
}

// Hands out the table itself, not a copy, so a row found here is the same object findSkillRule
// points at.
const std::vector<SkillRule>& skillRules() { return kRules; }

// Neither id has a row above, so findSkillRule answers null for both; this lets a caller tell them
// from ids nobody knows.
bool isPassiveSkill(int skillId) { return skillId == SkillId::flying || skillId == 460; }

}  // namespace battle
