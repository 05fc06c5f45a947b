#pragma once
// The skills and chains the round cycle itself names; what each skill does lives in the
// skill hook.

namespace battle {

struct SkillId {
    static constexpr int qiXi = 10;
    static constexpr int tuXi = 20;
    static constexpr int flying = 40;
    static constexpr int chuanCi = 60;
    static constexpr int wuXiang = 120;
    static constexpr int zuanDi = 190;
    static constexpr int jinGang = 200;
    static constexpr int wangZhe = 220;
    static constexpr int huiGuang = 270;
    static constexpr int zhaoCai = 280;
    static constexpr int lianGong = 410;
    static constexpr int siDou = 420;
    static constexpr int shiXue = 440;
    static constexpr int lingDong = 450;
    static constexpr int xiaoHun = 470;
    static constexpr int longXi = 480;
};

// The skills a fight reads as a card strikes, is struck or dies (Battle::SlotRead::Strike):
// QiXi, TuXi, ChuanCi, XiXue, FuHuo, WuXiang, ZuanDi, SiShi, SiDou, ShiXue, LingDong, XiaoHun,
// LongXi, SiZhou and YuanLing.
constexpr bool isStrikeSkill(int skillId) {
    switch (skillId) {
        case 10: case 20: case 60: case 80: case 110: case 120: case 190: case 300:
        case 420: case 440: case 450: case 470: case 480: case 490: case 500: return true;
        default: return false;
    }
}

struct SkillKind {
    static constexpr int befall = 0;
    static constexpr int autoSkill = 3;
    static constexpr int battleSkill = 5;
    static constexpr int magic = 11;
};

}  // namespace battle
