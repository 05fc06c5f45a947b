#pragma once
// The behaviour of every skill, one function a skill, registered in the skill table.
// Befall skills (kind 0) are in BefallSkills.cpp, auto skills (3) in AutoSkills.cpp, battle
// skills (5) in BattleSkills.cpp and magic skills (11) in MagicSkills.cpp.

namespace battle {

class SkillCast;

namespace skills {

// Befall.
void xiuXian(SkillCast& cast);
void zhuShuai(SkillCast& cast);
void chiTui(SkillCast& cast);
void yaoShu(SkillCast& cast);
void hunYuan(SkillCast& cast);

// Auto.
void zhaoCai(SkillCast& cast);
void fuHuo(SkillCast& cast);
void wuXiang(SkillCast& cast);
void jinGang(SkillCast& cast);
void siZhou(SkillCast& cast);
void yuanLing(SkillCast& cast);
void siShi(SkillCast& cast);
void lingDong(SkillCast& cast);
void lianGong(SkillCast& cast);
void siDou(SkillCast& cast);
void huiGuang(SkillCast& cast);

// Battle.
void qiXi(SkillCast& cast);
void xiaoHun(SkillCast& cast);
void tuXi(SkillCast& cast);
void shiXue(SkillCast& cast);
void chuanCi(SkillCast& cast);
void xiXue(SkillCast& cast);
void zuanDi(SkillCast& cast);
void longXi(SkillCast& cast);

// Magic.
void wangZhe(SkillCast& cast);
void lanJie(SkillCast& cast);
void zhiYu(SkillCast& cast);
void fengShen(SkillCast& cast);
void huiHun(SkillCast& cast);
void meiHuo(SkillCast& cast);
void weiWu(SkillCast& cast);
void shanDian(SkillCast& cast);
void shiHun(SkillCast& cast);
void liuDu(SkillCast& cast);
void feiJu(SkillCast& cast);
void yeHuo(SkillCast& cast);
void mShengHuo(SkillCast& cast);
void daoFa(SkillCast& cast);
void jiaSuo(SkillCast& cast);
void deDao(SkillCast& cast);
void sheng(SkillCast& cast);   // 310-350, the element by the id
void qiang(SkillCast& cast);   // 360-400, the element by the id

}  // namespace skills
}  // namespace battle
