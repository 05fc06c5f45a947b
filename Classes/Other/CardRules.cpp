/*
 * Looks a card or skill id up in the global tables and turns the row into the numbers, marks and
 * picture names a face shows. plainValues reads the whole row, battleValues trims its skills by
 * level, and attackFor and hpFor work out one number each with the same formulas. A missing row is
 * not an error: the numbers come back as 0, and picture names are built from the id without a
 * lookup.
 */
#include "Other/CardRules.h"

#include "Frame/CardLevelUp.h"
#include <cstdio>
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Frame/RuleFormulas.h"
#include "Frame/TableRow.h"

namespace {
// The element of a card by its type id: one row per hundred, every other id earth.
struct ElementRange {
    int first;
    int last;
    const char* name;
};
// Both ends belong to the range: 200 is Jin and 201 is Mu, while 100 and 501 match no row and
// become Tu. The names are also part of the badge file names.
const ElementRange kElementRanges[] = {
    {101, 200, "Jin"},
    {201, 300, "Mu"},
    {301, 400, "Shui"},
    {401, 500, "Huo"},
};
const char* const kEarthName = "Tu";

}  // namespace

const eng::Dictionary* CardRules::cardEntry(int baseId) {
    return CardLevelUp::findTemplate(cardGlobal_array.get(), baseId);
}

CardRules::Values CardRules::plainValues(int baseId, int level, int hierarchy) {
    Values values;
    const eng::Dictionary* entry = cardEntry(baseId);
    if (!entry) return values;
    values.found = true;
    values.attack = backCardAtt(entry->intForKey("attack"), level, hierarchy);
    values.hp = backCardHp(entry->intForKey("hp"), level, hierarchy);
    values.star = entry->intForKey("star");
    values.type = entry->intForKey("type");
    values.group = entry->intForKey("group");
    values.zeroSkill = entry->intForKey("zero_skill");
    values.fiveSkill = entry->intForKey("five_skill");
    values.tenSkill = entry->intForKey("ten_skill");
    return values;
}

// At level 7 the five skill stays and the ten skill becomes 0, which later yields neither kind nor
// mark. The zero skill has no level condition.
CardRules::Values CardRules::battleValues(int baseId, int level, int hierarchy) {
    Values values = plainValues(baseId, level, hierarchy);
    if (level < kFiveSkillLevel) values.fiveSkill = 0;
    if (level < kTenSkillLevel) values.tenSkill = 0;
    return values;
}

int CardRules::attackFor(int baseId, int level, int hierarchy) {
    const eng::Dictionary* entry = cardEntry(baseId);
    return entry ? backCardAtt(entry->intForKey("attack"), level, hierarchy) : 0;
}

int CardRules::hpFor(int baseId, int level, int hierarchy) {
    const eng::Dictionary* entry = cardEntry(baseId);
    return entry ? backCardHp(entry->intForKey("hp"), level, hierarchy) : 0;
}

const eng::Dictionary* CardRules::skillEntry(int skillId) {
    // Id 0 stands for no skill and is not looked up at all.
    return skillId == 0 ? nullptr : findRow(skillGlobal_array.get(), skillId);
}

int CardRules::skillKind(int skillId) {
    const eng::Dictionary* entry = skillEntry(skillId);
    return entry ? entry->intForKey("value") : 0;
}

CardRules::SkillMarks CardRules::marksOf(int zeroSkill, int fiveSkill, int tenSkill) {
    SkillMarks marks;
    // A mark once set stays set, so the order of the three skills does not matter.
    for (const int skill : {zeroSkill, fiveSkill, tenSkill}) {
        marks.flying = marks.flying || skill == kFlyingSkill;
        marks.zuanDi = marks.zuanDi || skill == kZuanDiSkill;
        marks.shiXue = marks.shiXue || skill == kShiXueSkill;
        marks.chuanCi = marks.chuanCi || skill == kChuanCiSkill;
        marks.huiGuang = marks.huiGuang || skill == kHuiGuangSkill;
    }
    return marks;
}

const char* CardRules::elementName(int baseId) {
    for (const ElementRange& range : kElementRanges)
        if (baseId >= range.first && baseId <= range.last) return range.name;
    return kEarthName;
}

// Card 250 at grade 3 gives InterfaceUI/UpLevelPic/Mu3.png.
std::string CardRules::badgePicture(int baseId, int hierarchy) {
    return "InterfaceUI/UpLevelPic/" + std::string(elementName(baseId)) + std::to_string(hierarchy) + ".png";
}

std::string CardRules::cardPicture(int baseId) { return numberedName("OtherPic/CardPicS/scard%d.pvr.ccz", baseId); }

// Only the card picture is swapped: 1030 shows scard424, 1031 its own scard1031, and headPicture
// makes no such exception.
std::string CardRules::battleCardPicture(int baseId) {
    const bool monster = baseId >= kFirstMonsterId && baseId <= kLastMonsterId;
    return cardPicture(monster ? kMonsterPictureId : baseId);
}

std::string CardRules::headPicture(int baseId) { return numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", baseId); }
