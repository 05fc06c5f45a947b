/*
 * Turns a level change into the record shown by the popup. The old and new figures come from the
 * same formulas with the same base values and hierarchy, and differ only in the level passed in.
 * The record is built from its arguments alone, and the card itself is not changed.
 */
#include "Frame/CardLevelUp.h"
#include "Frame/TableRow.h"

#include <string>

namespace {
void setNumberText(eng::Dictionary* record, long long value, const char* key) {
    record->setString(std::to_string(value), key);
}
}  // namespace

// A skill counts as unlocked only when the rise crosses its level: 4 to 11 gives both skills, 5 to
// 9 gives none because level 5 was already reached. A skill number of 0 in the template means the
// card has no such skill.
eng::Array* CardLevelUp::unlockedSkills(int oldLevel, int newLevel, const eng::Dictionary* cardTemplate) {
    eng::Array* skills = eng::Array::create();
    if (cardTemplate) {
        const int five = cardTemplate->intForKey("five_skill");
        const int ten = cardTemplate->intForKey("ten_skill");
        if (newLevel >= kFiveSkillLevel && oldLevel < kFiveSkillLevel && five != 0)
            skills->addObject(eng::Double::create(five));
        if (newLevel >= kTenSkillLevel && oldLevel < kTenSkillLevel && ten != 0)
            skills->addObject(eng::Double::create(ten));
    }
    if (skills->empty()) skills->addObject(eng::Double::create(0));
    return skills;
}

eng::Dictionary* CardLevelUp::build(int cardId, int hierarchy, int experience, int oldLevel, int newLevel,
                                    const eng::Dictionary* cardTemplate, const RuleFormulas& rules) {
    eng::Dictionary* record = eng::Dictionary::create();
    setNumberText(record, cardId, "id");
    setNumberText(record, hierarchy, "hierarchy");
    setNumberText(record, experience, "exp");
    setNumberText(record, oldLevel, "oldLv");
    setNumberText(record, newLevel, "newLv");
    // Without a template the formulas are not called at all, and the four figures are plain zeros.
    const int hp = cardTemplate ? cardTemplate->intForKey("hp") : 0;
    const int attack = cardTemplate ? cardTemplate->intForKey("attack") : 0;
    setNumberText(record, cardTemplate ? rules.cardHp(hp, oldLevel, hierarchy) : 0, "oldHp");
    setNumberText(record, cardTemplate ? rules.cardAtt(attack, oldLevel, hierarchy) : 0, "oldAtt");
    setNumberText(record, cardTemplate ? rules.cardHp(hp, newLevel, hierarchy) : 0, "newHp");
    setNumberText(record, cardTemplate ? rules.cardAtt(attack, newLevel, hierarchy) : 0, "newAtt");
    record->setObject(unlockedSkills(oldLevel, newLevel, cardTemplate), "jiNeng");
    return record;
}

eng::Dictionary* CardLevelUp::findTemplate(const eng::Array* cardTable, int cardId) {
    return findRow(cardTable, cardId);
}
