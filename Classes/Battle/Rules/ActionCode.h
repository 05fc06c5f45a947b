#pragma once
// The codes the battle writes into its playback records ("actionTag"), and the tags records
// use to name sides, heroes and bars. The duel screen replays the same codes.

namespace battle {

struct ActionCode {
    // 1-6 and 11-16 move a card to that box; 21-25 and 31-35 back to that hand place.
    static constexpr int ownLunge = 101;
    static constexpr int ownReturn = 102;
    static constexpr int ownShake = 103;
    static constexpr int ownToGrave = 104;
    static constexpr int ownToStack = 105;
    static constexpr int oppLunge = 106;
    static constexpr int oppReturn = 107;
    static constexpr int oppShake = 108;
    static constexpr int oppToGrave = 109;
    static constexpr int oppToStack = 110;
    static constexpr int ownStrike = 111;
    static constexpr int oppStrike = 112;
    static constexpr int bannerLeft = 113;
    static constexpr int bannerRight = 114;
    static constexpr int gainLabel = 132;
    static constexpr int lossLabel = 133;
    static constexpr int centreBanner = 134;
    static constexpr int befallName = 141;
    static constexpr int battleSkillName = 142;
    static constexpr int autoSkillName = 143;
    static constexpr int magicName = 144;
    static constexpr int highName = 145;
    static constexpr int attacked = 151;
    static constexpr int skillLaunch = 154;
    static constexpr int heal = 159;
    static constexpr int mana = 160;
    static constexpr int counterBanner = 211;
};

struct RecordTag {
    static constexpr int ownSide = 0;
    static constexpr int oppSide = 10;
    static constexpr int ownHero = 60;
    static constexpr int oppHero = 70;
    static constexpr int ownHpBar = 103;
    static constexpr int oppHpBar = 105;
    static constexpr int ownHpFrame = 101;
    static constexpr int oppHpFrame = 102;
    static constexpr int ownMpBar = 111;
    static constexpr int oppMpBar = 113;
    static constexpr int banner = 121;
};

}  // namespace battle
