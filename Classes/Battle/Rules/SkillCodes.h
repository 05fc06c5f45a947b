#pragma once
// The playback codes the skills, element counters and formations write, beyond the round
// cycle's own (ActionCode): effect frames on a card, flights from one card to another and
// the marks that stay on a card.

namespace battle {

struct SkillCode {
    static constexpr int fire = 152;
    static constexpr int strongFire = 153;
    static constexpr int shield = 155;
    static constexpr int poison = 156;
    static constexpr int dodge = 157;
    static constexpr int huiGuang = 158;
    static constexpr int jinGang = 161;
    static constexpr int gangYi = 162;
    static constexpr int yuanLing = 165;
    static constexpr int lightning = 191;
    static constexpr int magicBolt = 192;
    static constexpr int lockMark = 201;
    static constexpr int charmMark = 202;
    static constexpr int curseMark = 203;
};

}  // namespace battle
