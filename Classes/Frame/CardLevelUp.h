#pragma once
// An owned card's level rise: the CardLevelUpRecord of the card level-up popup ("id",
// "hierarchy", "exp", "oldLv", "newLv", "oldHp", "oldAtt", "newHp", "newAtt" as decimal texts,
// and "jiNeng", the skills the rise unlocks, [0] when none).
#include "Frame/RuleFormulas.h"
#include "engine/base/Values.h"

class CardLevelUp {
public:
    static constexpr int kFiveSkillLevel = 5;
    static constexpr int kTenSkillLevel = 10;

    // `cardTemplate` may be null (a card type missing from the table): attack and HP are then
    // 0 and no skill is unlocked. Answers an autoreleased record.
    static eng::Dictionary* build(int cardId, int hierarchy, int experience, int oldLevel, int newLevel,
                                  const eng::Dictionary* cardTemplate, const RuleFormulas& rules);
    // The skills a rise from oldLevel to newLevel unlocks, [0] when none.
    static eng::Array* unlockedSkills(int oldLevel, int newLevel, const eng::Dictionary* cardTemplate);
    // The entry of the card table with this "id", or null.
    static eng::Dictionary* findTemplate(const eng::Array* cardTable, int cardId);
};
